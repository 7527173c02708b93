#include "outputs/StdoutOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/ExitCodes.h"
#include "norv/posix/SystemCalls.h"
#include "norv/posix/WriteAll.h"

namespace norvgpssim {

namespace {

using norv::posix::SystemCalls;

constexpr const char* kStdoutPath = "/proc/self/fd/1";

// A pipe, FIFO or terminal on stdout, opened again as a description of our own: it can be
// non-blocking without changing the one stdout shares with the shell and the other programs of a
// pipeline. A write then never blocks, and the wait for room watches the wake-up descriptor too.
// Elsewhere (a file, a socket, no /proc) stdout itself is written.
norv::posix::TDescriptor ReopenNonBlocking() {
  struct stat st {};
  if (SystemCalls().Stat(kStdoutPath, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)))
    return {};
  return norv::posix::TDescriptor(
      SystemCalls().Open(kStdoutPath, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
}

}  // namespace

StdoutOutput::StdoutOutput(int wakeFd)
    : FOwn(ReopenNonBlocking()), FFd(FOwn.IsOpen() ? FOwn.Get() : STDOUT_FILENO), FWakeFd(wakeFd) {}

void StdoutOutput::WriteEpoch(const std::string& text) {
  if (FClosed) return;
  // No deadline: the reader sets the pace.
  const norv::posix::TWriteResult result = norv::posix::WriteAll(
      FFd, text.data(), text.size(), norv::posix::Clock::time_point::max(), FWakeFd);
  FBytesSent += result.written;
  if (result.error == EPIPE)
    FClosed = true;
  else if (result.error != 0 && result.error != ECANCELED)  // ECANCELED: the run is stopping
    throw CliError(kExitOutput, "stdout: write failed: " + ErrnoText(result.error));
}

}  // namespace norvgpssim
