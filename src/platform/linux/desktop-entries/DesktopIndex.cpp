// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-entries/DesktopIndex.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "core/Text.h"
#include "platform/linux/desktop-entries/DesktopFile.h"
#include "platform/linux/files/RegularFile.h"

namespace {

// Far above any real entry (the largest carry a few hundred translations).
constexpr size_t kDesktopEntryLimit = 256 * 1024;

// The non-empty folders of a colon-separated list such as PATH or XDG_DATA_DIRS.
std::vector<std::string_view> splitPathList(std::string_view list)
{
    std::vector<std::string_view> parts = split(list, ':');
    std::erase(parts, std::string_view());
    return parts;
}

bool isExecutableFile(const std::string& path)
{
    struct stat st;
    // The regular-file test is needed because access() also grants X_OK for a folder that may be
    // entered.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Where a program named by TryExec or Exec lives: an absolute path as it is, a
// bare name looked up on PATH; nothing when no such executable file exists.
std::optional<std::string> locateProgram(std::string_view program, std::string_view pathList)
{
    // A relative path such as "bin/tool" gives nothing, since its meaning would depend on the
    // current folder. The slash found also proves that front() has a character to read.
    if (program.find('/') != std::string_view::npos) {
        std::string path(program);
        return program.front() == '/' && isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    for (std::string_view folder : splitPathList(pathList)) {
        std::string candidate = std::string(folder) + '/' + std::string(program);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> resolvedPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::optional<timespec> modificationTime(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_mtim;
}

bool sameTime(const std::optional<timespec>& a, const std::optional<timespec>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
}

std::string withoutTrailingSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

}  // namespace

bool isInterpreterOrLauncher(std::string_view fileName)
{
    // Versioned names count as their family: python3.11, lua5.4, wine64.
    while (!fileName.empty() && (std::isdigit(static_cast<unsigned char>(fileName.back())) || fileName.back() == '.'))
        fileName.remove_suffix(1);
    static constexpr std::array<std::string_view, 33> names = {
        "sh",   "bash",  "dash",    "zsh",   "ksh",    "mksh",   "fish",    "csh",   "tcsh",
        "busybox", "env", "python", "perl",  "ruby",   "node",   "nodejs",  "java",  "mono",
        "gjs",  "lua",   "luajit",  "php",   "tclsh",  "wish",   "electron", "bwrap", "flatpak",
        "snap", "sudo",  "pkexec",  "xdg-open", "gio", "wine"};
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

DesktopSearch desktopSearchFromEnvironment()
{
    auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    DesktopSearch search;
    std::string dataHome(env("XDG_DATA_HOME"));
    // A relative value counts as unset, as the XDG base directory specification asks. Without an
    // absolute HOME either, the user's own folder is left out.
    if (!dataHome.starts_with('/') && env("HOME").starts_with('/'))
        dataHome = std::string(env("HOME")) + "/.local/share";
    if (dataHome.starts_with('/'))
        search.folders.push_back(withoutTrailingSlashes(dataHome) + "/applications");
    std::string_view dataDirs = env("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share/:/usr/share/";
    for (std::string_view dir : splitPathList(dataDirs)) {
        if (dir.starts_with('/'))
            search.folders.push_back(withoutTrailingSlashes(dir) + "/applications");
    }
    // The first variable that is set and not empty wins, so an empty LC_ALL lets LC_MESSAGES
    // decide.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!env(name).empty()) {
            search.locale = env(name);
            break;
        }
    }
    search.path = env("PATH").empty() ? "/usr/local/bin:/usr/bin:/bin" : env("PATH");
    return search;
}

DesktopIndex::DesktopIndex(const DesktopSearch& search)
{
    ::clock_gettime(CLOCK_REALTIME, &builtAt_);
    const std::vector<std::string> locales = localeKeys(search.locale);
    std::vector<std::pair<unsigned long, unsigned long>> seen;  // (device, inode) of folders read
    for (const std::string& folder : search.folders) {
        // The budget starts afresh for each search folder and is shared by its subfolders, so one
        // huge tree cannot use up the names of the next search folder; `seen` spans them all.
        size_t budget = kNamesPerFolder;
        scanFolder({folder, "", 0}, search, locales, seen, budget);
    }
}

void DesktopIndex::scanFolder(const Folder& folder, const DesktopSearch& search, const std::vector<std::string>& locales,
                              std::vector<std::pair<unsigned long, unsigned long>>& seen, size_t& budget)
{
    struct stat st;
    const bool exists = ::stat(folder.path.c_str(), &st) == 0;
    // The stamp is taken before the folder is read, so a change during the reading shows up as a
    // different time in isCurrent(). Missing folders are stamped too: creating one later must make
    // the index stale.
    stamps_.push_back({folder.path, exists ? std::optional(st.st_mtim) : std::nullopt});
    if (!exists || !S_ISDIR(st.st_mode))
        return;
    // A folder reached twice (a symbolic link loop, a folder listed twice) is read once.
    const std::pair<unsigned long, unsigned long> identity{st.st_dev, st.st_ino};
    if (std::find(seen.begin(), seen.end(), identity) != seen.end())
        return;
    seen.push_back(identity);

    DIR* dir = ::opendir(folder.path.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (budget == 0)
            break;
        --budget;
        names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir() gives names in no fixed order; sorting makes it predictable which file wins an id.
    // With "kde/foo.desktop" beside "kde-foo.desktop", both have the id "kde-foo.desktop", and
    // "kde" sorts first, so the subfolder's file is taken.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = folder.path + '/' + name;
        if (::stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (folder.depth < kMaxDepth)
                scanFolder({path, folder.idPrefix + name + '-', folder.depth + 1}, search, locales, seen, budget);
        } else if (S_ISREG(st.st_mode) && name.ends_with(".desktop")) {
            std::string id = folder.idPrefix + name;
            if (!byId_.contains(id))
                addFile(path, std::move(id), search, locales);
        }
    }
}

void DesktopIndex::addFile(const std::string& path, std::string id, const DesktopSearch& search,
                           const std::vector<std::string>& locales)
{
    // A file that cannot be read leaves a default DesktopFile, whose empty type gets it rejected
    // below.
    std::string text;
    const DesktopFile file =
        readRegularFile(path, text, kDesktopEntryLimit) ? parseDesktopFile(text, locales) : DesktopFile{};
    // Entries kept out of menus are helpers and parts of the desktop (its shell,
    // its panel): never a row to quit, nor an application to name.
    const bool counts = file.type == "Application" && !file.hidden && !file.noDisplay && !file.name.empty()
        && !file.icon.empty()
        && (file.tryExec.empty() || locateProgram(file.tryExec, search.path));
    if (!counts) {
        // The id stays taken, so a file with the same id in a later folder cannot bring back an
        // application that this one hides.
        byId_.emplace(std::move(id), kRejected);
        return;
    }

    // This is the position the entry gets from the push_back at the end, so nothing may be added
    // to entries_ in between.
    const size_t index = entries_.size();
    byId_.emplace(id, index);
    byFile_.emplace(path, index);
    std::vector<std::string> programs;
    for (const std::string& program : {file.tryExec, execProgram(file.exec)}) {
        if (program.empty())
            continue;
        const std::optional<std::string> located = locateProgram(program, search.path);
        std::optional<std::string> real = located ? resolvedPath(*located) : std::nullopt;
        // An absolute program that cannot be located is still indexed as written; a bare name then
        // counts by its name only.
        if (!real && program.front() == '/')
            real = program;
        // Both names are tested, since a harmless-looking link may lead to an interpreter:
        // indexing that would make other programs run by it look like this application.
        if (isInterpreterOrLauncher(baseName(program)) || (real && isInterpreterOrLauncher(baseName(*real))))
            continue;
        const auto addName = [&programs](std::string_view name) {
            if (std::ranges::find(programs, name) == programs.end())
                programs.emplace_back(name);
        };
        addName(baseName(program));
        if (real) {
            byProgramPath_.emplace(*real, index);
            addName(baseName(*real));
        }
    }
    for (const std::string& program : programs)
        byProgramName_.emplace(program, index);
    entries_.push_back({std::move(id), path, file.name, file.icon, file.startupWmClass, std::move(programs),
                        file.dbusActivatable});
}

const DesktopEntry* DesktopIndex::at(const std::unordered_map<std::string, size_t>& map, std::string_view key) const
{
    const auto it = map.find(std::string(key));
    return it == map.end() || it->second == kRejected ? nullptr : &entries_[it->second];
}

const DesktopEntry* DesktopIndex::byId(std::string_view id) const
{
    return at(byId_, id);
}

const DesktopEntry* DesktopIndex::byFile(std::string_view path) const
{
    return at(byFile_, path);
}

const DesktopEntry* DesktopIndex::byExecutable(std::string_view executable) const
{
    // Paths are stored resolved where the file could be located, so `executable` should come
    // resolved too; otherwise only its file name can match.
    if (const DesktopEntry* entry = at(byProgramPath_, executable))
        return entry;
    const std::string_view name = baseName(executable);
    return isInterpreterOrLauncher(name) ? nullptr : at(byProgramName_, name);
}

bool DesktopIndex::isCurrent() const
{
    // With a build at second 100, a folder stamped 99, 100 or 101 makes this false even if its
    // time is unchanged. A folder that was missing and still is counts as unchanged.
    for (const FolderStamp& stamp : stamps_) {
        const std::optional<timespec> now = modificationTime(stamp.path);
        if (!sameTime(now, stamp.modified))
            return false;
        // A change in the same clock tick as the build may not show in the time
        // stamp: a folder changed around the build is read once more.
        if (now && std::abs(now->tv_sec - builtAt_.tv_sec) <= 1)
            return false;
    }
    return true;
}

DesktopIndexCache::DesktopIndexCache(DesktopSearch search, std::chrono::milliseconds minRebuildInterval)
    : search_(std::move(search)), minRebuildInterval_(minRebuildInterval)
{
}

std::shared_ptr<const DesktopIndex> DesktopIndexCache::current()
{
    // The lock is held during a build, so threads that call meanwhile wait for its result instead
    // of building their own. A caller's older index stays alive through its shared pointer.
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // Within the interval not even the folders' times are checked. It runs from the last build, so
    // a check that finds the index current does not restart it.
    if (index_ && now - builtAt_ < minRebuildInterval_)
        return index_;
    if (!index_ || !index_->isCurrent()) {
        index_ = std::make_shared<const DesktopIndex>(search_);
        builtAt_ = now;
    }
    return index_;
}

DesktopIndexCache& DesktopIndexCache::session()
{
    static DesktopIndexCache cache(desktopSearchFromEnvironment());
    return cache;
}
