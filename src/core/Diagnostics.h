// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Why the rules decided what they did, for a developer or a bug report: which
// application a process was matched to, why an owner is not listed, why a
// clean-up stopped. Silent until the program installs a sink (the model's
// logging categories); callers build a message only when diagnosing() its area.
enum class DiagnosticArea { apps, cleanup, store };

struct DiagnosticSink {
    bool (*enabled)(DiagnosticArea area) = nullptr;
    void (*write)(DiagnosticArea area, const std::string& message) = nullptr;
};

// Installed once at start-up, before any other thread runs.
void setDiagnosticSink(DiagnosticSink sink);
bool diagnosing(DiagnosticArea area);
void diagnose(DiagnosticArea area, const std::string& message);

// "12.5 MiB": a byte count as the messages write it.
std::string mebibytes(int64_t bytes);
