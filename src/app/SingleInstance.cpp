#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The display name as a safe file-name part: ":0" stays ":0", "wayland-0" stays.
QString fileSafe(QString name)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9:._-]"));
    return name.replace(unsafe, QStringLiteral("_"));
}

} // namespace

SingleInstance::SingleInstance(const QString& runtimeDir, const QString& display)
    : base_(runtimeDir.isEmpty() ? QString() : runtimeDir + QStringLiteral("/lumora-") + fileSafe(display))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_.nextPendingConnection()) {
            caller->disconnectFromServer();
            caller->deleteLater();
            emit showRequested();
        }
    });
}

SingleInstance::~SingleInstance()
{
    server_.close();
    if (lockFd_ >= 0)
        close(lockFd_);
}

QString SingleInstance::lockPath() const { return base_ + QStringLiteral(".lock"); }
QString SingleInstance::socketPath() const { return base_ + QStringLiteral(".socket"); }

bool SingleInstance::claim()
{
    if (base_.isEmpty())
        return true;
    lockFd_ = open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0)
        return true;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    listen();
    return true;
}

void SingleInstance::listen()
{
    // Whatever socket file is there belongs to an instance that no longer holds the lock.
    QLocalServer::removeServer(socketPath());
    server_.listen(socketPath());
}

void SingleInstance::askRunningToShow() const
{
    // The running instance may have taken the lock a moment ago and not listen yet.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(1000)) {
            socket.waitForDisconnected(1000);
            return;
        }
        QThread::msleep(50);
    }
}
