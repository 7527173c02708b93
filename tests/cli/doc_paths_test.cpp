// Where the help says the examples and README are: the source tree's for the program of the
// build tree, the package's for any other.
#include <gtest/gtest.h>

#include "cli/DocPaths.h"

namespace norvgpssim {
namespace {

TEST(DocPaths, TheBuildTreesProgramNamesTheSourcesAndAnyOtherTheInstalledDocuments) {
  const struct {
    const char* executable;
    DocPaths expected;
  } cases[] = {
      {"/src/build/bin/norvgpssim", {"/src/examples/", "/src/README.md"}},
      {"/src/build/bin/./norvgpssim", {"/src/examples/", "/src/README.md"}},
      {"/usr/bin/norvgpssim", {"/usr/share/doc/norvgpssim/examples/", "/usr/share/doc/norvgpssim/README.md"}},
      {"/src/build/apps/norvgpssim/as-installed/norvgpssim",
       {"/usr/share/doc/norvgpssim/examples/", "/usr/share/doc/norvgpssim/README.md"}},
      {"/src/build/bin/sub/norvgpssim", {"/usr/share/doc/norvgpssim/examples/", "/usr/share/doc/norvgpssim/README.md"}},
      {"", {"/usr/share/doc/norvgpssim/examples/", "/usr/share/doc/norvgpssim/README.md"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    const DocPaths got = DocsFor(c.executable, "/src/build/bin", "/src", "/usr/share/doc/norvgpssim");
    EXPECT_EQ(got.examples, c.expected.examples);
    EXPECT_EQ(got.readme, c.expected.readme);
  }
}

}  // namespace
}  // namespace norvgpssim
