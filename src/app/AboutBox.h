// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWindow;

// "About Lumora": the version, the licence and the project's web address, in a
// small dialog over `over` (or on its own when there is no window).
void showAboutBox(QWindow* over);
