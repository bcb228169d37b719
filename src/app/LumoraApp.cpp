// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LumoraApp.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QFile>
#include <QPixmapCache>
#include <QQmlComponent>
#include <QScreen>
#include <QTimer>
#include <QSystemTrayIcon>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <malloc.h>

#include "AboutBox.h"
#include "AppId.h"
#include "AppMenu.h"
#include "CommandLine.h"
#include "GraphicsBackend.h"
#include "LiveServices.h"
#include "MemoryAlerts.h"
#include "PanelPlacement.h"
#include "RuntimeDir.h"
#include "SchemePalette.h"
#include "SingleInstance.h"
#include "TrayIcon.h"
#include "TrayMenu.h"
#include "Translations.h"
#include "WindowingPlatform.h"
#include "platform/linux/desktop-services/AutostartEntry.h"
#include "model/Logging.h"
#include "platform/linux/desktop-services/DesktopKillAnnouncer.h"
#include "platform/linux/desktop-services/SessionBusNotifier.h"
#include "platform/linux/desktop-services/StatusNotifierHosts.h"
#include "platform/linux/desktop-services/UserManagerEndedUnits.h"
#include "platform/linux/files/RegularFile.h"
#include "platform/linux/memory/OomCounterReader.h"
#include "platform/linux/processes/ProcessFd.h"
#include "ui/shared/AppIconProvider.h"

Q_IMPORT_QML_PLUGIN(Lumora_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_TrayPanelPlugin)

namespace {

// How long a start in the background waits for a tray before it opens the window,
// and how often it looks meanwhile.
constexpr int kTrayWaitMs = 10000;
constexpr int kTrayPollMs = 250;

// The autostart entry that starts this very binary in the background at login.
std::unique_ptr<AutostartEntry> userAutostartEntry()
{
    QFile file(QStringLiteral(":/data/autostart.desktop"));
    file.open(QIODevice::ReadOnly);
    QByteArray text = file.readAll();
    text.replace("{program}", execQuoted(QCoreApplication::applicationFilePath()).toUtf8());
    return std::make_unique<AutostartEntry>(AutostartEntry::userPath(QLatin1String(lumora::appId)), text);
}

} // namespace

int LumoraApp::run(int& argc, char** argv)
{
    installDiagnosticSink();
    if (isCommand(argc, argv))
        return runCommand(argc, argv);
    const QString runtimeDir = ensureRuntimeDir();
    chooseWindowingPlatform();
    const LaunchToken launchToken = LaunchToken::fromEnvironment();
    LumoraApp app(argc, argv);
    const bool background = startsInBackground(argc, argv);
    SingleInstance instance(runtimeDir);
    if (!instance.claim()) {
        if (!background)
            instance.askRunningToShow(launchToken);
        return 0;
    }
    connect(&instance, &SingleInstance::showRequested, &app, &LumoraApp::showForLaunch);
    if (!app.start(background))
        return 1;
    const int code = app.exec();
    // Quitting ends Lumora at once. Unwinding would wait for background work: a
    // clean-up runs for up to 20 more seconds. Nothing needs flushing (every save
    // is synced when made), and the clean-up's worker process dies with its parent.
    std::_Exit(code);
}

LumoraApp::LumoraApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lumora"));
    setOrganizationName(QStringLiteral("Lumora"));
    installTranslations(*this);
    // Names the desktop entry; on Wayland it is also the windows' app_id.
    setDesktopFileName(QString::fromLatin1(lumora::appId));
    setWindowIcon(QIcon::fromTheme(QLatin1String(lumora::appId), QIcon(QStringLiteral(":/data/icon.svg"))));
    // Closing the main window quits only where eventFilter() says so.
    setQuitOnLastWindowClosed(false);
}

LumoraApp::~LumoraApp() = default;

