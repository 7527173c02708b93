// norvgpssim's failures: one line on stderr naming the problem, and the exit code for its kind
// (64 bad command line, 65 bad scenario, 74 unusable output).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CliProcess.h"
#include "support/Pseudoterminal.h"
#include "support/TempDir.h"

namespace norv {
namespace {

using test::RunCli;

// These are the values of EX_USAGE, EX_DATAERR and EX_IOERR from sysexits.h.
constexpr int kUsage = 64, kScenario = 65, kOutput = 74;

// Exactly one line, from the program, holding every expected piece.
void ExpectOneLineError(const test::CliResult& r, int code,
                        const std::vector<std::string>& pieces) {
  // The check covers the exit code, exactly one line on stderr, the prefix, each expected piece,
  // and nothing on stdout.
  EXPECT_EQ(r.exitCode, code) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // rfind starting at position 0 can only match at the start, so this is a starts-with test.
  EXPECT_EQ(r.err.rfind("norvgpssim: ", 0), 0u) << r.err;
  for (const auto& p : pieces) EXPECT_NE(r.err.find(p), std::string::npos) << "'" << p << "' in " << r.err;
  // An empty stdout shows the error was found before any sentence was written.
  EXPECT_TRUE(r.out.empty()) << "no sentences before an error: " << r.out.substr(0, 200);
}

// Each case runs the real program. Some expected pieces name the option the user must add:
// --background needs --port, --bind needs --tcp, and skyplot needs --output.
TEST(CliErrors, BadCommandLinesAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--rate", "0"}, "--rate"},
      {{"--rate", "fast"}, "--rate"},
      {{"--count", "-3"}, "--count"},
      {{"--start-time", "yesterday"}, "yesterday"},
      {{"--start-time", "2024-02-30T00:00:00Z"}, "2024-02-30"},
      {{"--commands", "GGA,XYZ"}, "XYZ"},
      {{"--background"}, "--port"},
      {{"--bind", "0.0.0.0"}, "--tcp"},
      {{"skyplot"}, "--output"},
      {{"skyplot", "-o", "sky.bmp"}, "sky.bmp"},
      {{"skyplot", "-o", "sky.png", "--tracks", "2"}, "--tracks"},  // the built-in sky is fixed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ExpectOneLineError(RunCli(c.args), kUsage, {c.names});
  }
}

// A value is quoted as it was typed, and a huge one is cut short: one short line whatever the
// argument.
TEST(CliErrors, ValuesAreQuotedAsTypedAndCutShort) {
  // A 100000-character value checks that quoting cuts the value short. The length check below
  // keeps the whole of stderr under 300 bytes.
  const std::string big(100000, 'a');
  const struct {
    std::vector<std::string> args;
    int code;
    std::string says;
  } cases[] = {
      {{"--udp", "127.0.0.1:5000:6000"}, kUsage, "--udp '127.0.0.1:5000:6000': not an address"},
      {{"--udp", "::1]"}, kUsage, "--udp '::1]': not an address"},
      {{"--udp", "nosuchhost.invalid"}, kUsage, "--udp 'nosuchhost.invalid': not an address"},
      {{"--udp", "--count", "1"}, kUsage, "--udp needs HOST[:PORT], not the option '--count'"},
      {{"--udp", big}, kUsage, "--udp 'aaaa"},
      {{"--udp", "h:" + big}, kUsage, "the port must be 1 to 65535"},
      {{"--tcp-connect", big + ":5"}, kUsage, "--tcp-connect 'aaaa"},
      {{"--tcp", "0", "--bind", big}, kUsage, "--bind 'aaaa"},
      {{"--port", "/nonexistent/" + big}, kOutput, "/nonexistent/aaaa"},
      {{"--pty", "/nonexistent/" + big}, kOutput, "/nonexistent/aaaa"},
      {{"--udp", "127.0.0.1", "--udp-datagram", big}, kUsage, "--udp-datagram"},
      {{"--" + big}, kUsage, "unknown option '--aaaa"},
      {{big}, kUsage, "unexpected argument 'aaaa"},
      {{"skyplot", "--trakcs", "3"}, kUsage, "did you mean --tracks?"},
      {{"--profile", ""}, kUsage, "--profile must be classic or nmea4, not ''"},
  };
  // Output-path errors (--port, --pty) end with 74. The other bad values end with 64 even when
  // they are huge.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const test::CliResult r = RunCli(c.args);
    ExpectOneLineError(r, c.code, {c.says});
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
  }
}

