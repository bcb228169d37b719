// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowingPlatform.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Whether a compositor listens on the session's Wayland socket. Qt's Wayland
// platform complains on stderr before it gives way to the next one, so Lumora
// looks first. A socket handed over in WAYLAND_SOCKET is taken as answering.
bool compositorAnswers()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answered;
}

}  // namespace

void chooseWindowingPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")))
        return;
    // Set either way: Qt 6.4 left to itself stays on xcb under GNOME's Wayland
    // session, and says so on stderr. Where the Wayland platform still fails
    // (its plugin missing), Qt goes on to xcb.
    qputenv("QT_QPA_PLATFORM", compositorAnswers() ? "wayland;xcb" : "xcb");
}
