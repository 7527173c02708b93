#pragma once
// The files a scenario names (its own, an events file, the library's files): only a regular file
// is read, since opening a FIFO would block the run before its first epoch.
#include <filesystem>
#include <string>

namespace norv::engine {

// Why File is not read, or "" when it is a regular file: "no such <What> '<file>'", or
// "<What> '<file>' is not a regular file (a FIFO, a device or a folder)".
std::string UnreadableFile(const std::filesystem::path& File, const std::string& What);

// The whole text of File. Raises ERefusal with the reason above, when it is over 16 MiB (before
// reading it), or when it cannot be opened.
std::string ReadFileText(const std::filesystem::path& File, const std::string& What);

}  // namespace norv::engine
