// An output whose set-up the system refuses raises CliError with the output exit code and the
// system's reason, and gives back every descriptor it had opened.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "cli/ExitCodes.h"
#include "norv/posix/SystemCalls.h"
#include "outputs/PtyOutput.h"
#include "outputs/TcpOutput.h"
#include "support/TempDir.h"

namespace norvgpssim {
namespace {

using Calls = norv::posix::TSystemCalls;

TEST(OutputSetUp, ARefusedSystemCallRaisesTheOutputErrorWithItsReason) {
  // inject swaps one call in the process-wide table of system calls, and error is the errno it
  // sets, whose strerror text must appear in the message.
  struct Case {
    const char* name;
    void (*inject)(Calls&);
    std::function<std::unique_ptr<Output>()> make;
    int error;
  };
  // The pty has an empty link name, and the listening socket is on loopback at port 0.
  const auto pty = [] { return std::make_unique<PtyOutput>("", false); };
  const auto tcp = [] { return std::make_unique<TcpOutput>("127.0.0.1", 0); };
  const Case cases[] = {
      {"no pseudo-terminal left",
       [](Calls& c) { c.PosixOpenPt = [](int) { return errno = EAGAIN, -1; }; }, pty, EAGAIN},
      {"pseudo-terminal's device refused",
       [](Calls& c) { c.TcSetAttr = [](int, int, const termios*) { return errno = EIO, -1; }; },
       pty, EIO},
      {"no socket left",
       [](Calls& c) { c.Socket = [](int, int, int) { return errno = EMFILE, -1; }; }, tcp, EMFILE},
      {"port taken",
       [](Calls& c) { c.Listen = [](int, int) { return errno = EADDRINUSE, -1; }; }, tcp,
       EADDRINUSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the injection, so that any descriptor the failed set-up leaves open shows up
    // as a higher count afterwards.
    const std::size_t before = norv::test::EntryCount("/proc/self/fd");
    const Calls saved = norv::posix::SystemCalls();
    c.inject(norv::posix::SystemCalls());
    try {
      c.make();
      // Reached only if the constructor returned despite the refused call.
      ADD_FAILURE() << "set up although the system refused";
    } catch (const CliError& e) {
      EXPECT_EQ(e.Code(), kExitOutput);
      EXPECT_NE(std::string(e.what()).find(std::strerror(c.error)), std::string::npos) << e.what();
    }
    // Restored before the count and the next case, so every case fails on its own call only and
    // later tests see the real calls.
    norv::posix::SystemCalls() = saved;
    EXPECT_EQ(norv::test::EntryCount("/proc/self/fd"), before);
  }
}

}  // namespace
}  // namespace norvgpssim
