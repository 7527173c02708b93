// The checks a value passes wherever it is given (a scenario's line, a timeline's, an events
// file's, a session's Set), the files a scenario may name, and how a refused text is quoted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "clock/TimeText.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"
#include "norv/framework/MessageDialog.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

// What a scenario load or a Set gave: the error's message ("" when taken) and the warnings.
struct Outcome {
  std::string error, warnings;
};

// Loads s.ini of Text, with Files (name, text) beside it.
Outcome Load(const std::string& text,
             const std::vector<std::pair<std::string, std::string>>& files = {},
             bool strict = false) {
  norv::test::TempDir dir("value-checks");
  for (const auto& [name, content] : files) dir.Write(name, content);
  Outcome out;
  try {
    TScenario::Load(dir.Write("s.ini", text),
                    [&](const std::string& w) { out.warnings += w + "\n"; }, strict);
  } catch (const norv::Exception& e) {
    out.error = e.Message();
  }
  return out;
}

std::string Refusal(const std::string& text,
                    const std::vector<std::pair<std::string, std::string>>& files = {}) {
  return Load(text, files).error;
}

// The refusal of the built-in scenario's session's Set(Key, Value) ("" when taken).
std::string SetRefusal(const std::string& key, const std::string& value) {
  norv::SetMessageDialogHandler([](const std::string&) {});
  try {
    TSession(TScenario::Builtin()).Set(key, value);
  } catch (const EScenarioError& e) {
    return e.Message();
  }
  return "";
}

const std::string kSky = "[Files]\nSatellites=builtin\n";
// The length 6 keeps the NUL and the "xyz" after it in the string; built from the C string alone
// it would stop at the NUL and hold only "20".
const std::string kNul("20\0xyz", 6);

// The FIFO is named three ways: as a timeline's events file, as the satellite list, and as the
// scenario itself. Each must be refused with "is not a regular file".
TEST(ValueChecks, AFifoIsRefusedAtOnceWhereverItIsNamed) {
  const struct {
    std::string scenario;  // "" : the FIFO is the scenario itself
  } cases[] = {{"[Timeline]\nFile=f\n"}, {"[Files]\nSatellites=f\n"}, {""}};
  for (const auto& c : cases) {
    norv::test::TempDir dir("fifo");
    const auto fifo = dir / "f";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer, so that a reader that opens the FIFO is not stuck; released below otherwise.
    std::thread writer([&] { std::ofstream(fifo) << "1 = Speed=5\n"; });
    std::string error;
    try {
      // An empty scenario text means the FIFO's own path is loaded as the scenario.
      TScenario::Load(c.scenario.empty() ? fifo : dir.Write("s.ini", c.scenario));
    } catch (const EScenarioError& e) {
      error = e.Message();
    }
    // Opening the read end without blocking lets the writer's open, which waits for a reader,
    // finish when the loader never opened the FIFO, so the join below cannot hang.
    const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(release);
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << c.scenario << error;
  }
}

