#include "ui/shared/AppIconProvider.h"

#include <QIcon>
#include <QUrl>

namespace {

// Size used when QML does not ask for one (no sourceSize on the Image).
constexpr int kDefaultSize = 64;

QPixmap resolve(const QString& icon, const QSize& wanted)
{
    QPixmap pixmap;
    if (icon.startsWith(QLatin1Char('/'))) {
        if (pixmap.load(icon) && pixmap.size() != wanted)
            pixmap = pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (!icon.isEmpty()) {
        pixmap = QIcon::fromTheme(icon).pixmap(wanted);
    }
    return pixmap;
}

}  // namespace

AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

QPixmap AppIconProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // QML hands over the id with "%2F" and "%25" still encoded.
    const QString icon = QUrl::fromPercentEncoding(id.toUtf8());
    const QSize wanted(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                       requestedSize.height() > 0 ? requestedSize.height() : kDefaultSize);
    QPixmap pixmap = resolve(icon, wanted);
    if (pixmap.isNull()) {
        pixmap = QPixmap(1, 1);
        pixmap.fill(Qt::transparent);
    }
    if (size)
        *size = pixmap.size();
    return pixmap;
}
