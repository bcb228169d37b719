// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chooses Qt Quick's software renderer when OpenGL itself runs on the CPU
// (llvmpipe and its kin, as on virtual displays and machines without a GPU
// driver). Software OpenGL redraws and copies the whole window for every frame;
// the software renderer repaints only the parts that changed. An explicit
// QT_QUICK_BACKEND wins. Call after the application object exists and before
// the first Qt Quick window.
void preferSoftwareRendererWithoutGpu();
