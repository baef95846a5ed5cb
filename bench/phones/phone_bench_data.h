#pragma once
// A large telephone directory for the benchmarks, written straight through the engine.
#include <string>

namespace ledgerly {

// Writes n entries into the table at path: names from small word lists, a home number and a
// two-line address each.
bool makeDirectory(const std::string& path, int n);

}  // namespace ledgerly
