#pragma once
// What a program copying or restoring a table file byte for byte needs to know of it, without
// opening it as a table: where its header ends and how many of its bytes hold records.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledgerly::engine {

class Env;

// How many bytes at the start of a table file tell the length of its whole header.
std::size_t tableProbeLength();

// The length of the whole header of a table file starting with probe (at least
// tableProbeLength() bytes); 0 when probe is shorter.
std::uint32_t tableHeaderLength(std::string_view probe);

// The bytes of a table file that hold data: its header and the records the header counts,
// then the end-of-file mark, at most fileSize. fileSize when the header (all of it is in
// header) is not one of a table, so a damaged file is copied whole for the engine to judge.
std::uint64_t countedTableLength(std::string_view header, std::uint64_t fileSize);

// Tells the engine that the table file open on fd was cut or rewritten by other means than a
// table: no mapping the engine keeps of it may be used again.
void forgetTableFile(Env* env, int fd);

}  // namespace ledgerly::engine
