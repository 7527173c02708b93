// The command line's faults and seed: read, and a bad one refused as a usage error.
#include <gtest/gtest.h>

#include "cli/ExitCodes.h"
#include "cli/Options.h"
#include "cli/ParseArgs.h"

namespace norvgpssim {
namespace {

TEST(FaultOptions, AreReadAndBadOnesAreUsageErrors) {
  const CommandLine good =
      ParseArgs({"--fault", "checksum:0.01", "--fault", "drop:GSV", "--seed", "3"});
  ASSERT_EQ(good.command, Command::Run);
  ASSERT_EQ(good.run.faults.size(), 2u);
  EXPECT_EQ(good.run.faults[1], "drop:GSV");
  EXPECT_EQ(good.run.seed, 3u);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--fault", "bogus"}, {"--fault", "checksum:0"}, {"--fault", "stall:2"},
           {"--fault", "clock:x"}, {"--seed", "-1"}}) {
    EXPECT_EQ(ParseArgs(args).exitCode, kExitUsage) << args[1];
  }
}

}  // namespace
}  // namespace norvgpssim
