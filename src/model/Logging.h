// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// One logging category per area, quiet by default: their debug and info
// messages show only when switched on, as in
//   QT_LOGGING_RULES="lumora.apps.debug=true" lumora
Q_DECLARE_LOGGING_CATEGORY(lcApps)     // lumora.apps: which processes make which application
Q_DECLARE_LOGGING_CATEGORY(lcCleanup)  // lumora.cleanup: the clean-up's target and why it stopped
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // lumora.store: what was restored and saved
Q_DECLARE_LOGGING_CATEGORY(lcAlerts)   // lumora.alerts: why a warning or a kill's report was made or held back

// Routes the platform-neutral code's diagnostics to these categories.
void installDiagnosticSink();
