#include "TrayIcon.h"

#include <QGuiApplication>
#include <QQmlProperty>

TrayIcon::TrayIcon(QObject* label, QMenu* menu, QObject* parent) : QObject(parent), source_(label)
{
    // Before the icon shows: a StatusNotifierItem names its D-Bus menu when it
    // registers, and a menu given later never reaches the host.
    icon_.setContextMenu(menu);
    for (const char* name : {"percent", "color", "glyph", "glyphFamily"})
        QQmlProperty(source_, QString::fromLatin1(name)).connectNotifySignal(this, SLOT(refresh()));
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
    refresh();
    // Qt picks a StatusNotifierItem where a host is registered at start-up, else
    // the X11 tray, which can also appear later. Elsewhere (Wayland without a
    // host) there is no tray at all, and the X11 fallback only complains on stderr.
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb"))
        icon_.show();
}

QRect TrayIcon::geometry() const
{
    return icon_.geometry();
}

void TrayIcon::refresh()
{
    const TrayLabel label{
        source_->property("percent").toLongLong(),
        source_->property("color").value<QColor>(),
        source_->property("glyph").toString(),
        source_->property("glyphFamily").toString(),
    };
    if (label == shown_)
        return;
    shown_ = label;
    icon_.setIcon(trayIcon(label));
    icon_.setToolTip(tr("Lumora — %1% memory used").arg(label.percent));
}
