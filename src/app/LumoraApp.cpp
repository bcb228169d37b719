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

#include "AppId.h"
#include "CommandLine.h"
#include "GraphicsBackend.h"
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
#include "platform/linux/desktop-services/SessionBusNotifier.h"
#include "platform/linux/desktop-services/UserManagerEndedUnits.h"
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
    LumoraApp app(argc, argv);
    const bool background = startsInBackground(argc, argv);
    SingleInstance instance(runtimeDir);
    if (!instance.claim()) {
        if (!background)
            instance.askRunningToShow();
        return 0;
    }
    connect(&instance, &SingleInstance::showRequested, &app, &LumoraApp::showMainWindow);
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
    model_ = std::make_unique<AppModel>();
    alerts_ = std::make_unique<MemoryAlerts>(
        *model_, MemoryAlerts::Services{OomCounterReader::live(userManagerEndedUnits()), sessionBusNotifier(),
                                        [](const ProcessHandle& app) { return ProcessFd::open(app).valid(); }});
    connect(alerts_.get(), &MemoryAlerts::openRequested, this, &LumoraApp::showMainWindow);
    connect(&panelRequests_, &PanelRequests::openMainWindowRequested, this, &LumoraApp::showMainWindow);
    connect(&panelRequests_, &PanelRequests::quitRequested, this, &LumoraApp::quit);

    autostart_ = userAutostartEntry();
    trayMenu_ = std::make_unique<TrayMenu>(*autostart_, *alerts_);
    connect(trayMenu_.get(), &TrayMenu::openRequested, this, &LumoraApp::showMainWindow);
    connect(trayMenu_.get(), &TrayMenu::quitRequested, this, &LumoraApp::quit);
    tray_ = std::make_unique<TrayIcon>(*model_, trayMenu_.get());
    connect(tray_.get(), &TrayIcon::clicked, this, &LumoraApp::openFromTray);

    if (background) {
        waitForTray();
        return true;
    }
    showMainWindow();
    return mainWindow_ != nullptr;
}

bool LumoraApp::makeMainWindow()
{
    mainWindow_.reset(createWindow(QStringLiteral("qrc:/Lumora/Dashboard/DashboardWindow.qml"), {}));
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

void LumoraApp::waitForTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // At login the panel that holds the tray often starts after Lumora. On X11 the
    // icon moves into a tray that comes up later, so the window waits a little for
    // one; elsewhere Qt sees no tray that was not there at the start.
    if (platformName() != QLatin1String("xcb")) {
        showMainWindow();
        return;
    }
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, deadline = QDeadlineTimer(kTrayWaitMs)] {
        if (QSystemTrayIcon::isSystemTrayAvailable() || (mainWindow_ && mainWindow_->isVisible())) {
            poll->deleteLater();
        } else if (deadline.hasExpired()) {
            poll->deleteLater();
            showMainWindow();
        }
    });
    poll->start(kTrayPollMs);
}

QQuickWindow* LumoraApp::createWindow(const QString& url, QVariantMap properties)
{
    // The engine comes with the first window: started to the tray, Lumora loads no QML.
    if (!engine_) {
        engine_ = std::make_unique<QQmlApplicationEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        engine_->addImageProvider(QStringLiteral("appicon"), new AppIconProvider);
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
    if (watched == mainWindow_.get() && event->type() == QEvent::Close && !QSystemTrayIcon::isSystemTrayAvailable())
        quit();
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
    panel_.reset(createWindow(QStringLiteral("qrc:/Lumora/App/TrayPanel.qml"),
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
    setPalette(QPalette());
    const QPalette theme = palette();
    const QPalette chosen = schemePalette(colorScheme_->scheme(), theme);
    if (chosen != theme)
        setPalette(chosen);
}

void LumoraApp::updateAppsWatched()
{
    const auto onScreen = [](const QWindow* window) {
        return window && window->isVisible() && window->visibility() != QWindow::Minimized;
    };
    model_->setAppsWatched(onScreen(mainWindow_.get()) || onScreen(panel_.get()));
}
