// norvgpssim --version names the program's version, the project's, and the component's.
#include <gtest/gtest.h>

#include <regex>

#include "support/CliProcess.h"

namespace norv {
namespace {

// The VERSION of the top-level project() call, e.g. "2.1".
std::string ProjectVersion() {
  const std::string cmake = test::ReadWholeFile(NORV_SOURCE_DIR "/CMakeLists.txt");
  std::smatch m;
  std::regex_search(cmake, m, std::regex(R"(project\(\w+ VERSION ([0-9.]+))"));
  return m.size() > 1 ? m[1].str() : "";
}

TEST(CliVersion, NamesTheProgramsVersionAndTheComponents) {
  const auto r = test::RunCli({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.out, m, std::regex(R"(norvgpssim ([0-9.]+) \(component (2\.01?)\)\n)")))
      << r.out;
  const std::string program = m[1].str(), project = ProjectVersion();
  ASSERT_FALSE(project.empty());
  EXPECT_TRUE(program == project || program == project + ".0") << program << " vs " << project;
  EXPECT_NE(program, m[2].str()) << "the component's version is not the program's";
}

}  // namespace
}  // namespace norv
