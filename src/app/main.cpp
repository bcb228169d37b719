// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LumoraApp.h"

int main(int argc, char* argv[])
{
    return LumoraApp::run(argc, argv);
}
