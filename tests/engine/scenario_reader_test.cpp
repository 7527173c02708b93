// The scenario reader: a [Timeline] header in any spelling the INI reader accepts, one Seed rule
// in every place a seed stands, a satellites file's warning said once, each refusal typed with
// where it stands, and the README's key list made from the reader's table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "scenario/ScenarioKeys.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

const Timeline& EventsOf(const TScenario& scenario) { return ScenarioData(scenario).Events; }

TEST(ScenarioReader, EverySpellingOfTheTimelineHeaderReadsItsEvents) {
  norv::test::TempDir dir("reader");
  const char* headers[] = {"[Timeline]\n5 = stop\n",  "[ Timeline ]\n5 = stop\n",
                           "[Timeline] ; note\n5 = stop\n", "[\tTimeline\t]\n5 = stop\n",
                           "\xEF\xBB\xBF[Timeline]\n5 = stop\n", "[Timeline]\r5 = stop\r"};
  for (const char* text : headers) {
    SCOPED_TRACE(text);
    // The path given is where the text is taken to stand. Relative files such as events.txt are
    // looked up beside it, and refusals name it.
    const TScenario scenario = TScenario::FromText(text, dir.Path() / "s.ini");
    const Timeline& events = EventsOf(scenario);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].at, 5);
    EXPECT_EQ(events.events[0].line, 2);
    EXPECT_EQ(events.events[0].kind, ActionKind::Motion);
  }
}

TEST(ScenarioReader, OneSeedRuleInSkyTimelineAndEventsFile) {
  norv::test::TempDir dir("seeds");
  const std::string tooBig = "99999999999999999999999";
  const struct {
    std::string scenario, events;
    std::optional<std::uint64_t> seed;  // of the timeline; none: refused
    int line;                           // of the refusal
  } cases[] = {
      {"[Sky]\nSeed=" + tooBig + "\n", "", std::nullopt, 2},
      {"[Sky]\nSeed=-1\n", "", std::nullopt, 2},
      {"[Timeline]\nSeed=" + tooBig + "\n", "", std::nullopt, 2},
      {"[Timeline]\nSeed=18446744073709551615\n", "", 18446744073709551615u, 0},
      {"[Timeline]\nSeed=3\nFile=events.txt\n", "1 = stop\nSeed=7\n", 7u, 0},
      {"[Timeline]\nFile=events.txt\n", "\n1 = stop\nSeed=" + tooBig + "\n", std::nullopt, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario + c.events);
    // events.txt is rewritten for every case. It is empty where the scenario does not name it, so
    // no case reads another's events.
    dir.Write("events.txt", c.events);
    try {
      const TScenario s = TScenario::FromText(c.scenario, dir.Path() / "s.ini");
      EXPECT_EQ(EventsOf(s).seed, c.seed);
    } catch (const EScenarioError& e) {
      // Only cases expected to be refused may reach this handler. Their line and message are then
      // checked.
      EXPECT_FALSE(c.seed.has_value()) << e.what();
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(e.Message().find("Seed must be a whole number from 0 to 2^64-1"), std::string::npos)
          << e.what();
    }
  }
}

TEST(ScenarioReader, ASatellitesFileWarningIsSaidOnce) {
  norv::test::TempDir dir("warn-once");
  dir.Write("sats.ini", "[3]\nActive=1\nElevation=40\nAzimuth=10\nSNR=40\nTipe=GPS\n");
  std::vector<std::string> warnings;
  TScenario::FromText("[Files]\nSatellites=sats.ini\n[Timeline]\n5 = Sat3.SNR=20\n",
                      dir.Path() / "s.ini", [&](const std::string& w) { warnings.push_back(w); });
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("sats.ini:6: [3] Tipe: unknown key"), std::string::npos) << warnings[0];
}

