// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <sys/stat.h>

#include "platform/linux/files/RegularFile.h"
#include "support/EventLoop.h"
#include "ui/shared/AppIconProvider.h"

namespace {

// The id QML passes for "image://appicon/" + encodeURIComponent(icon).
QString idOf(const QString& icon)
{
    // Percent-encoding turns '/' into "%2F" and '%' into "%25", then spaces alone are put back, so
    // "a b%c" becomes "a b%25c". A literal "%20" in a path survives, since it is already "%2520"
    // when the replacement runs.
    return QString::fromUtf8(QUrl::toPercentEncoding(icon)).replace(QLatin1String("%20"), QLatin1String(" "));
}

QImage write(const QString& path, int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    // QImage::save does not create missing directories, so the parent is made first.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    image.save(path);
    return image;
}

// An asynchronous answer, watched from the moment it was asked for.
class Answer {
public:
    explicit Answer(QQuickImageResponse* response) : response_(response)
    {
        // The lambda writes through this, so an Answer has to stay at its address until the
        // response has finished.
        QObject::connect(response, &QQuickImageResponse::finished, [this] { finished_ = true; });
    }
    // The image it brings, or a null one when it has not come by the deadline.
    QImage image()
    {
        if (!processEventsUntil([this] { return finished_; }))
            return {};
        // The caller owns the factory that textureFactory returns. A null image measures 0x0, so a
        // timeout can't pass for the 1x1 placeholder.
        std::unique_ptr<QQuickTextureFactory> factory(response_->textureFactory());
        return factory ? factory->image() : QImage();
    }

private:
    std::unique_ptr<QQuickImageResponse> response_;
    bool finished_ = false;
};

class AppIconProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A tiny icon theme holding one application icon.
        write(dir.filePath("icons/lumora-test/48x48/apps/lumora-test-app.png"), 48, Qt::blue);
        QFile index(dir.filePath("icons/lumora-test/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Lumora Test\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        // Closing flushes the index to disk before the icon theme is looked up below.
        index.close();
        // These settings are global to the process, so each test points them at its own temporary
        // directory.
        QIcon::setThemeSearchPaths({dir.filePath("icons")});
        QIcon::setThemeName(QStringLiteral("lumora-test"));
    }

    // Declared before the provider, so the directory is removed only after the provider is
    // destroyed.
    QTemporaryDir dir;
    // On the reader the application hands it.
    AppIconProvider provider{[](const std::string& path, std::string& out, size_t limit) {
        return readRegularFile(path, out, limit);
    }};
};

TEST_F(AppIconProviderTest, ResolvesPathsAndThemeNames)
{
    const QString file = dir.filePath("a b%c.png");  // a space and a '%' in the path
    write(file, 10, Qt::red);
    struct Case { QString icon; QSize requested; QSize size; QColor colour; };
    // The 10x10 file is expected scaled up to the requested 16x16, or to 64x64 when the requested
    // size is left invalid. Each miss yields one transparent pixel.
    const Case cases[] = {
        {.icon = file, .requested = {16, 16}, .size = {16, 16}, .colour = Qt::red},
        {.icon = file, .requested = {}, .size = {64, 64}, .colour = Qt::red},
        {.icon = QStringLiteral("lumora-test-app"), .requested = {48, 48}, .size = {48, 48}, .colour = Qt::blue},
        {.icon = QStringLiteral("no-such-icon"), .requested = {16, 16}, .size = {1, 1}, .colour = Qt::transparent},
        {.icon = dir.filePath("missing.png"), .requested = {16, 16}, .size = {1, 1}, .colour = Qt::transparent},
        {.icon = QString(), .requested = {16, 16}, .size = {1, 1}, .colour = Qt::transparent},
    };
    for (const Case& c : cases) {
        const QImage image = Answer(provider.requestImageResponse(idOf(c.icon), c.requested)).image();
        EXPECT_EQ(image.size(), c.size) << qPrintable(c.icon);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(c.colour)) << qPrintable(c.icon);
    }
}

// Whatever lies at an icon's path, the other rows' icons still come.
TEST_F(AppIconProviderTest, AnIconPathThatIsNoSmallFileGivesThePlaceholder)
{
    const QString fifo = dir.filePath("fifo.png");
    // Opening a FIFO for a blocking read waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = dir.filePath("huge.png");
    write(huge, 10, Qt::red);
    // The file still starts with a complete PNG, so only its length, one byte over the limit, sets
    // it apart from a good icon.
    QFile(huge).resize(AppIconProvider::kIconFileLimit + 1);
    const QString good = dir.filePath("good.png");
    write(good, 10, Qt::green);

    // Both bad requests are started and kept pending before the good one, which is awaited first,
    // so a stalled read would show there.
    Answer fromFifo(provider.requestImageResponse(idOf(fifo), QSize(16, 16)));
    Answer fromHuge(provider.requestImageResponse(idOf(huge), QSize(16, 16)));
    EXPECT_EQ(Answer(provider.requestImageResponse(idOf(good), QSize(16, 16))).image().pixelColor(0, 0),
              QColor(Qt::green));
    EXPECT_EQ(fromFifo.image().size(), QSize(1, 1));
    EXPECT_EQ(fromHuge.image().size(), QSize(1, 1));
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the default must be
    // set before it. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
