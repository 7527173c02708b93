#include "outputs/TcpClientOutput.h"

#include <netdb.h>
#include <sys/timerfd.h>

#include <cerrno>
#include <cstring>

#include "cli/ExitCodes.h"
#include "norv/framework/SysUtils.h"
#include "norv/posix/SystemCalls.h"
#include "norv/posix/WriteAll.h"

namespace norvgpssim {

namespace {

using norv::posix::SystemCalls;
using namespace std::chrono_literals;

// A peer that has not taken this much is not reading: it is disconnected rather than held with
// an ever-growing backlog, as the TCP server does with its clients.
constexpr std::size_t kMaxPendingBytes = 256 * 1024;
// What is read (and ignored) from the peer at one wake-up at most.
constexpr std::size_t kReadBytes = 64 * 1024;
constexpr auto kFirstRetry = 500ms;
constexpr auto kLongestRetry = 30s;
// A connection attempt nobody answers is given up after this long, for the next address.
constexpr auto kConnectTimeout = 3s;
// A connection that lived this long worked: its loss starts the back-off again from the first
// step. One that a peer accepts and closes at once keeps it growing.
constexpr auto kWorkingConnection = 5s;

}  // namespace

TcpClientOutput::TcpClientOutput(const HostPort& where)
    : FAddresses(Resolve(where, SOCK_STREAM, AI_ADDRCONFIG, "--tcp-connect")),
      FBackOff(kFirstRetry, kLongestRetry),
      FTyped(norv::Excerpt(where.typed)) {
  FTimer = norv::posix::TDescriptor(
      SystemCalls().TimerFdCreate(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
  if (!FTimer.IsOpen())
    throw CliError(kExitOutput, "tcp-connect: no timer: " + ErrnoText(errno));
  StartConnect();
}

void TcpClientOutput::WriteEpoch(const std::string& text) {
  ConnectIfDue();
  if (FState != State::Connected) {
    FBytesDropped += text.size();
    return;
  }
  if (FPending.size() + text.size() > kMaxPendingBytes) {
    FBytesDropped += FPending.size() + text.size();
    Fail(ENOBUFS);
    return;
  }
  FPending += text;
  if (!Flush()) return Fail(errno);
  // Said once the link carries epochs, not at connect: a peer may accept and close at once.
  ReportWorking("TCP client to " + FTyped + ": connected, sending");
}

bool TcpClientOutput::Room(std::size_t bytes) const {
  return FState == State::Connected && FPending.size() + bytes <= kMaxPendingBytes;
}

void TcpClientOutput::AddPollFds(std::vector<pollfd>& fds) const {
  if (FState != State::Connected) fds.push_back({FTimer.Get(), POLLIN, 0});
  if (FState == State::Connecting) fds.push_back({FSocket.Get(), POLLOUT, 0});
  if (FState == State::Connected) {
    const int events = POLLIN | (FPending.empty() ? 0 : POLLOUT);
    fds.push_back({FSocket.Get(), static_cast<short>(events), 0});
  }
}

void TcpClientOutput::HandlePoll(const std::vector<pollfd>& fds) {
  if (FState != State::Connected && (EventsFor(fds, FTimer.Get()) & POLLIN) != 0) {
    std::uint64_t expirations = 0;
    SystemCalls().Read(FTimer.Get(), &expirations, sizeof expirations);
  }
  const short ev = FState == State::Waiting ? 0 : EventsFor(fds, FSocket.Get());
  if (FState == State::Connecting && ev != 0) {
    FinishConnect();
  } else if (FState == State::Connected && ev != 0) {
    errno = ECONNRESET;
    const bool gone = (ev & (POLLHUP | POLLERR)) != 0 || ((ev & POLLIN) != 0 && !Drain()) ||
                      ((ev & POLLOUT) != 0 && !Flush());
    if (gone) Fail(errno);
  }
  ConnectIfDue();
}

void TcpClientOutput::ConnectIfDue() {
  GiveUpIfLate();
  if (FState == State::Waiting && Clock::now() >= FRetryAt) StartConnect();
}

void TcpClientOutput::GiveUpIfLate() {
  if (FState == State::Connecting && Clock::now() >= FConnectDeadline) Fail(ETIMEDOUT);
}

void TcpClientOutput::StartConnect() {
  const SocketAddress& to = FAddresses[FNextAddress];
  FSocket = norv::posix::TDescriptor(SystemCalls().Socket(
      to.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!FSocket.IsOpen()) return Fail(errno);
  const int result = SystemCalls().Connect(
      FSocket.Get(), reinterpret_cast<const sockaddr*>(&to.address), to.size);
  if (result == 0) {
    Connected();
  } else if (errno == EINPROGRESS || errno == EINTR) {
    FState = State::Connecting;  // completes in the background; poll says when
    FConnectDeadline = Clock::now() + kConnectTimeout;
    ArmTimer(kConnectTimeout);
  } else {
    Fail(errno);
  }
}

void TcpClientOutput::Connected() {
  FState = State::Connected;
  FConnectedAt = Clock::now();
}

void TcpClientOutput::FinishConnect() {
  int error = 0;
  socklen_t size = sizeof error;
  if (SystemCalls().GetSockOpt(FSocket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
    error = errno;
  if (error != 0) return Fail(error);
  Connected();
}

void TcpClientOutput::Fail(int error) {
  if (FState == State::Connected && Clock::now() - FConnectedAt >= kWorkingConnection)
    FBackOff.Reset();
  ReportFailing("TCP client to " + FTyped + ": " + ErrnoText(error) +
                "; epochs are dropped until it connects");
  FSocket.Close();
  FPending.clear();  // a new connection starts with a whole epoch
  FState = State::Waiting;
  const BackOff::Duration wait = FBackOff.Next();
  FRetryAt = Clock::now() + wait;
  ArmTimer(wait);
  FNextAddress = (FNextAddress + 1) % FAddresses.size();
}

void TcpClientOutput::ArmTimer(BackOff::Duration wait) {
  // steady_clock is CLOCK_MONOTONIC: the timer and FRetryAt agree. Should arming fail, the next
  // epoch still retries.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  itimerspec when{};
  when.it_value.tv_sec = seconds.count();
  when.it_value.tv_nsec =
      std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count();
  SystemCalls().TimerFdSetTime(FTimer.Get(), 0, &when, nullptr);
}

bool TcpClientOutput::Flush() {
  // A deadline of now: the rest goes when the socket can take it. SIGPIPE is ignored while the
  // program runs, so a peer that has gone shows as EPIPE or ECONNRESET.
  const norv::posix::TWriteResult result = norv::posix::WriteAll(
      FSocket.Get(), FPending.data(), FPending.size(), norv::posix::Clock::now());
  FBytesSent += result.written;
  FPending.erase(0, result.written);
  return result.error == 0 || result.error == ETIMEDOUT;
}

bool TcpClientOutput::Drain() {
  char discard[4096];
  for (std::size_t budget = kReadBytes; budget > 0;) {
    const ssize_t n = SystemCalls().Recv(FSocket.Get(), discard, sizeof discard, MSG_DONTWAIT);
    if (n > 0) {
      budget -= std::min(budget, static_cast<std::size_t>(n));
      continue;
    }
    // 0: the peer closed its side, which a listening program does when it lets go of us.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
  return true;
}

}  // namespace norvgpssim