// Without satellites, a sky model or a timeline that sets satellites the moving sky flies, and
// the scenario says so once; the profile a scenario names is marked as named.
TEST(ScenarioReader, AScenarioWithoutSatellitesFliesTheMovingSky) {
  // A scenario with nothing about the sky flies orbits and says so once. Model=fixed or
  // Model=orbits chooses without a notice. A satellites file, or a timeline that sets a satellite
  // or a DOP, turns orbits off, while a timeline setting only Speed leaves them on. A profile
  // counts as named only when [Output] Profile= is given.
  norv::test::TempDir dir("sky-default");
  const struct {
    const char* text;
    bool orbits, said, profileNamed;
  } cases[] = {
      {"", true, true, false},
      {"[Receiver]\nSpeed=5\n[Output]\nProfile=classic\n", true, true, true},
      {"[Sky]\nSeed=4\n", true, true, false},
      {"[Sky]\nModel=fixed\n", false, false, false},
      {"[Sky]\nModel=orbits\n", true, false, false},
      {"[Files]\nSatellites=builtin\n", false, false, false},
      {"[Timeline]\n5 = Sat3.SNR=20\n", false, false, false},
      {"[Timeline]\n5 = HDOP=2\n", false, false, false},
      {"[Timeline]\n5 = Speed=2\n", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> said;
    const TScenario s = TScenario::FromText(c.text, dir.Path() / "s.ini",
                                            [&](const std::string& w) { said.push_back(w); });
    EXPECT_EQ(ScenarioData(s).Sky.orbits, c.orbits);
    EXPECT_EQ(ScenarioData(s).Output.named, c.profileNamed);
    // An assertion is used because said[0] is read only when a notice is expected.
    ASSERT_EQ(said.size(), c.said ? 1u : 0u);
    if (c.said) {
      EXPECT_NE(said[0].find("the moving sky flies"), std::string::npos) << said[0];
    }
  }
  // The built-in scenario does not fly orbits.
  EXPECT_FALSE(ScenarioData(TScenario::Builtin()).Sky.orbits);
}

// The key reported depends on the error. An unknown section gives an empty key. A timeline line
// that cannot be read gives the whole line. A bad event value gives only its key. An unclosed
// header gives an empty section and key. The s literal keeps the NUL byte inside the text.
TEST(ScenarioReader, EachRefusalCarriesItsLineSectionAndKey) {
  norv::test::TempDir dir("typed");
  using namespace std::string_literals;
  const struct {
    std::string text;
    int line;
    const char *section, *key;
  } cases[] = {
      {"[Motion]\nMode=static\n[Recever]\n", 3, "Recever", ""},
      {"[Motion]\n\nSpeed=3\n", 3, "Motion", "Speed"},
      {"[Receiver]\nSpeed=3\nHeading=400\n", 3, "Receiver", "Heading"},
      {"[Output]\nTalker=gn\n", 2, "Output", "Talker"},
      {"[Timeline]\n5 stop\n", 2, "Timeline", "5 stop"},
      {"[Timeline]\n5 = Mode=route\n", 2, "Timeline", "Mode"},
      {"[Timeline]\n5 = follow NOWHERE\n", 2, "Timeline", "follow NOWHERE"},
      {"[Receiver]\nHeading=5\nSpeed=-5\n", 3, "Receiver", "Speed"},
      {"[Timeline]\n5 = Speed=-1 over 10\n", 2, "Timeline", "Speed=-1 over 10"},
      {"[Motion]\nMode=static\n[Timeline\n5 = stop\n", 3, "", ""},
      {"[Receiver]\nSpeed=3\nHeading=4\0\n"s, 3, "Receiver", "Heading"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TScenario::FromText(c.text, dir.Path() / "s.ini");
      // This is reached only if FromText returns instead of refusing.
      ADD_FAILURE() << "accepted";
    } catch (const EScenarioError& e) {
      EXPECT_EQ(e.File(), (dir.Path() / "s.ini").string());
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Section(), c.section);
      EXPECT_EQ(e.Key(), c.key);
      // The message must begin with the file and line, as in "<path>:3: ".
      EXPECT_EQ(e.Message().rfind(e.File() + ":" + std::to_string(c.line) + ": ", 0), 0u)
          << e.Message();
    }
  }
}

// The README's text between the two markers must equal KeyTable() byte for byte.
TEST(ScenarioReader, TheReadmesKeyListIsTheTables) {
  std::ifstream in(NORV_SOURCE_DIR "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::string begin = "<!-- scenario keys: norvgpssim scenario --keys -->\n";
  const std::size_t from = readme.find(begin), to = readme.find("<!-- end of scenario keys -->");
  // If the README cannot be opened, the text is empty and both finds give npos, so these
  // assertions stop the test before substr runs.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // from + begin.size() skips the begin marker and its newline, and the length stops just before
  // the end marker.
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), TScenario::KeyTable());
}

}  // namespace
}  // namespace norv::engine
