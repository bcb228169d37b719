#pragma once

#include <QMenu>

class AutostartEntry;
class MemoryAlerts;

// The tray icon's right-click menu, the Linux convention for a tray app's commands.
// Every item is added in the constructor, in the order the menu shows them.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    TrayMenu(AutostartEntry& autostart, MemoryAlerts& alerts, QWidget* parent = nullptr);

signals:
    void openRequested();
    void quitRequested();

private:
    AutostartEntry& autostart_;
    MemoryAlerts& alerts_;
};
