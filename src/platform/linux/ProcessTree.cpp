/*
 * Lists a process and all it has started, directly or not, from one scan of procRoot. The scan
 * maps each parent to its children, then a breadth-first walk collects them, parents before their
 * children.
 */
#include "platform/linux/ProcessTree.h"

#include <charconv>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/linux/ProcessStat.h"

std::vector<int32_t> processAndDescendants(int32_t pid, const std::string& procRoot)
{
    std::unordered_multimap<int32_t, int32_t> children;
    std::error_code error;
    for (std::filesystem::directory_iterator it(procRoot, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        int32_t child = 0;
        const auto [last, parseError] = std::from_chars(name.data(), name.data() + name.size(), child);
        if (parseError != std::errc() || last != name.data() + name.size())
            continue;
        // A process that exits between the listing and this read is left out.
        if (const std::optional<ProcessStat> stat = readProcessStat(child, procRoot))
            children.emplace(stat->ppid, child);
    }
    std::vector<int32_t> tree{pid};
    std::unordered_set<int32_t> seen{pid};  // a corrupt tree must not loop
    // The vector is both result and queue. It grows inside the loop, so it is walked by index:
    // push_back may invalidate iterators.
    for (size_t next = 0; next < tree.size(); ++next) {
        const auto [first, last] = children.equal_range(tree[next]);
        for (auto it = first; it != last; ++it) {
            if (seen.insert(it->second).second)
                tree.push_back(it->second);
        }
    }
    return tree;
}
