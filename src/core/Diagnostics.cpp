// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Diagnostics.h"

#include <cstdio>

namespace {

// Messages go through one process-wide sink that stays empty until setDiagnosticSink() fills it.
// It is read and replaced without a lock.
DiagnosticSink sink;

}  // namespace

void setDiagnosticSink(DiagnosticSink newSink)
{
    sink = newSink;
}

bool diagnosing(DiagnosticArea area)
{
    // Both pointers are tested before enabled is called, so a half-filled sink counts as silent.
    return sink.enabled && sink.write && sink.enabled(area);
}

void diagnose(DiagnosticArea area, const std::string& message)
{
    if (diagnosing(area))
        sink.write(area, message);
}

std::string mebibytes(int64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}