bool LumoraApp::start(bool background)
{
    preferSoftwareRendererWithoutGpu();
    colorScheme_ = desktopColorScheme();
    connect(colorScheme_.get(), &ColorSchemeSource::schemeChanged, this, &LumoraApp::followColorScheme);
    followColorScheme();
    model_ = std::make_unique<AppModel>(liveServices());
    alerts_ = std::make_unique<MemoryAlerts>(
        *model_, MemoryAlerts::Services{OomCounterReader::live(userManagerEndedUnits()), sessionBusNotifier(),
                                        [](const ProcessHandle& app) { return ProcessFd::open(app).valid(); },
                                        desktopAnnouncesUnitKills()});
    connect(alerts_.get(), &MemoryAlerts::openRequested, this, &LumoraApp::showMainWindow);
    connect(alerts_.get(), &MemoryAlerts::quitRequested, this, &LumoraApp::quit);
    connect(&panelRequests_, &PanelRequests::openMainWindowRequested, this, &LumoraApp::showMainWindow);
    connect(&panelRequests_, &PanelRequests::quitRequested, this, &LumoraApp::quit);

    autostart_ = userAutostartEntry();
    appMenu_ = std::make_unique<AppMenu>(
        MenuCommand::Switch{[this] { return autostart_->isEnabled(); },
                            [this](bool on) { return autostart_->setEnabled(on); }},
        MenuCommand::Switch{[this] { return alerts_->enabled(); },
                            [this](bool on) {
                                alerts_->setEnabled(on);
                                return true;
                            }});
    connect(appMenu_.get(), &AppMenu::aboutRequested, this, [this] { showAboutBox(mainWindow_.get()); });
    connect(appMenu_.get(), &AppMenu::quitRequested, this, &LumoraApp::quit);
    trayMenu_ = std::make_unique<TrayMenu>(*appMenu_);
    connect(trayMenu_.get(), &TrayMenu::openRequested, this, &LumoraApp::showMainWindow);
    // Qt settles once, at the first icon, whether the tray is a StatusNotifierItem
    // host; on X11 an icon also moves into a tray that comes later. Elsewhere the
    // icon is made only once a host is there, which may be after Lumora started.
    trayHosts_ = std::make_unique<StatusNotifierHosts>();
    if (platformName() == QLatin1String("xcb") || trayHosts_->present())
        makeTrayIcon();
    else
        connect(trayHosts_.get(), &StatusNotifierHosts::presentChanged, this, [this](bool present) {
            if (present)
                makeTrayIcon();
        });

    if (background) {
        waitForTray();
        return true;
    }
    showMainWindow();
    return mainWindow_ != nullptr;
}

bool LumoraApp::makeMainWindow()
{
    mainWindow_.reset(createWindow(QStringLiteral("qrc:/Lumora/Dashboard/DashboardWindow.qml"),
                                   {{QStringLiteral("menu"), QVariant::fromValue(appMenu_->items())}}));
    if (!mainWindow_)
        return false;
    // Opened again, it comes back where the user left it.
    if (closedMainWindowGeometry_.isValid())
        mainWindow_->setGeometry(closedMainWindowGeometry_);
    mainWindow_->installEventFilter(this);
    connect(mainWindow_.get(), &QWindow::visibilityChanged, this, &LumoraApp::updateAppsWatched);
    // Closed, the window goes, views and all, as the panel does.
    connect(mainWindow_.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && mainWindow_) {
            closedMainWindowGeometry_ = mainWindow_->geometry();
            mainWindow_.release()->deleteLater();
        }
    });
    return true;
}

void LumoraApp::makeTrayIcon()
{
    if (tray_)
        return;
    tray_ = std::make_unique<TrayIcon>(*model_, trayMenu_.get());
    connect(tray_.get(), &TrayIcon::clicked, this, &LumoraApp::openFromTray);
}

bool LumoraApp::trayShown() const
{
    return tray_ && QSystemTrayIcon::isSystemTrayAvailable();
}

void LumoraApp::waitForTray()
{
    if (trayShown())
        return;
    // At login the panel that holds the tray often starts after Lumora, so the
    // window waits a little for one.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, deadline = QDeadlineTimer(kTrayWaitMs)] {
        if (trayShown() || (mainWindow_ && mainWindow_->isVisible())) {
            poll->deleteLater();
        } else if (deadline.hasExpired()) {
            poll->deleteLater();
            startWithoutTray();
        }
    });
    poll->start(kTrayPollMs);
}

void LumoraApp::startWithoutTray()
{
    // Watching for low memory needs no window; with the warnings off, a Lumora
    // nobody can see would do nothing at all.
    if (!alerts_->enabled())
        showMainWindow();
}

QQuickWindow* LumoraApp::createWindow(const QString& url, QVariantMap properties)
{
    // The engine comes with the first window: started to the tray, Lumora loads no QML.
    if (!engine_) {
        engine_ = std::make_unique<QQmlApplicationEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        engine_->addImageProvider(QStringLiteral("appicon"),
                                  new AppIconProvider([](const std::string& path, std::string& out, size_t limit) {
                                      return readRegularFile(path, out, limit);
                                  }));
    }
    properties.insert(QStringLiteral("model"), QVariant::fromValue(model_.get()));
    QQmlComponent component(engine_.get(), QUrl(url));
    // Qt 6.4 crashes when initial properties are given to a component that is not ready.
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto* window = qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties));
    if (window)
        connect(window, &QObject::destroyed, this, &LumoraApp::releaseClosedWindow);
    return window;
}

