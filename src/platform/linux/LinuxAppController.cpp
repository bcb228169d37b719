/*
 * Quitting, force-quitting and showing a process do nothing on this platform.
 */
#include "probes/AppController.h"

void AppController::quit(const ProcessHandle&) {}
void AppController::forceQuit(const ProcessHandle&) {}
void AppController::show(const ProcessHandle&) {}
