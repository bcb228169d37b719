#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pid and every process descended from it, from one pass over <procRoot>.
std::vector<int32_t> processAndDescendants(int32_t pid, const std::string& procRoot = "/proc");
