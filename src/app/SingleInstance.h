// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariantMap>

// What a launcher gave this process to take the focus with; read before Qt
// takes it out of the environment.
struct LaunchToken {
    QString xdgActivationToken;  // XDG_ACTIVATION_TOKEN
    QString startupId;           // DESKTOP_STARTUP_ID
    static LaunchToken fromEnvironment();
};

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
    // From a later launch: asks the running instance to show its main window,
    // handing it the launcher's activation token (an XDG activation token on
    // Wayland, a startup id on X11), which lets a window take the focus.
    void askRunningToShow(const LaunchToken& token) const;

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

signals:
    // `activationToken`: the XDG activation token the launch came with, if any.
    void showRequested(const QString& activationToken);

private:
    bool claimLock();
    QString lockPath() const;
    QString socketPath() const;

    QString runtimeDir_;
    bool onBus_ = false;
    int lockFd_ = -1;
    QLocalServer server_;
};
