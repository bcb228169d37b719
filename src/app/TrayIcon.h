#pragma once

#include <QMenu>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

#include <optional>

#include "TrayIconArt.h"

// The tray icon. It shows what a TrayLabel.qml object says (percentage, health
// colour, chip glyph), redrawing only when that changes, and reports left clicks;
// a right click opens `menu`.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QObject* label, QMenu* menu, QObject* parent = nullptr);

    // Where the icon sits on screen; empty where the tray does not say.
    QRect geometry() const;

signals:
    void clicked();

private slots:
    void refresh();

private:
    QObject* source_;
    std::optional<TrayLabel> shown_;
    QSystemTrayIcon icon_;
};
