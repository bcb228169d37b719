#include "core/AppController.h"

#include <signal.h>

#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/processes/ProcessTree.h"
#include "platform/linux/windows/X11Windows.h"

void AppController::quit(const ProcessHandle& app)
{
    const ProcessFd process = ProcessFd::open(app);
    if (!process.valid())
        return;
    // Closing its windows lets the application ask to save; a signal cannot.
    if (closeWindowsOf(processAndDescendants(app.pid)) == 0)
        process.signal(SIGTERM);
}

void AppController::forceQuit(const ProcessHandle& app)
{
    ProcessFd::open(app).signal(SIGKILL);
}

void AppController::show(const ProcessHandle& app)
{
    if (ProcessFd::open(app).valid())
        activateWindowOf(processAndDescendants(app.pid));
}
