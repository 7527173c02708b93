#include "process/Signals.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "norv/posix/SystemCalls.h"

namespace norvgpssim {

namespace {

using norv::posix::SystemCalls;

volatile std::sig_atomic_t gStopSignal = 0;
int gWakePipe[2] = {-1, -1};

extern "C" void OnStopSignal(int sig) {
  const int savedErrno = errno;
  gStopSignal = sig;
  const char byte = 1;
  // The pipe is non-blocking; the table is constant-initialised, so reading it here is safe.
  [[maybe_unused]] const ssize_t n = SystemCalls().Write(gWakePipe[1], &byte, 1);
  errno = savedErrno;
}

// Installs handler for the signal number, keeping the previous action in old (when given).
void Handle(int number, void (*handler)(int), struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR and the loop looks again
  SystemCalls().SigAction(number, &action, old);
}

}  // namespace

void IgnoreFileSizeSignal() { Handle(SIGXFSZ, SIG_IGN, nullptr); }

StopSignals::StopSignals() {
  if (SystemCalls().Pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot create the signal pipe");
  FWakeRead = norv::posix::TDescriptor(gWakePipe[0]);
  FWakeWrite = norv::posix::TDescriptor(gWakePipe[1]);
  gStopSignal = 0;
  Handle(SIGINT, OnStopSignal, &FOldInt);
  Handle(SIGTERM, OnStopSignal, &FOldTerm);
  Handle(SIGHUP, OnStopSignal, &FOldHup);  // the terminal closed: stop as cleanly as on SIGTERM
  Handle(SIGPIPE, SIG_IGN, &FOldPipe);
}

StopSignals::~StopSignals() {
  SystemCalls().SigAction(SIGINT, &FOldInt, nullptr);
  SystemCalls().SigAction(SIGTERM, &FOldTerm, nullptr);
  SystemCalls().SigAction(SIGHUP, &FOldHup, nullptr);
  SystemCalls().SigAction(SIGPIPE, &FOldPipe, nullptr);
  gWakePipe[0] = gWakePipe[1] = -1;
}  // the pipe closes with its members, once no handler can write to it

bool StopSignals::Requested() const { return gStopSignal != 0; }
int StopSignals::WakeFd() const { return gWakePipe[0]; }
int StopSignals::Signal() const { return gStopSignal; }

}  // namespace norvgpssim
