#pragma once
// Where the program's examples and README are: beside its sources when it runs from its build
// tree, else where its package installs them.
#include <filesystem>
#include <string>

namespace norvgpssim {

struct DocPaths {
  std::string examples;  // the folder of example scenarios, with a trailing '/'
  std::string readme;
};

// The paths for a program at Executable: the source tree's when Executable is in BuildBinDir,
// else those under InstalledDocDir.
DocPaths DocsFor(const std::filesystem::path& Executable, const std::filesystem::path& BuildBinDir,
                 const std::filesystem::path& SourceDir,
                 const std::filesystem::path& InstalledDocDir);

// The paths for this program, from where it runs and what the build configured.
DocPaths ProgramDocs();

}  // namespace norvgpssim
