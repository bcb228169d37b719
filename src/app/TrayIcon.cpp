#include "TrayIcon.h"

#include <QQmlProperty>

TrayIcon::TrayIcon(QObject* label, QObject* parent) : QObject(parent), source_(label)
{
    for (const char* name : {"percent", "color", "glyph", "glyphFamily"})
        QQmlProperty(source_, QString::fromLatin1(name)).connectNotifySignal(this, SLOT(refresh()));
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            emit clicked();
    });
    refresh();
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
