// norvgpssim --tcp-connect: it connects to a listening program, connects again after the
// program went away and came back, and keeps its epochs on time whatever the peer does.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "e2e/NmeaText.h"
#include "support/CliProcess.h"
#include "support/LoopbackPorts.h"

namespace norv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A listening socket on a port of the loopback interface.
class Listener {
 public:
  explicit Listener(int port) : FFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int on = 1;
    ::setsockopt(FFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in addr = test::LoopbackAddress(port);
    FListening = ::bind(FFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
                 ::listen(FFd, 4) == 0;
  }
  ~Listener() { ::close(FFd); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool Listening() const { return FListening; }
  // The next connection within Time, or -1.
  int Accept(std::chrono::milliseconds time) const {
    pollfd p{FFd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(time.count())) <= 0) return -1;
    return ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
  }

 private:
  int FFd;
  bool FListening = false;
};

// What arrives on fd for Time (or until the peer closes).
std::string ReadFor(int fd, std::chrono::milliseconds time) {
  std::string got;
  for (const auto end = Clock::now() + time; Clock::now() < end;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

// Whole, valid sentences from an epoch's first one: a connection starts on an epoch's boundary.
void ExpectWholeEpochs(const std::string& text) {
  const auto sentences = test::SplitSentences(text.substr(0, text.rfind("\r\n") + 2));
  ASSERT_GT(sentences.size(), 10u) << text;
  EXPECT_EQ(test::SentenceKind(sentences.front()), "ZDA");
  for (const auto& s : sentences) EXPECT_TRUE(test::ChecksumValid(s)) << s;
}

TEST(CliTcpClient, ConnectsAgainToAListenerThatStoppedAndStartedAgain) {
  const int port = test::FreeLoopbackPort();
  ASSERT_GT(port, 0);
  auto listener = std::make_unique<Listener>(port);
  ASSERT_TRUE(listener->Listening());
  const auto start = Clock::now();
  test::CliProcess sim({"--rate", "10", "--count", "50", "--profile", "classic", "--no-status",
                        "--tcp-connect", "127.0.0.1:" + std::to_string(port)});
  int peer = listener->Accept(3s);
  ASSERT_GE(peer, 0) << sim.Stderr();
  ExpectWholeEpochs(ReadFor(peer, 1s));
  // The listening program stops: its connection and its port close, and connecting is refused.
  ::close(peer);
  listener.reset();
  std::this_thread::sleep_for(1s);
  listener = std::make_unique<Listener>(port);
  ASSERT_TRUE(listener->Listening());
  // Refused 0.5 s after the drop; the next try, 1 s later, finds the listener back.
  peer = listener->Accept(4s);
  ASSERT_GE(peer, 0) << "no second connection; " << sim.Stderr();
  ExpectWholeEpochs(ReadFor(peer, 500ms));
  ::close(peer);
  ASSERT_EQ(sim.Wait(10s), 0) << sim.Stderr();
  // 50 epochs at 10 a second, from the next whole second: no epoch waited for the peer.
  EXPECT_LT(Clock::now() - start, 7s);
}

TEST(CliTcpClient, APeerThatNeverReadsDelaysNoEpoch) {
  const int port = test::FreeLoopbackPort();
  const Listener listener(port);  // the kernel accepts; nobody reads
  ASSERT_TRUE(listener.Listening());
  const auto start = Clock::now();
  // 3,000 epochs of every sentence kind in 0.3 s: megabytes, far more than the socket's buffers
  // and the output's own bound take.
  const test::CliResult run =
      test::RunCli({"--rate", "100", "--time-scale", "100", "--count", "3000", "--commands",
                    "ALL", "--no-status", "--tcp-connect", "127.0.0.1:" + std::to_string(port)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_LT(Clock::now() - start, 4s);  // 0.3 s of epochs, up to 1 s to the first
}

// A stall of a whole run holds about a megabyte, four times the peer's backlog bound: it still
// arrives whole, and the program says how much each output took.
TEST(CliTcpClient, AStallsBacklogArrivesWholeAtAReadingPeer) {
  const int port = test::FreeLoopbackPort();
  const Listener listener(port);
  ASSERT_TRUE(listener.Listening());
  test::CliProcess sim({"--deterministic", "--count", "1000", "--fault", "stall", "--no-status",
                        "--tcp-connect", "127.0.0.1:" + std::to_string(port)});
  const int peer = listener.Accept(3s);
  ASSERT_GE(peer, 0) << sim.Stderr();
  const std::string got = ReadFor(peer, 8s);  // until the program ends and closes
  ::close(peer);
  ASSERT_EQ(sim.Wait(10s), 0) << sim.Stderr();
  EXPECT_GT(got.size(), 256u * 1024);
  EXPECT_EQ(got.substr(got.size() - 2), "\r\n");
  const std::string n = std::to_string(got.size());
  EXPECT_NE(sim.Stderr().find("tcp-connect took " + n + " of the " + n + " bytes"),
            std::string::npos)
      << sim.Stderr();
}

// A listener that accepts and closes at once is connected to less and less often; and failing
// to reach the peer is said once, with the error.
TEST(CliTcpClient, APeerThatClosesAtOnceMakesTheBackOffGrow) {
  const int port = test::FreeLoopbackPort();
  const Listener listener(port);
  ASSERT_TRUE(listener.Listening());
  test::CliProcess sim({"--rate", "10", "--duration", "9", "--no-status", "--tcp-connect",
                        "127.0.0.1:" + std::to_string(port)});
  int connections = 0;
  for (const auto end = Clock::now() + 8s; Clock::now() < end;) {
    const int peer = listener.Accept(100ms);
    if (peer < 0) continue;
    ::close(peer);
    ++connections;
  }
  ASSERT_EQ(sim.Wait(10s), 0) << sim.Stderr();
  // 0.5 + 1 + 2 + 4 s: five at most in 8 s; a back-off reset on connect makes some sixteen.
  EXPECT_GE(connections, 2);
  EXPECT_LE(connections, 6);
  const std::string err = sim.Stderr();
  const auto first = err.find("TCP client to 127.0.0.1:" + std::to_string(port) + ": ");
  EXPECT_NE(first, std::string::npos) << err;
  const std::string said = "epochs are dropped until it connects";
  EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << "said more than once: "
                                                                  << err;
}

}  // namespace
}  // namespace norv
