#pragma once
// Warnings about a satellites file that the library's loader would accept without a word.
#include <filesystem>
#include <string>
#include <vector>

namespace norv::engine {

// One line per problem, "<file>:<line>: [<section>] <key>: <what>": an unknown key, a number
// that is not a whole number or is beyond 32 bits (the loader reads either as 0; for Active, off)
// or an unknown Type (read as GPS).
std::vector<std::string> CheckSatelliteFile(const std::filesystem::path& file);

}  // namespace norv::engine
