// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

#include "model/AppModel.h"
#include "ui/traypanel/PanelRequests.h"

class MemoryAlerts;
class AppMenu;
class AutostartEntry;
class ColorSchemeSource;
class StatusNotifierHosts;
class TrayIcon;
class TrayMenu;

// The application: the one AppModel, the main window with the dashboard, and the
// tray icon whose click drops the panel and whose right click opens its menu.
// Closing the main window takes it down, views, QML engine and all (it comes back
// where it was). Without a tray, Lumora keeps watching in the background while
// "Warn When Memory Runs Low" is on, and launching it again brings the window
// back; with the warnings off, closing the window quits. Started with
// --background (as the autostart entry does), Lumora opens no window where a
// tray shows it, or comes up soon after, nor where it watches without one.
class LumoraApp : public QApplication {
    Q_OBJECT
public:
    // Runs Lumora, or hands over to the instance already running; the exit code.
    static int run(int& argc, char** argv);

    ~LumoraApp() override;

public slots:
    // Shows, raises and activates the one main window; never makes another.
    void showMainWindow();
    // The same for a later launch of Lumora, with the launcher's activation token.
    void showForLaunch(const QString& activationToken);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LumoraApp(int& argc, char** argv);
    bool start(bool background);
    // The main window, made when it first opens; false when its QML does not load.
    bool makeMainWindow();
    // The tray icon, once there is a tray to show it.
    void makeTrayIcon();
    bool trayShown() const;
    // A start in the background: the window opens only when no tray is there to
    // show the icon after a short wait for one, and Lumora is not watching.
    void waitForTray();
    // No tray came: the window opens unless Lumora watches in the background.
    void startWithoutTray();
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
    // Gives the main window a title bar in the palette's colours.
    void redecorateMainWindow();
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
    std::unique_ptr<AppMenu> appMenu_;
    std::unique_ptr<TrayMenu> trayMenu_;
    PanelRequests panelRequests_;
    std::unique_ptr<StatusNotifierHosts> trayHosts_;
    std::unique_ptr<TrayIcon> tray_;  // once there is a tray
};
