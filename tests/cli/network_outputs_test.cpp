// The UDP and TCP client outputs in the process: what they do when the network or the peer
// will not take the epochs.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "cli/ExitCodes.h"
#include "norv/posix/SystemCalls.h"
#include "outputs/TcpClientOutput.h"
#include "outputs/UdpOutput.h"
#include "support/LoopbackPorts.h"

namespace norvgpssim {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Sentences of about an epoch's size.
std::string Epoch() {
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "$GPGSV,3,1,12,01,02,003,04,05,06,007,08,09,10,011,12*00\r\n";
  return text;
}

// Waits for the output's descriptors once, as the run's loop does between epochs.
void ServeOnce(Output& out) {
  std::vector<pollfd> fds;
  out.AddPollFds(fds);
  if (::poll(fds.data(), fds.size(), 1000) > 0) out.HandlePoll(fds);
}

TEST(UdpOutput, CountsWhatTheNetworkRefusesAndNeverFails) {
  const norv::posix::TSystemCalls saved = norv::posix::SystemCalls();
  UdpOutput udp({"127.0.0.1", 9}, {});
  norv::posix::SystemCalls().SendTo = [](int, const void*, std::size_t, int, const sockaddr*,
                                         socklen_t) -> ssize_t { return errno = ENOBUFS, -1; };
  EXPECT_NO_THROW(udp.WriteEpoch(Epoch()));
  norv::posix::SystemCalls() = saved;
  EXPECT_EQ(udp.BytesDropped(), Epoch().size());
  EXPECT_EQ(udp.BytesSent(), 0u);
  udp.WriteEpoch(Epoch());
  EXPECT_EQ(udp.BytesSent(), Epoch().size());
}

// A peer that accepts (the kernel does, for its listening socket) and never reads: no write
// waits for it, and once its backlog passes the bound it is dropped and connected again.
TEST(TcpClientOutput, APeerThatNeverReadsIsDroppedWithoutDelayingAnEpoch) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in addr = norv::test::LoopbackAddress(0);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 8), 0);
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &size);

  TcpClientOutput out({"127.0.0.1", ntohs(bound.sin_port)});
  ServeOnce(out);  // the connection completes
  EXPECT_EQ(out.Clients(), 1);
  auto slowest = Clock::duration::zero();
  for (int i = 0; i < 20000 && out.BytesDropped() == 0; ++i) {
    const auto start = Clock::now();
    out.WriteEpoch(Epoch());
    slowest = std::max(slowest, Clock::now() - start);
  }
  EXPECT_GT(out.BytesDropped(), 0u) << "the backlog was never bounded";
  EXPECT_EQ(out.Clients(), 0);
  EXPECT_LT(slowest, 50ms);
  ::close(listener);
}

// Between epochs too: the back-off's end wakes the run's wait, and the output connects without
// an epoch to send.
TEST(TcpClientOutput, TriesAgainWhenTheBackOffEndsWithoutWaitingForAnEpoch) {
  const int port = norv::test::FreeLoopbackPort();
  TcpClientOutput out({"127.0.0.1", static_cast<std::uint16_t>(port)});
  ServeOnce(out);  // refused
  ASSERT_EQ(out.Clients(), 0);
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in addr = norv::test::LoopbackAddress(port);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 8), 0);
  for (int i = 0; i < 5 && out.Clients() == 0; ++i) ServeOnce(out);
  EXPECT_EQ(out.Clients(), 1);
  ::close(listener);
}

// Failing is said once, with the error, and working again once.
TEST(UdpOutput, SaysOnceThatItFailsAndOnceThatItWorksAgain) {
  const norv::posix::TSystemCalls saved = norv::posix::SystemCalls();
  UdpOutput udp({"127.0.0.1", 9, "127.0.0.1:9"}, {});
  norv::posix::SystemCalls().SendTo = [](int, const void*, std::size_t, int, const sockaddr*,
                                         socklen_t) -> ssize_t { return errno = ENETUNREACH, -1; };
  udp.WriteEpoch(Epoch());
  udp.WriteEpoch(Epoch());
  const std::vector<std::string> failing = udp.TakeNotices();
  norv::posix::SystemCalls() = saved;
  ASSERT_EQ(failing.size(), 1u);
  EXPECT_NE(failing[0].find("127.0.0.1:9"), std::string::npos) << failing[0];
  EXPECT_NE(failing[0].find(ErrnoText(ENETUNREACH)), std::string::npos) << failing[0];
  udp.WriteEpoch(Epoch());
  udp.WriteEpoch(Epoch());
  EXPECT_EQ(udp.TakeNotices().size(), 1u);
  EXPECT_TRUE(udp.TakeNotices().empty());
}

// A connection attempt that nobody answers is given up after a few seconds, and said.
TEST(TcpClientOutput, AConnectNobodyAnswersTimesOut) {
  const norv::posix::TSystemCalls saved = norv::posix::SystemCalls();
  norv::posix::SystemCalls().Connect = [](int, const sockaddr*, socklen_t) {
    return errno = EINPROGRESS, -1;  // as a SYN that gets no answer leaves it
  };
  TcpClientOutput out({"127.0.0.1", 9, "127.0.0.1:9"});
  norv::posix::SystemCalls() = saved;
  out.WriteEpoch(Epoch());
  EXPECT_TRUE(out.TakeNotices().empty()) << "still connecting";
  std::this_thread::sleep_for(3100ms);
  out.WriteEpoch(Epoch());
  const std::vector<std::string> said = out.TakeNotices();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(ErrnoText(ETIMEDOUT)), std::string::npos) << said[0];
}

}  // namespace
}  // namespace norvgpssim
