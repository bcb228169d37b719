// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An application as a desktop entry describes it.
struct DesktopEntry {
    std::string id;    // desktop-file id, e.g. "org.gnome.Terminal.desktop"
    std::string path;  // the file it was read from
    std::string name;  // localised
    std::string icon;  // theme icon name or absolute path
    std::string startupWmClass;         // empty when the entry gives none
    std::vector<std::string> programs;  // file names of its TryExec and Exec programs, symbolic links resolved too, each once
    bool dbusActivatable = false;       // started and activated through the session bus, by its id
};

// Where desktop entries are looked for and how they are read.
struct DesktopSearch {
    std::vector<std::string> folders;  // applications folders, most important first
    std::string locale;                // POSIX locale for Name[...]
    std::string path;                  // PATH for TryExec and Exec programs
};

// The session's search: $XDG_DATA_HOME/applications, then each of
// $XDG_DATA_DIRS/applications; the locale from LC_ALL, LC_MESSAGES or LANG.
DesktopSearch desktopSearchFromEnvironment();

// True for shells, interpreters and launchers: their file name says nothing
// about which application runs in them.
bool isInterpreterOrLauncher(std::string_view fileName);

// The application entries of the search folders (subfolders included: the id of
// kde/foo.desktop is "kde-foo.desktop"). Each folder is read once, however many
// links lead to it, and only down to kMaxDepth subfolders; of each search folder
// at most kNamesPerFolder names are looked at, so a link to "/" in there costs
// little. The first file with an id decides it,
// even when it is hidden or rejected. An entry counts when it has Type=Application,
// is neither Hidden nor NoDisplay, has a Name and an Icon, and its TryExec
// program exists.
class DesktopIndex {
public:
    explicit DesktopIndex(const DesktopSearch& search);

    const DesktopEntry* byId(std::string_view id) const;
    const DesktopEntry* byFile(std::string_view path) const;
    // The entry whose TryExec or Exec program is this executable: by full path
    // (symbolic links resolved) first, then by file name.
    const DesktopEntry* byExecutable(std::string_view executable) const;

    size_t size() const { return entries_.size(); }
    // False when a folder the index was built from has changed since.
    bool isCurrent() const;

private:
    static constexpr int kMaxDepth = 3;
    static constexpr size_t kNamesPerFolder = 20000;

    struct Folder {
        std::string path;
        std::string idPrefix;  // the subfolders' names, each followed by '-'
        int depth = 0;         // 0 for a search folder
    };
    struct FolderStamp {
        std::string path;
        std::optional<timespec> modified;  // absent: the folder did not exist
    };

    // `budget` is how many more names the search folder may look at.
    void scanFolder(const Folder& folder, const DesktopSearch& search, const std::vector<std::string>& locales,
                    std::vector<std::pair<unsigned long, unsigned long>>& seen, size_t& budget);
    void addFile(const std::string& path, std::string id, const DesktopSearch& search,
                 const std::vector<std::string>& locales);
    const DesktopEntry* at(const std::unordered_map<std::string, size_t>& map, std::string_view key) const;

    static constexpr size_t kRejected = static_cast<size_t>(-1);
    std::vector<DesktopEntry> entries_;
    std::unordered_map<std::string, size_t> byId_;  // kRejected for ids taken by a rejected file
    std::unordered_map<std::string, size_t> byFile_;
    std::unordered_map<std::string, size_t> byProgramPath_;
    std::unordered_map<std::string, size_t> byProgramName_;
    std::vector<FolderStamp> stamps_;
    timespec builtAt_{};
};

// Hands out an index that is current, rebuilding it when a folder changed, at
// most once per `minRebuildInterval`: a folder that keeps changing does not
// cause a rebuild at every call. Safe to call from several threads; the app
// scan calls it on its own thread, so no build runs on the GUI thread.
class DesktopIndexCache {
public:
    explicit DesktopIndexCache(DesktopSearch search,
                               std::chrono::milliseconds minRebuildInterval = std::chrono::seconds(10));
    std::shared_ptr<const DesktopIndex> current();

    // The one cache of this session, read from the environment on first use.
    static DesktopIndexCache& session();

private:
    std::mutex mutex_;
    const DesktopSearch search_;
    const std::chrono::milliseconds minRebuildInterval_;
    std::shared_ptr<const DesktopIndex> index_;
    std::chrono::steady_clock::time_point builtAt_;
};
