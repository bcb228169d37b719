// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Logging.h"

#include "core/Diagnostics.h"

// Defines the categories, each silent below warnings by default, and installs a sink that looks up
// the category for a diagnostic's area, both to ask whether debug output is on and to write it.
Q_LOGGING_CATEGORY(lcApps, "lumora.apps", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCleanup, "lumora.cleanup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "lumora.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlerts, "lumora.alerts", QtWarningMsg)

namespace {

using Category = const QLoggingCategory& (*)();

Category categoryOf(DiagnosticArea area)
{
    switch (area) {
    case DiagnosticArea::apps:
        return lcApps;
    case DiagnosticArea::cleanup:
        return lcCleanup;
    case DiagnosticArea::store:
        break;
    }
    // Also reached by a value outside the enumerators, so a category always comes back.
    return lcStore;
}

}  // namespace

void installDiagnosticSink()
{
    setDiagnosticSink({
        .enabled = [](DiagnosticArea area) { return categoryOf(area)().isDebugEnabled(); },
        .write = [](DiagnosticArea area, const std::string& message) {
            // qCDebug calls the returned function itself; noquote() keeps quotation marks off the
            // message.
            qCDebug(categoryOf(area)).noquote() << QString::fromStdString(message);
        },
    });
}
