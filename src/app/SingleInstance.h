#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One Lumora per user and display. The running instance holds an advisory lock on
// "<name>.lock" and listens on "<name>.socket", both in the private runtime
// directory; a later launch finds the lock taken, connects to ask for the window,
// and exits. The kernel drops the lock when its holder dies, so a crashed instance
// never blocks the next start, and the socket file it leaves is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& runtimeDir, const QString& display);
    ~SingleInstance() override;

    // True when this process is now the instance. When the lock cannot even be
    // created (no runtime directory, or an unwritable one) Lumora runs anyway, unguarded.
    bool claim();
    // From a later launch: asks the running instance to show its main window.
    void askRunningToShow() const;

signals:
    void showRequested();

private:
    QString lockPath() const;
    QString socketPath() const;
    void listen();

    QString base_;
    int lockFd_ = -1;
    QLocalServer server_;
};
