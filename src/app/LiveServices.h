// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ModelServices.h"

// The model's services on the live system: the clock, the memory counters, the
// process walk, the clean-up and the row actions, as platform/linux defines them;
// the store in the user's config folder.
ModelServices liveServices();