void LumoraApp::releaseClosedWindow()
{
    // Once the window's destruction is over.
    QTimer::singleShot(0, this, [this] {
        // With no window left, the engine goes too: its heap, types and caches.
        if (!mainWindow_ && !panel_)
            engine_.reset();
        else if (engine_) {
            engine_->collectGarbage();
            engine_->trimComponentCache();
        }
        QPixmapCache::clear();
        malloc_trim(0);
    });
}

bool LumoraApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_.get() && event->type() == QEvent::Close && !trayShown()) {
        // No tray brings the window back, but launching Lumora again does: while
        // it warns of low memory, it keeps watching; otherwise it has nothing to do.
        if (alerts_->enabled())
            alerts_->tellWatchingInBackground();
        else
            quit();
    }
    return QApplication::eventFilter(watched, event);
}

void LumoraApp::showMainWindow()
{
    if (panel_)
        panel_->hide();
    if (!mainWindow_ && !makeMainWindow())
        return;
    if (mainWindow_->windowStates() & Qt::WindowMinimized)
        mainWindow_->showNormal();
    else
        mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->requestActivate();
}

void LumoraApp::showForLaunch(const QString& activationToken)
{
    // Qt's Wayland window takes the focus with the token it finds here, once.
    // Without one, the compositor decides, as it did before.
    if (!activationToken.isEmpty() && platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    showMainWindow();
}

void LumoraApp::openFromTray()
{
    // A Wayland client cannot place its windows: a panel would open wherever the
    // compositor puts new windows (the middle of the screen, or tiled beside the
    // others), away from the icon it should hang from. The dashboard is a window
    // the compositor knows how to place.
    if (platformName().startsWith(QLatin1String("wayland")))
        showMainWindow();
    else
        togglePanel();
}

void LumoraApp::togglePanel()
{
    if (panel_) {
        panel_->hide();
        return;
    }
    panel_.reset(createWindow(QStringLiteral("qrc:/Lumora/TrayPanel/TrayPanel.qml"),
                              {{QStringLiteral("requests"), QVariant::fromValue(&panelRequests_)}}));
    if (!panel_)
        return;
    // Its content can grow or shrink while it is open (apps come and go).
    connect(panel_.get(), &QWindow::widthChanged, this, &LumoraApp::placePanel);
    connect(panel_.get(), &QWindow::heightChanged, this, &LumoraApp::placePanel);
    connect(panel_.get(), &QWindow::visibilityChanged, this, &LumoraApp::updateAppsWatched);
    // Hidden, the panel goes, views and all; the next click makes a new one.
    connect(panel_.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && panel_)
            panel_.release()->deleteLater();
    });
    panelAnchor_ = tray_->geometry();
    if (panelAnchor_.isEmpty())
        panelAnchor_ = QRect(QCursor::pos(), QSize(1, 1));
    placePanel();
    panel_->show();
    panel_->raise();
    panel_->requestActivate();
}

void LumoraApp::placePanel()
{
    const QScreen* screen = screenAt(panelAnchor_.center());
    if (!screen)
        screen = primaryScreen();
    panel_->setPosition(panelPosition(panelAnchor_, panel_->size(), screen->availableGeometry()));
}

void LumoraApp::followColorScheme()
{
    // Back to the theme's own palette first, to see whether it agrees with the choice.
    const QPalette before = palette();
    setPalette(QPalette());
    const QPalette theme = palette();
    const QPalette chosen = schemePalette(colorScheme_->scheme(), theme);
    if (chosen != theme)
        setPalette(chosen);
    if (palette() != before)
        redecorateMainWindow();
}

void LumoraApp::redecorateMainWindow()
{
    // On Wayland Qt 6.4 draws the title bar itself, in colours its decoration
    // takes from the palette once, when it is made. A window without a frame
    // for a moment gets a new decoration, in the colours of now.
    if (!mainWindow_ || !mainWindow_->isVisible() || !platformName().startsWith(QLatin1String("wayland")))
        return;
    // A compositor that draws the frame (sway, KWin) leaves the window no margins:
    // taking the frame away and back would have Qt draw a second title bar inside it.
    if (mainWindow_->frameMargins().isNull())
        return;
    const Qt::WindowFlags flags = mainWindow_->flags();
    mainWindow_->setFlags(flags | Qt::FramelessWindowHint);
    mainWindow_->setFlags(flags);
}

void LumoraApp::updateAppsWatched()
{
    const auto onScreen = [](const QWindow* window) {
        return window && window->isVisible() && window->visibility() != QWindow::Minimized;
    };
    model_->setAppsWatched(onScreen(mainWindow_.get()) || onScreen(panel_.get()));
}
