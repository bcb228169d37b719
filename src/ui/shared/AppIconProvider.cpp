// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared/AppIconProvider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QUrl>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Size used when QML does not ask for one (no sourceSize on the Image).
constexpr int kDefaultSize = 64;

QImage fromFile(const AppIconProvider::FileReader& readFile, const QString& path, const QSize& wanted)
{
    std::string bytes;
    if (!readFile(path.toStdString(), bytes, AppIconProvider::kIconFileLimit))
        return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (!image.isNull() && image.size() != wanted)
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage fromTheme(const QString& name, const QSize& wanted)
{
    return QIcon::fromTheme(name).pixmap(wanted).toImage();
}

class IconResponse;

// What a loader holds of its response, which Qt may delete (the row went
// away) before the loader is done.
struct ResponseLink {
    std::mutex mutex;
    IconResponse* response = nullptr;
};

class IconResponse : public QQuickImageResponse {
public:
    IconResponse() : link_(std::make_shared<ResponseLink>()) { link_->response = this; }
    ~IconResponse() override
    {
        std::lock_guard lock(link_->mutex);
        link_->response = nullptr;
    }

    std::shared_ptr<ResponseLink> link() const { return link_; }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

    void finish(QImage image)
    {
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        image_ = std::move(image);
        emit finished();
    }

private:
    std::shared_ptr<ResponseLink> link_;
    QImage image_;
};

// Hands an image to its response on the response's thread, if it still exists.
void deliver(const std::shared_ptr<ResponseLink>& link, QImage image)
{
    std::lock_guard lock(link->mutex);
    if (IconResponse* response = link->response) {
        QMetaObject::invokeMethod(
            response, [response, image = std::move(image)]() mutable { response->finish(std::move(image)); },
            Qt::QueuedConnection);
    }
}

}  // namespace

AppIconProvider::AppIconProvider(FileReader readFile) : readFile_(std::move(readFile)) {}

QQuickImageResponse* AppIconProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    // QML hands over the id with "%2F" and "%25" still encoded.
    const QString icon = QUrl::fromPercentEncoding(id.toUtf8());
    const QSize wanted(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                       requestedSize.height() > 0 ? requestedSize.height() : kDefaultSize);
    auto* response = new IconResponse;
    std::shared_ptr<ResponseLink> link = response->link();
    if (icon.startsWith(QLatin1Char('/'))) {
        // A thread per file, left to itself: even an open that never returns
        // (a file system that does not answer) holds up only its own icon.
        try {
            std::thread([link, read = readFile_, icon, wanted] { deliver(link, fromFile(read, icon, wanted)); })
                .detach();
        } catch (const std::system_error&) {
            deliver(link, {});
        }
    } else if (!icon.isEmpty()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [link, icon, wanted] { deliver(link, fromTheme(icon, wanted)); },
            Qt::QueuedConnection);
    } else {
        deliver(link, {});
    }
    return response;
}
