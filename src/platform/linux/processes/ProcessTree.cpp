/*
 * Lists a process and its descendants: a single pass over the pids groups children by parent, then
 * a breadth-first walk follows them down, with the result vector as its queue.
 */
#include "platform/linux/processes/ProcessTree.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/linux/processes/ProcWalk.h"

std::vector<int32_t> processAndDescendants(int32_t pid, const std::string& procRoot)
{
    std::unordered_multimap<int32_t, int32_t> children;
    for (const int32_t child : listPids(procRoot)) {
        if (const std::optional<ProcStat> stat = readProcStat(child, procRoot))
            children.emplace(stat->parent, child);
    }
    std::vector<int32_t> tree{pid};
    std::unordered_set<int32_t> seen{pid};  // a corrupt tree must not loop
    // By index, because push_back inside the loop may move the vector's storage.
    for (size_t next = 0; next < tree.size(); ++next) {
        const auto [first, last] = children.equal_range(tree[next]);
        for (auto it = first; it != last; ++it) {
            if (seen.insert(it->second).second)
                tree.push_back(it->second);
        }
    }
    return tree;
}
