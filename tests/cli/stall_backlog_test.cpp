// The program writes what a stall held back when its run ends, by its count or by a signal, and
// says so on stderr.
#include <signal.h>

#include <gtest/gtest.h>

#include <thread>

#include "support/CliProcess.h"

namespace norvgpssim {
namespace {

using namespace std::chrono_literals;

// The built-in scenario's first epochs, as a run without a fault writes them.
std::string Unfaulted(const std::string& count) {
  const norv::test::CliResult r =
      norv::test::RunCli({"--deterministic", "--count", count, "--no-status"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

TEST(CliStall, TheHeldBytesAreWrittenWhenTheRunEnds) {
  const struct {
    std::vector<std::string> args;
    bool signalled;  // SIGTERM while stalled (paced at 10 epochs a second)
  } cases[] = {
      {{"--fault", "stall", "--deterministic", "--count", "6"}, false},
      {{"--fault", "stall", "--rate", "10"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    std::vector<std::string> args = c.args;
    args.push_back("--no-status");
    norv::test::CliProcess run(args);
    ASSERT_TRUE(run.Started());
    if (c.signalled) {
      std::this_thread::sleep_for(1500ms);
      EXPECT_EQ(run.Stdout(), "") << "written while stalled";
      run.Signal(SIGTERM);
    }
    EXPECT_EQ(run.Wait(10s), 0) << run.Stderr();
    const std::string out = run.Stdout();
    EXPECT_NE(run.Stderr().find("writing the " + std::to_string(out.size()) +
                                " bytes a stall held back"),
              std::string::npos)
        << run.Stderr();
    if (c.signalled) {
      EXPECT_GE(out.size(), 4 * Unfaulted("1").size());  // at least four epochs
      EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    } else {
      EXPECT_EQ(out, Unfaulted("6"));
    }
  }
}

}  // namespace
}  // namespace norvgpssim
