#pragma once

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

#include "PanelRequests.h"
#include "model/AppModel.h"

class MemoryAlerts;
class AutostartEntry;
class ColorSchemeSource;
class TrayIcon;
class TrayMenu;

// The application: the one AppModel, the main window with the dashboard, and the
// tray icon whose click drops the panel and whose right click opens its menu.
// Closing the main window takes it down, views, QML engine and all, while a tray
// is there to bring it back (it comes back where it was); without a tray, closing
// it quits. Started with --background (as the autostart entry does), Lumora opens
// no window where a tray shows it, or comes up soon after.
class LumoraApp : public QApplication {
    Q_OBJECT
public:
    // Runs Lumora, or hands over to the instance already running; the exit code.
    static int run(int& argc, char** argv);

    ~LumoraApp() override;

public slots:
    // Shows, raises and activates the one main window; never makes another.
    void showMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LumoraApp(int& argc, char** argv);
    bool start(bool background);
    // The main window, made when it first opens; false when its QML does not load.
    bool makeMainWindow();
    // A start in the background: the window opens only when no tray is there to
    // show the icon, on X11 after a short wait for one.
    void waitForTray();
    // A click on the tray icon: the panel under the icon, or the dashboard on
    // Wayland, where no window can be placed at the icon.
    void openFromTray();
    void togglePanel();
    // Hangs the panel from panelAnchor_, inside its screen; again whenever its size changes.
    void placePanel();
    // Tells the model whether a window on screen shows the application list.
    void updateAppsWatched();
    // Lays the palette for the desktop's light or dark choice over its theme.
    void followColorScheme();
    // A window closed and destroyed: hand its memory back.
    void releaseClosedWindow();
    QQuickWindow* createWindow(const QString& url, QVariantMap properties);

    std::unique_ptr<ColorSchemeSource> colorScheme_;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<MemoryAlerts> alerts_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    std::unique_ptr<QQuickWindow> mainWindow_;  // only while open
    QRect closedMainWindowGeometry_;
    std::unique_ptr<QQuickWindow> panel_;
    QRect panelAnchor_;
    std::unique_ptr<AutostartEntry> autostart_;
    std::unique_ptr<TrayMenu> trayMenu_;
    PanelRequests panelRequests_;
    std::unique_ptr<TrayIcon> tray_;
};
