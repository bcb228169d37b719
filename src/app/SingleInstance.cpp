// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "AppId.h"

namespace {

// Lets one Lumora run per session and passes later launches on to it. claim() tries to own a name
// on the session bus and falls back to a file lock with a local socket; when it returns false,
// askRunningToShow uses whichever way claim() settled on, so claim() must run first. Requests from
// both ways end in showRequested.
constexpr int kAnswerTimeoutMs = 5000;
// The keys of org.freedesktop.Application's platform data.
const QString kActivationTokenKey = QStringLiteral("activation-token");
const QString kStartupIdKey = QStringLiteral("desktop-startup-id");

QString busName()
{
    return QString::fromLatin1(lumora::appId);
}

// "/io/github/lumora/Lumora", as org.freedesktop.Application places it.
QString objectPath()
{
    return QLatin1Char('/') + busName().replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

LaunchToken LaunchToken::fromEnvironment()
{
    return {qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), qEnvironmentVariable("DESKTOP_STARTUP_ID")};
}

SingleInstance::SingleInstance(const QString& runtimeDir) : runtimeDir_(runtimeDir)
{
    // Socket options take effect when listening starts, so this has to precede the listen in
    // claimLock.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting callers, hence the loop. Connecting is the
        // whole message: no data is read, so the token is empty, and hanging up ends the caller's
        // wait.
        while (QLocalSocket* caller = server_.nextPendingConnection()) {
            caller->disconnectFromServer();
            caller->deleteLater();
            emit showRequested({});
        }
    });
}

SingleInstance::~SingleInstance()
{
    // The server goes before the lock. Otherwise a new instance could take the lock and listen at
    // this path, and closing here would remove its socket file.
    server_.close();
    if (lockFd_ >= 0)
        close(lockFd_);
}

QString SingleInstance::lockPath() const { return runtimeDir_ + QStringLiteral("/lumora.lock"); }
QString SingleInstance::socketPath() const { return runtimeDir_ + QStringLiteral("/lumora.socket"); }

bool SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return claimLock();
    // The object first: whoever sees the name owned can call it at once.
    bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots);
    // Without queueing, a second instance is told at once that the name is taken instead of
    // waiting to inherit it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        busName(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return claimLock();  // a bus that refuses the name guards nothing
    // Set even when another instance owns the name, because askRunningToShow then has to call that
    // owner over the bus.
    onBus_ = true;
    return reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool SingleInstance::claimLock()
{
    if (runtimeDir_.isEmpty())
        return true;
    // Without a directory or a lock file there is nothing to check against, and Lumora runs
    // unguarded. The descriptor stays open as long as the lock is needed; O_CLOEXEC keeps programs
    // started from here from holding on to it.
    lockFd_ = open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0)
        return true;
    // The lock decides, not the file, so a file left by an ended instance blocks nobody.
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    // Whatever socket file is there belongs to an instance that no longer holds the lock.
    QLocalServer::removeServer(socketPath());
    server_.listen(socketPath());
    return true;
}

void SingleInstance::Activate(const QVariantMap& platformData)
{
    emit showRequested(platformData.value(kActivationTokenKey).toString());
}

void SingleInstance::askRunningToShow(const LaunchToken& token) const
{
    if (onBus_) {
        QDBusMessage activate = QDBusMessage::createMethodCall(busName(), objectPath(),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        QVariantMap platformData;
        if (!token.xdgActivationToken.isEmpty())
            platformData.insert(kActivationTokenKey, token.xdgActivationToken);
        if (!token.startupId.isEmpty())
            platformData.insert(kStartupIdKey, token.startupId);
        activate << platformData;
        // Waits for the answer for up to five seconds and ignores what it says.
        QDBusConnection::sessionBus().call(activate, QDBus::Block, kAnswerTimeoutMs);
        return;
    }
    // The running instance may have taken the lock a moment ago and not listen yet.
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(1000)) {
            socket.waitForDisconnected(1000);
            return;
        }
        // A failed try is repeated after a short pause until the five seconds are over. The launch
        // token is not sent this way.
        QThread::msleep(50);
    }
}
