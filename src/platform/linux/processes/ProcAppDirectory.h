// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessCache.h"
#include "core/AppDirectory.h"
#include "core/ProcessRecord.h"

// Recognises the applications among one user's processes of a /proc tree by matching
// them to desktop entries, first match wins: the id of the application unit;
// the [Application] name of /proc/<pid>/root/.flatpak-info (read through
// SandboxRootReader: that root may not answer); GIO_LAUNCHED_DESKTOP_FILE
// in its environment when GIO_LAUNCHED_DESKTOP_FILE_PID is its own pid; its
// executable against the entries' programs.
class ProcAppDirectory : public AppDirectory {
public:
    // `walked`, when given, are processes already read from the same tree; they
    // spare reading them again. A cache, when given, keeps each process's match
    // for as long as it lives. Arguments must outlive this object.
    ProcAppDirectory(std::string procRoot, uint32_t uid, const DesktopIndex& index,
                     const std::vector<ProcessRecord>* walked = nullptr, ProcessCache* cache = nullptr);
    std::optional<AppIdentity> find(int32_t pid) const override;

private:
    // The entry of the first rule that matches; `rule` says which one.
    const DesktopEntry* match(const ProcessRecord& process, std::string& rule) const;
    const DesktopEntry* byFlatpakInfo(const std::string& dir, const ProcessHandle& process) const;
    const DesktopEntry* byLaunchedDesktopFile(const std::string& dir, int32_t pid) const;
    const DesktopEntry* byExecutable(const std::string& dir) const;

    std::string root_;
    uint32_t uid_;
    mutable ProcReader reader_;  // for processes not among `walked`
    const DesktopIndex& index_;
    ProcessCache* cache_;
    std::unordered_map<int32_t, const ProcessRecord*> walked_;
};
