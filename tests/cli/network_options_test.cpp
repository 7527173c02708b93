// HOST[:PORT] of --udp and --tcp-connect, the datagrams an epoch is cut into, the reconnection
// back-off, and the options that refuse what they cannot use.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cli/ParseArgs.h"
#include "outputs/BackOff.h"
#include "outputs/Datagrams.h"
#include "cli/HostPort.h"

namespace norvgpssim {
namespace {

using namespace std::chrono_literals;

// A nullptr host marks a text that must be refused. A defaultPort of nullopt means there is no
// default, so a bare host without a port is refused.
TEST(HostPortText, ParsesHostsAddressesAndPorts) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> defaultPort;
    const char* host;  // nullptr: refused
    std::uint16_t port;
  };
  // A bracketed host loses its brackets and keeps the port after them. An unbracketed text with
  // several colons is taken whole as the host, with the default port. Ports 0 and 65536 lie
  // outside 1 to 65535 and are refused, as is an unclosed bracket or a port not set off by a
  // colon.
  const Case cases[] = {
      {"10.0.0.5:2000", 10110, "10.0.0.5", 2000},
      {"boat", 10110, "boat", 10110},
      {"[::1]:5000", 10110, "::1", 5000},
      {"[ff02::1]", 10110, "ff02::1", 10110},
      {"ff02::1", 10110, "ff02::1", 10110},
      {"host", std::nullopt, nullptr, 0},  // a peer needs its port
      {":5000", 10110, nullptr, 0},
      {"host:0", 10110, nullptr, 0},
      {"host:65536", 10110, nullptr, 0},
      {"[::1", 10110, nullptr, 0},
      {"[::1]5000", 10110, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.host == nullptr) {
      EXPECT_THROW(ParseHostPort("--udp", c.text, c.defaultPort), std::invalid_argument);
      continue;
    }
    const HostPort got = ParseHostPort("--udp", c.text, c.defaultPort);
    EXPECT_EQ(got.host, c.host);
    EXPECT_EQ(got.port, c.port);
  }
  // Only a host with a colon gets brackets, the same form the cases above parse back.
  EXPECT_EQ(HostPortText({"::1", 7}), "[::1]:7");
  EXPECT_EQ(HostPortText({"boat", 7}), "boat:7");
}

TEST(Datagrams, HoldWholeSentencesWithinTheLimit) {
  // a is 11 bytes, b is 10 and big is 32, which the limits below are measured against.
  const std::string a = "$GPAAA*00\r\n", b = "$GPBB*00\r\n", big = std::string(30, 'x') + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    DatagramMode mode;
    std::size_t max;
    std::vector<std::string> datagrams;
    std::size_t leftOut;
  };
  // With max 21, a+b fills a datagram exactly and the second a starts a new one. With max 25,
  // big's 32 bytes can never fit, so it is skipped and counted, while a+b (21) still share one
  // datagram.
  const Case cases[] = {
      {"an epoch that fits is one datagram", a + b + a, DatagramMode::Epoch, 100, {a + b + a}, 0},
      {"split where the next sentence would not fit", a + b + a, DatagramMode::Epoch,
       a.size() + b.size(), {a + b, a}, 0},
      {"exactly full", a + a, DatagramMode::Epoch, 2 * a.size(), {a + a}, 0},
      {"one sentence a datagram", a + b, DatagramMode::Sentence, 100, {a, b}, 0},
      {"a sentence longer than a datagram is left out", a + big + b, DatagramMode::Epoch, 25,
       {a + b}, big.size()},
      {"a last sentence without its line end", a + "$GPX*00", DatagramMode::Sentence, 100,
       {a, "$GPX*00"}, 0},
      {"nothing", "", DatagramMode::Epoch, 100, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per case, because PackDatagrams reports the skipped bytes through this pointer.
    std::size_t leftOut = 0;
    EXPECT_EQ(PackDatagrams(c.text, c.mode, c.max, &leftOut), c.datagrams);
    EXPECT_EQ(leftOut, c.leftOut);
  }
}

TEST(BackOff, DoublesUpToItsCapAndStartsAgainAfterASuccess) {
  BackOff wait(500ms, 30s);
  // The wait doubles from 500 ms: 16000 would double to 32000, which is capped at 30000 and stays
  // there.
  for (const auto expected : {500ms, 1000ms, 2000ms, 4000ms, 8000ms, 16000ms, 30000ms, 30000ms})
    EXPECT_EQ(wait.Next(), expected);
  wait.Reset();
  EXPECT_EQ(wait.Next(), 500ms);
}

// A --udp without a port takes 10110, but --tcp-connect needs its port.
TEST(NetworkClientOptions, AreParsedOrRefusedAsUsageErrors) {
  const CommandLine udp = ParseArgs({"--udp", "239.1.2.3", "--udp", "[::1]:9", "--udp-ttl", "4",
                                     "--udp-datagram", "sentence", "--tcp-connect", "h:7"});
  ASSERT_EQ(udp.command, Command::Run);
  ASSERT_EQ(udp.run.udp.size(), 2u);
  EXPECT_EQ(udp.run.udp[0].port, 10110);
  EXPECT_EQ(udp.run.udp[1].host, "::1");
  EXPECT_EQ(udp.run.udpHops, 4);
  EXPECT_TRUE(udp.run.udpSentenceDatagrams);
  ASSERT_EQ(udp.run.tcpConnect.size(), 1u);
  EXPECT_FALSE(udp.run.toStdout) << "a network output replaces stdout";

  // Each entry should end in Command::Exit with code 64 and a message. A TTL needs --udp and must
  // not be 0, and 99999 is above the largest port.
  const std::vector<std::vector<std::string>> refused = {
      {"--udp-ttl", "2"},  // without --udp
      {"--udp", "h", "--udp-ttl", "0"},
      {"--udp", "h", "--udp-datagram", "packet"},
      {"--udp", "h:99999"},
      {"--tcp-connect", "h"},
  };
  for (const auto& args : refused) {
    // The last argument is the one that makes each case fail, so it names the case.
    SCOPED_TRACE(args.back());
    std::string err;
    const CommandLine c = ParseArgs(args, &err);
    EXPECT_EQ(c.command, Command::Exit);
    EXPECT_EQ(c.exitCode, 64);
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace norvgpssim
