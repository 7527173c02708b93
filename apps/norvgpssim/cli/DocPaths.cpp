/*
 * Decides whether the program runs from its build tree by comparing its own executable's folder
 * with the configured build output folder, then builds the example and README paths under the
 * source tree or the installed documentation folder.
 */
#include "cli/DocPaths.h"

#include <system_error>

namespace norvgpssim {

namespace fs = std::filesystem;

DocPaths DocsFor(const fs::path& Executable, const fs::path& BuildBinDir, const fs::path& SourceDir,
                 const fs::path& InstalledDocDir) {
  // Appending an empty part gives both sides a trailing separator, so "bin" and "bin/" compare
  // equal.
  const auto folder = [](const fs::path& p) { return (p / "").lexically_normal(); };
  const bool inBuildTree = !BuildBinDir.empty() && !Executable.empty() &&
                           folder(Executable.parent_path()) == folder(BuildBinDir);
  const fs::path base = inBuildTree ? SourceDir : InstalledDocDir;
  return {(base / "examples").string() + "/", (base / "README.md").string()};
}

DocPaths ProgramDocs() {
  std::error_code ec;
  // When /proc/self/exe cannot be read, the empty path sends DocsFor to the installed folder.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return DocsFor(ec ? fs::path() : self, NORV_BUILD_BIN_DIR, NORV_SOURCE_DIR, NORV_DOC_DIR);
}

}  // namespace norvgpssim
