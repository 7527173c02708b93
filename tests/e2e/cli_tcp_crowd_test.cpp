// norvgpssim --tcp and a crowd arriving at once: every client is served from its first whole
// epoch within a second, and the epochs keep their pace meanwhile.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "support/CliProcess.h"
#include "support/LoopbackClient.h"

namespace norv {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int kClients = 1000;

// Room for the crowd's descriptors, here and in the server started afterwards (it inherits it).
bool RaiseDescriptorLimit(rlim_t wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur >= wanted) return true;
  limit.rlim_cur = std::min(wanted, limit.rlim_max);
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= wanted;
}

int ConnectWithoutWaiting(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // EINPROGRESS or done
  return fd;
}

struct Arrival {
  int fd;
  SteadyClock::time_point connected;
  std::string first;  // the first bytes received
  std::chrono::milliseconds after{-1};
};

// Reads each client's first bytes until every one has some or the time is up.
void AwaitFirstBytes(std::vector<Arrival>& crowd, std::chrono::milliseconds limit) {
  const auto end = SteadyClock::now() + limit;
  std::size_t waiting = crowd.size();
  while (waiting > 0 && SteadyClock::now() < end) {
    std::vector<pollfd> fds;
    std::vector<Arrival*> whose;
    for (Arrival& a : crowd)
      if (a.after.count() < 0) {
        fds.push_back({a.fd, POLLIN, 0});
        whose.push_back(&a);
      }
    if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      char buf[64];
      const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);
      Arrival& a = *whose[i];
      a.first = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "<closed>";
      a.after = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - a.connected);
      --waiting;
    }
  }
}

TEST(CliTcpCrowd, AThousandClientsAtOnceAreEachServedWithinASecond) {
  ASSERT_TRUE(RaiseDescriptorLimit(2 * kClients + 100));
  test::CliProcess server({"--tcp", "0", "--max-clients", "1010", "--rate", "10", "--no-status"});
  const std::string serverOn = "TCP server on 127.0.0.1:";
  ASSERT_TRUE(server.WaitForStderr(serverOn)) << server.Stderr();
  const int port = std::stoi(server.StderrValue(serverOn));
  // Once the epochs run: an epoch's first sentence, as a client that was there sees it.
  test::TLoopbackClient probe(port);
  const std::string epoch = probe.ReadUntil("\r\n", 3s);
  ASSERT_EQ(epoch.rfind('$', 0), 0u) << epoch;
  const std::string epochStart = epoch.substr(0, 6);

  std::vector<Arrival> crowd;
  for (int i = 0; i < kClients; ++i) crowd.push_back({ConnectWithoutWaiting(port), SteadyClock::now(), {}});
  AwaitFirstBytes(crowd, 3s);
  std::vector<long> delays;
  int unserved = 0, midEpoch = 0;
  for (const Arrival& a : crowd) {
    ::close(a.fd);
    if (a.after.count() < 0 || a.first == "<closed>") ++unserved;
    else delays.push_back(a.after.count());
    if (!a.first.empty() && a.first.rfind(epochStart, 0) != 0) ++midEpoch;
  }
  std::sort(delays.begin(), delays.end());
  EXPECT_EQ(unserved, 0);
  EXPECT_EQ(midEpoch, 0) << "clients whose first bytes were not an epoch's start";
  ASSERT_FALSE(delays.empty());
  EXPECT_LT(delays.back(), 1000) << "the slowest client's first epoch, ms";
  std::cout << kClients << " clients: first epoch after " << delays[delays.size() / 2]
            << " ms (median), " << delays.back() << " ms (slowest)\n";
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.Stderr().find("falling behind"), std::string::npos) << server.Stderr();
}

}  // namespace
}  // namespace norv
