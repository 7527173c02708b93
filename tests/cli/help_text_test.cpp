// The help's examples as help2man turns them into the man page: each command with a
// description at one column, and where the example scenarios are.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace norvgpssim {
namespace {

constexpr std::size_t kDescriptionColumn = 47;

std::string Help() {
  const char* argv[] = {"norvgpssim", "--help"};
  std::ostringstream out, err;
  ParseCommandLine(2, argv, out, err);
  return out.str();
}

// The lines of the Examples section, up to the first blank line.
std::vector<std::string> ExampleLines(const std::string& help) {
  std::istringstream in(help.substr(help.find("Examples:\n") + 10));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line) && !line.empty();) lines.push_back(line);
  return lines;
}

TEST(HelpText, EachExampleHasItsDescriptionAtOneColumn) {
  const std::vector<std::string> lines = ExampleLines(Help());
  ASSERT_GE(lines.size(), 12u);
  bool described = true;  // the example before has a description
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    if (line.rfind("  norvgpssim", 0) == 0) {
      EXPECT_TRUE(described) << "the example before this one has no description";
      const std::size_t gap = line.find("   ", 2);
      described = gap != std::string::npos;
      if (described) {
        EXPECT_EQ(line.find_first_not_of(' ', gap), kDescriptionColumn);
      }
    } else {
      EXPECT_EQ(line.find_first_not_of(' '), kDescriptionColumn);
      described = true;
    }
  }
  EXPECT_TRUE(described) << "the last example has no description";
}

// Run from the build tree (as these tests are), the help names the source tree's examples.
TEST(HelpText, NamesWhereTheExampleScenariosAre) {
  const std::string help = Help();
  EXPECT_NE(help.find(NORV_SOURCE_DIR "/examples/\n"), std::string::npos) << help;
  EXPECT_NE(help.find(NORV_SOURCE_DIR "/README.md"), std::string::npos) << help;
}

}  // namespace
}  // namespace norvgpssim
