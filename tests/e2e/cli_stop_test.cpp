// norvgpssim ends promptly on SIGTERM and SIGINT while stdout's reader (or a serial line's) takes
// nothing and a write would wait for ever, or for its line time. (The pseudo-terminal and TCP outputs never wait in a write; the hostile
// TCP clients test stops the program with clients that do not read.)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

#include "support/CliProcess.h"
#include "support/Pseudoterminal.h"
#include "support/TempDir.h"

namespace norv {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// What the program's output is connected to: a reader that is there and never reads.
struct StalledReader {
  int stdoutFd = -1;                 // the program's stdout (-1: /dev/null)
  std::vector<std::string> args;     // the options that name the output, when not stdout
  std::vector<int> held;             // descriptors the test keeps open and never reads
  std::unique_ptr<test::Pseudoterminal> pty;
  ~StalledReader() {
    for (int fd : held) ::close(fd);
  }
};

void PipeNobodyReads(StalledReader& r, const test::TempDir&) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  r.held = {fds[0], fds[1]};
  r.stdoutFd = fds[1];
}

void FifoNobodyReads(StalledReader& r, const test::TempDir& dir) {
  const std::string path = (dir.Path() / "fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_GE(writer, 0);
  r.held = {reader, writer};
  r.stdoutFd = writer;
}

void TerminalNobodyReads(StalledReader& r, const test::TempDir&) {
  r.pty = std::make_unique<test::Pseudoterminal>();
  r.stdoutFd = r.pty->Slave();
}

void SerialLineNobodyReads(StalledReader& r, const test::TempDir&) {
  r.pty = std::make_unique<test::Pseudoterminal>();
  r.args = {"--port", r.pty->Path(), "--baud", "4800"};
}

TEST(CliStop, ASignalEndsTheRunPromptlyWhateverTheOutputIsDoing) {
  const struct {
    const char* output;
    void (*connect)(StalledReader&, const test::TempDir&);
    int signal;
  } cases[] = {
      {"a pipe nobody reads", PipeNobodyReads, SIGTERM},
      {"a FIFO whose reader never reads", FifoNobodyReads, SIGINT},
      {"a terminal nobody reads", TerminalNobodyReads, SIGTERM},
      {"a serial line nobody reads", SerialLineNobodyReads, SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const test::TempDir dir("cli-stop");
    StalledReader reader;
    c.connect(reader, dir);
    std::vector<std::string> argv{test::kCliBinary, "--deterministic", "--no-status"};
    argv.insert(argv.end(), reader.args.begin(), reader.args.end());
    test::TChildProcess cli;
    ASSERT_TRUE(cli.Start(argv, reader.stdoutFd, dir.Path() / "err"));
    std::this_thread::sleep_for(700ms);  // unpaced: the output is full long before
    ASSERT_TRUE(cli.Running()) << test::ReadWholeFile(dir.Path() / "err");
    const auto sent = SteadyClock::now();
    cli.Signal(c.signal);
    const std::optional<int> code = cli.Wait(5s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - sent);
    EXPECT_EQ(code, 0) << test::ReadWholeFile(dir.Path() / "err");
    // About 100 ms is the aim; the margin is for a loaded machine.
    EXPECT_LT(took, 500ms);
    std::cout << c.output << ": ended " << took.count() << " ms after the signal\n";
  }
}

}  // namespace
}  // namespace norv
