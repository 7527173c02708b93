// norvgpssim --udp: unicast, broadcast, multicast and IPv6 datagrams received on the loopback
// interface carry the epochs' text whole, in datagrams of whole sentences within 1472 bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include "e2e/NmeaText.h"
#include "support/CliProcess.h"

namespace norv {
namespace {

using namespace std::chrono_literals;

constexpr const char* kGroup = "239.255.43.21";

// A UDP socket bound to a free port of the wildcard address of a family.
class Receiver {
 public:
  explicit Receiver(int family) : FFd(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_storage any{};
    any.ss_family = static_cast<sa_family_t>(family);
    socklen_t size = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::bind(FFd, reinterpret_cast<sockaddr*>(&any), size) != 0 ||
        ::getsockname(FFd, reinterpret_cast<sockaddr*>(&any), &size) != 0)
      return;
    FPort = ntohs(reinterpret_cast<sockaddr_in&>(any).sin_port);  // same place in both
  }
  ~Receiver() { ::close(FFd); }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  int Port() const { return FPort; }
  // Joins a group on the loopback interface; false where the system will not.
  bool JoinOnLoopback(const char* group) const {
    ip_mreqn join{};
    ::inet_pton(AF_INET, group, &join.imr_multiaddr);
    join.imr_address.s_addr = htonl(INADDR_LOOPBACK);
    return ::setsockopt(FFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) == 0;
  }
  // Every datagram that arrives until none has for Quiet.
  std::vector<std::string> Receive(std::chrono::milliseconds quiet) const {
    std::vector<std::string> got;
    for (;;) {
      pollfd p{FFd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return got;
      char buf[65536];
      const ssize_t n = ::recv(FFd, buf, sizeof buf, 0);
      if (n < 0) return got;
      got.emplace_back(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  int FFd;
  int FPort = 0;
};

std::string Joined(const std::vector<std::string>& datagrams) {
  std::string all;
  for (const auto& d : datagrams) all += d;
  return all;
}

TEST(CliUdp, EachKindOfDestinationReceivesTheEpochsWholeInBoundedDatagrams) {
  // The classic set's epoch is longer than a datagram, so the split is exercised.
  const test::CliResult reference =
      test::RunCli({"--deterministic", "--count", "3", "--profile", "classic"});
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  ASSERT_GT(reference.out.size() / 3, 1472u) << "an epoch should need two datagrams";
  struct Case {
    const char* name;
    int family;
    std::string host;  // the port is the receiver's
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {"unicast", AF_INET, "127.0.0.1", {}},
      {"broadcast", AF_INET, "127.255.255.255", {}},
      {"multicast", AF_INET, kGroup, {"--udp-interface", "127.0.0.1", "--udp-ttl", "1"}},
      {"IPv6", AF_INET6, "[::1]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Receiver receiver(c.family);
    ASSERT_GT(receiver.Port(), 0);
    if (c.host == kGroup) {
      ASSERT_TRUE(receiver.JoinOnLoopback(kGroup)) << std::strerror(errno);
    }
    std::vector<std::string> args{"--deterministic", "--count", "3", "--profile", "classic",
                                  "--no-status", "--udp",
                                  c.host + ":" + std::to_string(receiver.Port())};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::CliResult run = test::RunCli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "stdout is not an output beside --udp";
    const std::vector<std::string> datagrams = receiver.Receive(500ms);
    EXPECT_EQ(Joined(datagrams), reference.out);
    for (const std::string& d : datagrams) {
      EXPECT_LE(d.size(), 1472u);
      EXPECT_EQ(d.front(), '$') << d;
      EXPECT_EQ(d.substr(d.size() - 2), "\r\n") << d;
    }
    // The fewest datagrams: a sentence goes with the one before it unless that would not fit.
    EXPECT_LE(datagrams.size(), 6u);
  }
}

TEST(CliUdp, SentenceModeSendsOneSentenceADatagram) {
  const Receiver receiver(AF_INET);
  const test::CliResult run =
      test::RunCli({"--deterministic", "--count", "2", "--no-status", "--udp-datagram",
                    "sentence", "--udp", "127.0.0.1:" + std::to_string(receiver.Port())});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> datagrams = receiver.Receive(500ms);
  ASSERT_GT(datagrams.size(), 20u);
  for (const std::string& d : datagrams) {
    const auto sentences = test::SplitSentences(d);
    ASSERT_EQ(sentences.size(), 1u) << d;
    EXPECT_TRUE(test::ChecksumValid(sentences[0])) << d;
  }
}

// Options the destinations cannot use, and sends the network refuses, are said once each.
TEST(CliUdp, WhatCannotBeUsedOrSentIsSaidOnce) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--udp", "127.0.0.1:9", "--udp-interface", "nosuch0"}, "apply to multicast groups only"},
      {{"--udp", "127.0.0.1:9", "--udp-ttl", "3"}, "apply to multicast groups only"},
      {{"--udp", "[ff02::1]:15005", "--udp-interface", "lo"}, "datagrams are dropped: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"--deterministic", "--count", "5", "--no-status"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult run = test::RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto at = run.err.find(c.says);
    EXPECT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.says, at + 1), std::string::npos) << run.err;
  }
  // A unicast destination without those options says nothing of them.
  const test::CliResult plain =
      test::RunCli({"--deterministic", "--count", "1", "--no-status", "--udp", "127.0.0.1:9"});
  EXPECT_EQ(plain.err.find("multicast"), std::string::npos) << plain.err;
}

}  // namespace
}  // namespace norv
