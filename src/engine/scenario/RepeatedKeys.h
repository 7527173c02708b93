#pragma once
// Warnings about keys a library file gives twice in one section: its loader takes the later value
// without a word, which may not be what was meant.
#include <filesystem>
#include <string>
#include <vector>

namespace norv::engine {

// One line per repeat, "<file>:<line>: [<section>] <key>: given again (first at line N)". A text
// the INI reader refuses gives none here: the loader reports it.
std::vector<std::string> RepeatedKeys(const std::filesystem::path& file);

}  // namespace norv::engine
