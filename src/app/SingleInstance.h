#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One Lumora per login session. The running instance owns Lumora's application
// id as a well-known name on the session bus and answers Activate of
// org.freedesktop.Application there; a later launch, whatever display name or
// windowing platform it was started with, finds the name taken, calls Activate
// and exits. The bus drops the name when its owner dies, so a crashed instance
// never blocks the next start.
//
// Where there is no session bus, the instance holds an advisory lock on
// "lumora.lock" in the private runtime directory and listens on "lumora.socket"
// beside it; the kernel drops the lock with its holder, and the socket file a
// crashed instance leaves is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit SingleInstance(const QString& runtimeDir);
    ~SingleInstance() override;

    // True when this process is now the instance. When neither the bus nor the
    // lock can be used, Lumora runs anyway, unguarded.
    bool claim();
    // From a later launch: asks the running instance to show its main window.
    void askRunningToShow() const;

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

signals:
    void showRequested();

private:
    bool claimLock();
    QString lockPath() const;
    QString socketPath() const;

    QString runtimeDir_;
    bool onBus_ = false;
    int lockFd_ = -1;
    QLocalServer server_;
};
