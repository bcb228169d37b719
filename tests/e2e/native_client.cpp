// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in native Wayland application for the end-to-end tests. It holds a
// given amount of private memory, every page written, shows one window whose
// app_id is APP_ID, and writes how it ended to REPORT: "asked to close" when the
// compositor asks its window to close, "signalled" on SIGTERM.
//
// Usage: native_client APP_ID TITLE MEBIBYTES REPORT
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int reportFd = -1;

void report(const char* how)
{
    const ssize_t written = write(reportFd, how, std::strlen(how));
    static_cast<void>(written);
}

void onTerminate(int)
{
    report("signalled");
    _exit(0);
}

class Window : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x4a, 0x90, 0xd9)); }
    void closeEvent(QCloseEvent*) override
    {
        report("asked to close");
        _exit(0);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5)
        return 2;
    reportFd = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    signal(SIGTERM, onTerminate);
    // Written with a non-zero byte, so every page is resident, not the shared zero page.
    std::vector<char> ballast(static_cast<size_t>(std::atoi(argv[3])) << 20, '\xa5');

    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(argv[1]));
    Window window;
    window.setTitle(QString::fromLocal8Bit(argv[2]));
    window.resize(360, 240);
    window.show();
    return app.exec();
}
