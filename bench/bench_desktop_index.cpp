// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building the desktop-entry index from an applications folder that holds what a
// careless or hostile user may put there: a link to "/", a link loop, and many
// entries. The index is built on the scan's thread; these figures bound what
// one build costs there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/linux/desktop-entries/DesktopIndex.h"

namespace {

namespace fs = std::filesystem;

// An applications folder with `entries` desktop entries, plus the links when asked.
fs::path applicationsFolder(const char* name, int entries, bool hostileLinks)
{
    const fs::path folder = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < entries; ++i) {
        std::ofstream(folder / ("app" + std::to_string(i) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=App " << i << "\nIcon=app\nExec=/usr/bin/app" << i << "\n";
    }
    if (hostileLinks) {
        fs::create_directory_symlink("/", folder / "root");
        fs::create_directory_symlink(".", folder / "loop");
    }
    return folder;
}

void buildIndex(benchmark::State& state, const char* name, int entries, bool hostileLinks)
{
    const fs::path folder = applicationsFolder(name, entries, hostileLinks);
    size_t size = 0;
    for (auto _ : state)
        size = DesktopIndex({{folder.string()}, "", "/usr/bin"}).size();
    state.counters["entries"] = static_cast<double>(size);
    fs::remove_all(folder);
}

void BM_IndexLinkToRootAndLoop(benchmark::State& state)
{
    buildIndex(state, "links", 20, true);
}

void BM_IndexFiveThousandEntries(benchmark::State& state)
{
    buildIndex(state, "many", 5000, false);
}

BENCHMARK(BM_IndexLinkToRootAndLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexFiveThousandEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
