// What a new user meets: one plain line per refused argument, and the status line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "cli/Options.h"
#include "cli/ParseArgs.h"
#include "status/StatusLine.h"
#include "support/Pseudoterminal.h"
#include "support/TempDir.h"

namespace norvgpssim {
namespace {


// ParseArgs is called in-process, with no child program. Each expected text is often only the
// start of the message. Over-long values are cut to 60 characters and fault specs to 55, each
// followed by "...".
TEST(UsageMessages, EachBadArgumentGetsOnePlainLine) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--duration", "0"}, "--duration '0' is out of range (expected a number from 0.001 to "},
      {{"--rate", "abc"}, "--rate 'abc' is not a number (expected a number from 0.001 to 100)"},
      {{"--tcp", "70000"}, "--tcp '70000' is out of range (expected a whole number from 0 to 65535)"},
      {{"--count", "2.5"}, "--count '2.5' is not a whole number"},
      {{"--duration", "0x10"}, "--duration '0x10' is not a number"},
      {{"--seed", " 5"}, "--seed ' 5' is not a number"},
      {{"--rate", std::string(100, '1')},
       "--rate '" + std::string(60, '1') + "...' is out of range"},
      {{"--fault", "drop:" + std::string(100, 'X')}, "--fault drop:" + std::string(55, 'X') + "...: "},
      {{"--fault", "drop:GSV,XYZ"}, "--fault drop:GSV,XYZ: a sentence kind is three letters of"},
      {{"--start-time", "2024-03-01T12:00:00+99:99"},
       "'2024-03-01T12:00:00+99:99' has no zone offset of hh:mm up to 23:59"},
      {{"-c", "5"}, "unknown option '-c'"},
      {{"7"}, "unexpected argument '7'"},
      {{"--commands", ""}, "--commands '': no sentence kind"},
      {{"--commands", "GGA,XYZ"}, "--commands 'GGA,XYZ': unknown sentence kind 'XYZ'"},
      {{"--rate", "1", "--rate", "2"}, "--rate is given more than once: give it once"},
      {{"--rate"}, "--rate needs a value"},
      {{"--radius", "20", "skyplot", "-o", "s.png"},
       "--radius is an option of skyplot: put it after 'skyplot'"},
      {{"--rate", "5", "skyplot", "-o", "s.png"}, "--rate is a run option, not used by skyplot"},
      {{"skyplot", "-o", "s.png", "--count", "3"}, "--count is a run option, not used by skyplot"},
      {{"--count", "3", "scenario", "--template"}, "--count is a run option, not used by scenario"},
      {{"scenario"}, "scenario takes one of --template and --keys"},
      {{"scenario", "--keys", "--template"}, "scenario takes one of --template and --keys"},
  };
  // For every case, a refused command line must come back as Command::Exit with code 64. The
  // message must carry the "norvgpssim: " prefix and be exactly one line.
  for (const auto& c : cases) {
    std::string err;
    const CommandLine line = ParseArgs(c.args, &err);
    EXPECT_EQ(line.command, Command::Exit) << c.says;
    EXPECT_EQ(line.exitCode, 64) << c.says;
    EXPECT_NE(err.find("norvgpssim: " + c.says), std::string::npos) << err;
    // Counting newlines catches a second line, such as a usage dump, printed after the message.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// The suggestion comes from the names of the command in effect: after skyplot, --radus yields
// --radius. --frobnicate and --xy are too far from any name to get a hint.
TEST(UsageMessages, AMisspeltOptionGetsTheNearestNameOfItsCommand) {
  const struct {
    std::vector<std::string> args;
    std::string suggestion;  // empty: none is near enough
  } cases[] = {
      {{"--rat", "5"}, "--rate"},
      {{"--determinstic"}, "--deterministic"},
      {{"--max-client", "3", "--tcp", "0"}, "--max-clients"},
      {{"skyplot", "-o", "s.png", "--radus", "30"}, "--radius"},
      {{"skyplot", "-o", "s.png", "--trcks", "2"}, "--tracks"},
      {{"--frobnicate"}, ""},
      {{"--xy"}, ""},
  };
  for (const auto& c : cases) {
    std::string err;
    ParseArgs(c.args, &err);
    // With no suggestion expected, the hint text must be absent entirely, not just differ.
    const std::string hint = "did you mean ";
    if (c.suggestion.empty())
      EXPECT_EQ(err.find(hint), std::string::npos) << err;
    else
      EXPECT_NE(err.find(hint + c.suggestion + "?"), std::string::npos) << err;
  }
}

// --scenario is accepted before or after skyplot, unlike --radius, which the first test refuses
// before it.
TEST(UsageMessages, SkyplotTakesTheScenarioWhereverItStands) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--scenario", "a.ini", "skyplot", "-o", "s.png"},
           {"skyplot", "--scenario", "a.ini", "-o", "s.png"}}) {
    // Called without an error string; a valid line is expected, so none is needed.
    const CommandLine c = ParseArgs(args);
    ASSERT_EQ(c.command, Command::SkyPlot);
    EXPECT_EQ(c.skyplot.scenario, std::filesystem::path("a.ini"));
  }
}

// Lower case and a space after the comma are accepted, and the list keeps its order: GGA then RMC.
TEST(UsageMessages, CommandsTakeSpacesAndLowerCase) {
  EXPECT_EQ(ParseArgs({"--commands", "gga, rmc"}).run.commands,
            (norv::TNMEACommands{norv::GPGGA, norv::GPRMC}));
  EXPECT_EQ(ParseArgs({"scenario", "--template"}).command, Command::Template);
  EXPECT_EQ(ParseArgs({"scenario", "--keys"}).command, Command::Keys);
}

// A pipe is not a terminal, so no status line is drawn on it.
TEST(StatusLine, DrawnOnlyInTheForegroundOfItsTerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(InTerminalForeground(fds[1]));  // not a terminal
  ::close(fds[0]);
  ::close(fds[1]);
  // A terminal, but not this process's controlling one: no foreground group of ours.
  norv::test::Pseudoterminal pty;
  // O_NOCTTY keeps the slave from becoming this process's controlling terminal, so the process has
  // no foreground group on it.
  const int slave = ::open(pty.Path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  EXPECT_FALSE(InTerminalForeground(slave));
  ::close(slave);
}

}  // namespace
}  // namespace norvgpssim