// Each value goes through four routes: Set (checked for says), an inline timeline line, a line of
// an events file (both checked for inFile), and, for Speed, the [Receiver] section. 4294967336 is
// 2^32 + 40 and -4294967251 is below -2^31, so both fall outside a 32-bit int.
TEST(ValueChecks, AKeyIsCheckedAlikeFromTheScenarioTheTimelineAndSet) {
  const struct {
    std::string key, value, says, inFile;  // inFile: the refusal of a file's line
  } cases[] = {
      {"Speed", "-1", "negative speed", "negative speed"},
      {"Sat2.SNR", "4294967336", "not a whole number from -2^31", "from -2^31"},
      {"Sat2.Elevation", "-4294967251", "not a whole number from -2^31", "from -2^31"},
      {"Sat2.SNR", kNul, "'20\\0xyz' is not a whole number", "a NUL byte, which no INI text holds"},
      {"Speed", kNul, "'20\\0xyz' is not a value for Speed", "a NUL byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + "=" + c.value);
    const std::string line = c.key + "=" + c.value + "\n";
    // With a NUL byte, Set quotes the value with the NUL escaped as \0, while a file's line is
    // refused for the NUL byte itself.
    EXPECT_NE(SetRefusal(c.key, c.value).find(c.says), std::string::npos);
    EXPECT_NE(Refusal(kSky + "[Timeline]\n1 = " + line).find(c.inFile), std::string::npos);
    EXPECT_NE(Refusal(kSky + "[Timeline]\nFile=e.txt\n", {{"e.txt", "1 = " + line}}).find(c.inFile),
              std::string::npos);
    // Only Speed also belongs in [Receiver]; the Sat2 keys are checked only through Set and the
    // timeline.
    if (c.key == "Speed") {
      EXPECT_NE(Refusal("[Receiver]\n" + line).find(c.inFile), std::string::npos);
    }
  }
}

TEST(ValueChecks, APositionOffTheGlobeIsRefusedAtItsLine) {
  const std::string head = kSky + "[Receiver]\n";
  const struct {
    std::string scenario;
    std::vector<std::pair<std::string, std::string>> set;
    std::string says;  // "": taken
  } cases[] = {
      {head + "Latitude_Degree=90\nLatitude_Minute=29\n", {}, "s.ini:5: [Receiver] Latitude_Minute: latitude 90"},
      {head + "Longitude_Minute=30\nLongitude_Degree=180\n", {}, "s.ini:5: [Receiver] Longitude_Degree: longitude 180"},
      {head + "Latitude_Degree=90\nLatitude_Minute=0\nLatitude_Second=0\n", {}, ""},
      // A timeline's position lines are checked as they fire, where the motion has taken it.
      {kSky + "[Timeline]\n2 = Latitude_Degree=90\n1 = Latitude_Minute=0\n1 = Latitude_Second=0\n", {}, ""},
      {head + "Longitude_Minute=1\n", {{"Longitude_Degree", "180"}}, "longitude 180"},
      {kSky, {{"Latitude_Minute", "0"}, {"Latitude_Second", "0"}, {"Latitude_Degree", "90"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    std::string error;
    try {
      TSession session(TScenario::FromText(c.scenario, "s.ini"));
      // Sets are applied in order, each checked against the position left by the scenario and the
      // earlier Sets.
      for (const auto& [key, value] : c.set) session.Set(key, value);
    } catch (const EScenarioError& e) {
      error = e.Message();
    }
    // An empty says means the scenario and every Set must be taken without error.
    if (c.says.empty()) EXPECT_EQ(error, "");
    else EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ValueChecks, WhatTheLoadersTakeQuietlyIsWarnedAboutAndStrictRefuses) {
  const std::string wp = "[A]\nName=A\nLatitude_Degree=90\nLatitude_Minute=29\n";
  const std::string files = "[Files]\nWayPoints=wp.ini\nRoute=rt.ini\n";
  const struct {
    std::string scenario, route, says;
    bool refusedAlways;  // refused without strict too
  } cases[] = {
      {files, "[Route]\nName=R\n[X]\nName=A\n", "wp.ini:3: [A] Latitude_Degree: latitude 90", false},
      {files, "[Route]\nName=R\n[X]\nName=NOPE\n", "s.ini:3: [Files] Route: route 'R' names waypoints the list does not hold: 'NOPE'", false},
      {files, "[Route]\nName=R\n", "route 'R' names no waypoint", false},
      {files, "[Route]\nName=R\nName=S\n[X]\nName=A\n", "rt.ini:3: [Route] Name: given again (first at line 2)", false},
      {files + "[Timeline]\n1 = follow R\n", "[Route]\nName=R\n", "s.ini:5: [Timeline] follow R: route 'R' names no waypoint", true},
      {"[Files]\nSatellites=sat.ini\n", "", "sat.ini:2: [3] SNR: '4294967336' is beyond a 32-bit", false},
      {"[Files]\nSatellites=sat.ini\n", "", "sat.ini:3: [3] Elevation: '99999999999999999999' is beyond", false},
      {"[Files]\nSatellites=sat.ini\n", "", "sat.ini:5: [3] azimuth: given again (first at line 4)", false},
      {"[Receiver]\nSpeed=5\nHDOP=1\nspeed=6\n", "", "s.ini:4: [Receiver] speed: given again (first at line 2)", false},
      {kSky + "[Timeline]\nSeed=1\nSeed=2\n", "", "s.ini:5: [Timeline] Seed: given again (first at line 4)", false},
      {kSky + "[Timeline]\n1 = fault drop:XYZ\n", "", "not 'XYZ'", true},
      {kSky + "[Timeline]\n1 = fault drop:GSV,\n", "", "drop: needs a sentence kind", true},
      {kSky + "[Timeline]\n2024-03-01T12:00:00+99:99 = Speed=3\n", "", "not a time", true},
  };
  const std::vector<std::pair<std::string, std::string>> written{
      {"wp.ini", ""}, {"sat.ini", "[3]\nSNR=4294967336\nElevation=99999999999999999999\nAzimuth=1\nazimuth=2\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario + c.route);
    // A fresh copy for each row, so one row's rt.ini and wp.ini never carry into the next.
    auto beside = written;
    beside.emplace_back("rt.ini", c.route);
    // Routes naming A get a waypoint list where A lies at latitude 90°29', which the first row
    // expects to be warned about.
    if (c.route.find("Name=A") != std::string::npos) beside[0].second = wp;
    const Outcome loose = Load(c.scenario, beside), strict = Load(c.scenario, beside, true);
    EXPECT_NE((c.refusedAlways ? loose.error : loose.warnings).find(c.says), std::string::npos)
        << loose.error << loose.warnings;
    // Strict mode must refuse every row, whatever the loose load did.
    EXPECT_NE(strict.error, "");
  }
}

TEST(ValueChecks, ASpeedAboveAnyVesselsIsWarnedAboutWhereverItIsGiven) {
  norv::SetMessageDialogHandler([](const std::string&) {});
  const struct {
    // Numbers are reported in their parsed form, so 1e30 appears as 1e+30. A ramp ("over 5") to
    // 2000 knots is warned about like a plain setting.
    std::string scenario, set, says;  // set: the value of a session's Set of Speed, if any
  } cases[] = {
      {"[Receiver]\nSpeed=1e30\n", "", "warning: Speed 1e+30 knots is above 1000 knots"},
      {"[Timeline]\n2 = Speed=1e30\n", "", "s.ini:2: [Timeline] Speed 1e+30 knots is above"},
      {"[Timeline]\n2 = Speed=2000 over 5\n", "", "s.ini:2: [Timeline] Speed 2000 knots"},
      {"", "1e30", "warning: Speed 1e+30 knots is above 1000 knots"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario + c.set);
    std::string warnings;
    TSessionOptions o;
    o.Diagnostics = [&](const std::string& w) { warnings += w + "\n"; };
    // The case's text comes before kSky, so its own lines count from 1. "s.ini:2" is therefore the
    // timeline's Speed line.
    TSession session(TScenario::FromText(c.scenario + kSky, "s.ini"), o);
    if (!c.set.empty()) session.Set("Speed", c.set);
    EXPECT_NE(warnings.find(c.says), std::string::npos) << warnings;
  }
}

TEST(ValueChecks, ARefusedTextIsQuotedShortAndVisible) {
  const std::string huge(1000000, 'x'), bom = "\xEF\xBB\xBF";
  const struct {
    std::string scenario, events, says;
  } cases[] = {
      {kSky + "[Timeline]\n1 = goto " + huge + "\n", "", "..."},
      {kSky + "[Timeline]\nFile=e.txt\n", "1 = Speed=" + huge + "\n", "..."},
      {kSky + "[Timeline]\nFile=e.txt\n", "1 = Sat2.SNR=" + huge + "\n", "..."},
      {kSky + "[Timeline]\nFile=e.txt\n", "1 = Speed=5\n2 = Speed=" + kNul + "\n", "e.txt:2: a NUL byte, which no INI text holds"},
      {kSky + "[Timeline]\nFile=e.txt\n", bom + "1 = Bogus=1\n", "e.txt:1: [Timeline] Bogus: unknown key"},
      {kSky + "[Timeline]\nFile=e.txt\n", "1 = goto " + bom + "B\x01\n", "no waypoint '\\uFEFFB\\x01'"},
      {kSky + "[Timeline]\nFile=e.txt\n", std::string(17 << 20, '\n'), "e.txt' is 17825792 bytes, more than the 16 MiB"},
      {kSky + std::string(17 << 20, ';'), "", "s.ini' is 17825819 bytes, more than the 16 MiB"},
  };
  for (const auto& c : cases) {
    // e.txt is written beside every case, whether or not the scenario names it.
    const std::string error = Refusal(c.scenario, {{"e.txt", c.events}});
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 300);
    EXPECT_EQ(error.find(bom), std::string::npos) << error;
  }
  std::string what;
  try {
    // The time parser, given a million bytes, must raise std::invalid_argument with a message that
    // is not empty and stays under the same 300-character bound.
    ParseIso8601(huge);
  } catch (const std::invalid_argument& e) {
    what = e.what();
  }
  EXPECT_GT(what.size(), 0u);
  EXPECT_LT(what.size(), 300u);
}

}  // namespace
}  // namespace norv::engine