TEST(CliErrors, BadScenariosNameTheFileTheLineAndTheLibrarysMessage) {
  test::TempDir dir("cli-scenario");
  dir.Write("sats.ini", "[5]\nActive=1\nElevation=40\n[7]\nActive=1\nElevation=95\n");
  dir.Write("wps.ini", "[WP1]\nLatitude_Minute=59\n[WP2]\nLatitude_Degree=1\nLatitude_Minute=60\n");
  dir.Write("empty.ini", "; no sections\n");
  const struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"[Receiver]\nSpeed=3\nLatitude_Degree=91\n",
       {"bad.ini:3: [Receiver] Latitude_Degree: Latitude Degree must be between 0 and 90."}},
      {"[Receiver]\nHeading=360\n",
       {"bad.ini:2: [Receiver] Heading: Heading must be between 0 and 360."}},
      {"[Receiver]\nLatitude_Direction=cpEast\n",
       {"bad.ini:2: [Receiver] Latitude_Direction: Latitude Direction must be north or south."}},
      {"[Receiver]\n\nLatitude_Direction=Up\n", {"bad.ini:3:", "'Up'", "Latitude_Direction"}},
      {"[Receiver]\nLattitude_Degree=4\n", {"bad.ini:2:", "Lattitude_Degree"}},
      {"[Reciever]\nSpeed=1\n", {"bad.ini:1:", "[Reciever]"}},
      {"[Motion]\nMode=drift\n", {"bad.ini:2:", "drift"}},
      {"[Motion]\nMode=route\n", {"bad.ini:2:", "route"}},
      {"[Files]\nSatellites=none.ini\n", {"bad.ini:2:", "none.ini"}},
      {"[Files]\nSatellites=sats.ini\n",
       {"sats.ini:6: [7] Elevation: Elevation must be between 0 and 90."}},
      {"[Files]\nWayPoints=wps.ini\n",
       {"wps.ini:5: [WP2] Latitude_Minute: Latitude Minute must be between 0 and 60."}},
      {"[Files]\nRoute=empty.ini\n", {"empty.ini: the file has no sections"}},
      {"Speed=1\n[Receiver]\n", {"bad.ini:1: Speed: a key before the first section header"}},
      {"[Receiver]\nSpeed=1\n[Motion\nMode=route\n", {"bad.ini:3: a section header without ']'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // bad.ini is rewritten for each case, so every message starts with the same file name.
    const auto file = dir.Write("bad.ini", c.text);
    ExpectOneLineError(RunCli({"--scenario", file.string(), "--deterministic", "--count", "1"}),
                       kScenario, c.pieces);
  }
  // A scenario file that does not exist is still a scenario error, 65, and not an output error.
  ExpectOneLineError(RunCli({"--scenario", (dir / "missing.ini").string()}), kScenario,
                     {"missing.ini"});
}

// The system's ENOENT text must follow the path.
TEST(CliErrors, AMissingSerialPortShowsTheOperatingSystemsReason) {
  ExpectOneLineError(RunCli({"--port", "/dev/norv-no-such-port", "--count", "1"}), kOutput,
                     {"/dev/norv-no-such-port", "No such file or directory"});
}

// The holder must report "transmitting on" before the second run starts, so the port is certainly
// taken when the second run tries it.
TEST(CliErrors, ABusySerialPortIsRefused) {
  test::Pseudoterminal line(test::Pseudoterminal::SlaveEnd::Closed,
                            test::Pseudoterminal::LineMode::Raw);
  ASSERT_TRUE(line.Open());
  test::CliProcess holder({"--port", line.Path(), "--baud", "115200", "--no-status"});
  ASSERT_TRUE(holder.WaitForStderr("transmitting on")) << holder.Stderr();
  const auto second = RunCli({"--port", line.Path(), "--count", "1"});
  ExpectOneLineError(second, kOutput, {line.Path(), "in use"});
  // After the refusal, the holder must still stop cleanly on SIGTERM with exit code 0.
  holder.Signal(SIGTERM);
  EXPECT_EQ(holder.Wait(), 0) << holder.Stderr();
}

// Binding to loopback port 0 lets the system pick a free port, and getsockname reads it back. The
// socket stays open and listening through both runs.
TEST(CliErrors, ATcpPortTakenByAnotherProgramIsRefused) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(s, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::listen(s, 1), 0);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string port = std::to_string(ntohs(addr.sin_port));
  ExpectOneLineError(RunCli({"--tcp", port, "--count", "1"}), kOutput,
                     {port, "Address already in use"});
  // A --bind host that does not resolve is a usage error, 64, not an output error, even with the
  // TCP server requested.
  ExpectOneLineError(RunCli({"--tcp", "0", "--bind", "no-such-host.invalid", "--count", "1"}),
                     kUsage, {"--bind", "no-such-host.invalid"});
  ::close(s);
}

// find equal to rfind means the path appears exactly once. The message must not mention a
// temporary file.
TEST(CliErrors, AnUnwritableSkyPlotNamesItsPathOnceAndNoInternalStep) {
  const std::string path = "/norv-no-such-directory/sky.png";
  const auto r = RunCli({"skyplot", "-o", path});
  ExpectOneLineError(r, kOutput, {path, "No such file or directory"});
  EXPECT_EQ(r.err.find(path), r.err.rfind(path)) << r.err;
  EXPECT_EQ(r.err.find("temporary"), std::string::npos) << r.err;
}

// The program with some of its standard descriptors closed by the shell (`>&-`).
test::CliResult RunWithClosed(const std::string& redirections, const std::vector<std::string>& args) {
  // The shell execs the program with its $0 and $@, applying the redirections first. The program
  // therefore inherits the closed descriptors. Its outputs go to files in the temporary directory,
  // which are read after it exits.
  const test::TempDir dir("cli-closed");
  std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirections,
                                test::kCliBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  test::TChildProcess child;
  test::CliResult r;
  // If the child cannot start, a default-constructed result is returned, which the expectations
  // then reject.
  if (!child.Start(argv, test::TChildOutput{-1, dir / "out", dir / "err", false})) return r;
  r.exitCode = child.Wait();
  r.out = test::ReadWholeFile(dir / "out");
  r.err = test::ReadWholeFile(dir / "err");
  return r;
}

// A closed stdout must be reported as "stdout: closed" with code 74 when sentences need it, and
// ignored when they go to TCP. Closed stdin and stderr must not stop sentences reaching stdout.
TEST(CliErrors, ClosedStandardDescriptorsAreNoPlaceForOtherFiles) {
  const std::vector<std::string> oneEpoch{"--deterministic", "--count", "1"};
  const struct {
    std::string redirections;
    std::vector<std::string> args;
    int code;
    bool sentencesOnStdout;
  } cases[] = {
      {">&-", oneEpoch, kOutput, false},
      {">&-", {"scenario", "--template"}, kOutput, false},
      {">&-", {"--deterministic", "--count", "2", "--tcp", "0"}, 0, false},  // stdout not used
      {"<&-", oneEpoch, 0, true},
      {"<&- 2>&-", oneEpoch, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirections + " " + ::testing::PrintToString(c.args));
    const auto r = RunWithClosed(c.redirections, c.args);
    EXPECT_EQ(r.exitCode, c.code) << r.err;
    // The closed-stdout message must appear exactly in the cases that expect code 74.
    EXPECT_EQ(r.err.find("norvgpssim: stdout: closed") != std::string::npos, c.code == kOutput)
        << r.err;
    // "$GN" at the very start of stdout shows that sentences, and nothing before them, reached the
    // real stdout.
    EXPECT_EQ(r.out.rfind("$GN", 0) == 0, c.sentencesOnStdout) << r.out.substr(0, 100);
  }
}

// --pty must refuse a regular file and a symlink that already points elsewhere, and leave both as
// they were.
TEST(CliErrors, APtyLinkOverSomethingElseIsRefusedAndLeftAlone) {
  test::TempDir dir("cli-link");
  const auto file = dir.Write("gps0", "keep me");
  ExpectOneLineError(RunCli({"--pty", file.string(), "--count", "1"}), kOutput,
                     {file.string(), "not a symlink"});
  EXPECT_EQ(test::ReadWholeFile(file), "keep me");
  const auto target = dir.Write("device", "");
  std::filesystem::create_symlink(target, dir / "gps1");
  ExpectOneLineError(RunCli({"--pty", (dir / "gps1").string(), "--count", "1"}), kOutput,
                     {"gps1", "already points to"});
  EXPECT_EQ(std::filesystem::read_symlink(dir / "gps1"), target);
}

}  // namespace
}  // namespace norv
