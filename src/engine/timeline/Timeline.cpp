/*
 * Reads the [Timeline] section of a scenario into a Timeline of checked events, and raises
 * EScenarioError at the first line it cannot accept. ParseTimeline runs a TimelineParser over the
 * whole text. Parse picks the section's lines, and Line splits each at its first '=' into a time
 * and an action. Line handles Seed and File itself and otherwise fills a TimelineEvent through
 * ReadTime and ReadAction, which hands off to Motion, Fault or Setting (and Satellite). The parser
 * keeps the last seconds time and the last ISO instant so neither may go backwards, and a File
 * line runs a nested parser that continues from both.
 */
#include "timeline/Timeline.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "norv/engine/Errors.h"
#include "scenario/ReceiverKeys.h"
#include "clock/TimeText.h"
#include "norv/framework/SysUtils.h"

namespace norv::engine {

namespace fs = std::filesystem;

namespace {

// Strips spaces, tabs and carriage returns from both ends; an all-blank line becomes empty and is
// then skipped by Parse.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A finite, non-negative number of seconds with nothing after it, within a fixed upper bound:
// "12.5" gives 12.5, while "", "12s", "-1" and "inf" give none, which ReadTime takes as the cue to
// try an ISO instant.
std::optional<double> Seconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 320000000000.0) return std::nullopt;
  return v;
}

// The keys of [Sky] and [Motion] that choose what the run builds at its start.
bool StartOnlyKey(const std::string& upper) {
  return upper == "MODEL" || upper == "ELEVATIONMASK" || upper == "SYSTEMS" || upper == "SEED" ||
         upper == "MODE" || upper == "ROUTEEND";
}

class TimelineParser {
 public:
  explicit TimelineParser(fs::path file) : FFile(std::move(file)) {}

  Timeline Parse(const std::string& text, bool wholeFile) {
    std::istringstream in(text);
    // An events file has no sections, so every line counts; a whole scenario counts only the lines
    // under a [Timeline] header.
    bool inside = !wholeFile ? true : false;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
      ++number;
      const std::string line = Trim(raw);
      // Lines starting with ';' or '#' are comments.
      if (line.empty() || line[0] == ';' || line[0] == '#') continue;
      // Any header switches the section, so lines under [Sky] are skipped until another
      // [Timeline], matched in any case; in an events file a '[' line is not special and fails in
      // Line for lack of '='.
      if (line[0] == '[' && wholeFile) {
        inside = norv::UpperCase(line) == "[TIMELINE]";
        continue;
      }
      if (inside) Line(line, number);
    }
    // Moves the result out, so each parser serves a single Parse.
    return std::move(FTimeline);
  }

 private:
  // The message starts with FPlace, so Line sets FLine and FPlace before any check can fail.
  [[noreturn]] void Fail(const std::string& what, const std::string& why) const {
    throw EScenarioError::Worded(FFile.string(), FLine, "Timeline", what,
                                 FPlace + norv::Excerpt(what) + ": " + why);
  }

  void Line(const std::string& line, int number) {
    FLine = number;
    FPlace = FFile.string() + ":" + std::to_string(number) + ": [Timeline] ";
    // Splits at the first '=', so an action keeps its own '=': "10 = Sat3.SNR=40" gives time "10"
    // and action "Sat3.SNR=40".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) Fail(line, "expected 'T = action'");
    const std::string when = Trim(line.substr(0, eq)), action = Trim(line.substr(eq + 1));
    const std::string upper = norv::UpperCase(when);
    // Seed and File stand where a time would and add no event.
    if (upper == "SEED") return ReadSeed(action);
    if (upper == "FILE") return ReadEventsFile(action);
    TimelineEvent e;
    e.file = FFile.string();
    e.line = FLine;
    e.place = FPlace;
    e.action = action;
    ReadTime(when, e);
    ReadAction(action, e);
    FTimeline.events.push_back(std::move(e));
  }

  void ReadSeed(const std::string& text) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // strtoull would accept "-1" by negating it, hence the explicit check of the first character;
    // "42" sets seed 42 and "42x" fails.
    if (text.empty() || *end != '\0' || text[0] == '-') Fail(text, "Seed must be a whole number");
    FTimeline.seed = v;
  }

  void ReadEventsFile(const std::string& name) {
    // Only one level is allowed: the nested parser is marked, so a File line inside an events file
    // fails.
    if (FNested) Fail(name, "an events file cannot name another");
    // A relative name counts from the directory of the file being parsed.
    const fs::path file = fs::path(name).is_absolute() ? fs::path(name) : FFile.parent_path() / name;
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (name.empty() || !fs::is_regular_file(file, ec) || !in) Fail(name, "no such events file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TimelineParser nested(file);
    nested.FNested = true;
    // Handing over the last times makes the file's lines continue the order above the File line,
    // and taking them back at the end makes the lines below continue after the file's.
    nested.FLast = FLast;
    nested.FLastIso = FLastIso;
    // Parsed with wholeFile false, so the events file needs no [Timeline] header; only its events
    // are taken over.
    for (TimelineEvent& e : nested.Parse(text, false).events) FTimeline.events.push_back(std::move(e));
    FLast = nested.FLast;
    FLastIso = nested.FLastIso;
  }

  // Seconds from the start, or an ISO 8601 instant; neither may go back before the line above.
  void ReadTime(const std::string& when, TimelineEvent& e) {
    if (const auto s = Seconds(when)) {
      // FLast rises with each seconds time, so "10" followed by "5" fails.
      if (*s < FLast) Fail(when, "goes back in time (the line before is at " + Number(FLast) + " s)");
      e.at = FLast = *s;
      return;
    }
    // Anything that is not seconds must be an ISO instant; seconds and instants are each ordered
    // only against the last of their own kind.
    try {
      e.atUnixMs = ParseIso8601(when);
    } catch (const std::invalid_argument&) {
      Fail(when, "not a time: seconds from the start or an ISO 8601 UTC instant");
    }
    if (FLastIso && *e.atUnixMs < *FLastIso) Fail(when, "goes back in time");
    FLastIso = e.atUnixMs;
  }

  void ReadAction(const std::string& action, TimelineEvent& e) {
    std::istringstream words(action);
    std::string verb;
    // The first word chooses the action in any case; rest is what follows it, trimmed.
    words >> verb;
    const std::string upper = norv::UpperCase(verb);
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (upper == "STOP" || upper == "START") return Motion(e, upper, rest, false);
    if (upper == "FOLLOW") return Motion(e, upper, rest, true);
    if (upper == "GOTO") return Motion(e, upper, rest, true);
    if (upper == "FAULT") return Fault(e, rest);
    // An unknown first word is still a setting when the action holds '=', as in "Sat3.SNR=40".
    if (action.find('=') == std::string::npos) Fail(verb, "unknown action");
    Setting(action, e);
  }

  void Motion(TimelineEvent& e, const std::string& verb, std::string rest, bool named) {
    // A leading "route " or "waypoint " in any case is dropped, so "follow route Harbour" names
    // Harbour.
    for (const char* filler : {"ROUTE ", "WAYPOINT "})
      if (norv::UpperCase(rest).rfind(filler, 0) == 0) rest = Trim(rest.substr(std::string(filler).size()));
    // named == rest.empty() catches both wrong cases: follow or goto without a name, and stop or
    // start with one.
    if (named == rest.empty()) Fail(e.action, named ? "needs a name" : "takes no name");
    e.kind = ActionKind::Motion;
    e.key = verb;
    e.value = rest;
  }

  // "KIND[:ARG] [for SECONDS | count N]"
  void Fault(TimelineEvent& e, const std::string& rest) {
    std::istringstream words(rest);
    std::string rule, limit, amount, extra;
    // At most four words are read; a fourth one lands in extra and fails the line.
    words >> rule >> limit >> amount >> extra;
    std::string why;
    const auto parsed = ParseFault(rule, why);
    // An empty rule means no kind was written; otherwise ParseFault's own reason is reported.
    if (!parsed) Fail(rule.empty() ? e.action : rule, rule.empty() ? "fault needs a kind" : why);
    e.kind = ActionKind::Fault;
    e.fault.rule = *parsed;
    const std::string l = norv::UpperCase(limit);
    // With no limit word the fault gets neither until nor hits.
    if (limit.empty()) return;
    const auto n = Seconds(amount);
    // "for" accepts any positive duration such as 2.5, while "count" needs a positive whole
    // number, so "count 2.5" fails.
    if (!extra.empty() || !n || *n <= 0 || (l != "FOR" && l != "COUNT") ||
        (l == "COUNT" && *n != std::floor(*n)))
      Fail(rest, "expected 'for SECONDS' or 'count N' after the fault");
    // until holds a duration here; ApplyEvent adds the firing time to it.
    if (l == "FOR") e.fault.until = *n;
    else e.fault.hits = static_cast<std::uint64_t>(*n);
  }

  // "Key=Value [over SECONDS]": a receiver property, a satellite's field, or an [Output] key.
  void Setting(const std::string& action, TimelineEvent& e) {
    const std::size_t eq = action.find('=');
    e.key = Trim(action.substr(0, eq));
    std::string value = Trim(action.substr(eq + 1));
    // The last " OVER ", found in upper case, splits off the ramp: "X=20 over 5" leaves value "20"
    // with over 5; the 6 skips " OVER ".
    const std::size_t over = norv::UpperCase(value).rfind(" OVER ");
    if (over != std::string::npos) {
      const auto s = Seconds(Trim(value.substr(over + 6)));
      if (!s || *s <= 0) Fail(e.key, "'over' needs a duration in seconds above 0");
      e.over = s;
      value = Trim(value.substr(0, over));
    }
    e.value = value;
    const std::string upper = norv::UpperCase(e.key);
    if (upper == "PROFILE" || upper == "TALKER") {
      e.kind = ActionKind::Output;
    } else if (upper.rfind("SAT", 0) == 0 && upper.find('.') != std::string::npos) {
      Satellite(e);
    } else if (StartOnlyKey(upper)) {
      Fail(e.key, "chooses what the run builds at its start and cannot change during it; set it "
                  "in [Sky] or [Motion] (use stop, start, follow, goto for motion)");
    } else {
      const norv::TPropertyInfo* property = FindReceiverKey(e.key);
      if (property == nullptr) Fail(e.key, "unknown key (a property of TNorvGPSSimulator, "
                                           "SatN.Active/SNR/Elevation/Azimuth, Profile, Talker)");
      if (IsClockKey(*property)) Fail(e.key, "the run's virtual clock owns the time (use fault clock:S)");
      // Stores the property's own name, so ApplyEvent's later lookup of this key cannot come back
      // null.
      e.key = property->Name;
      if (e.over && property->Kind != norv::TPropertyKind::Integer &&
          property->Kind != norv::TPropertyKind::Float)
        Fail(e.key, "only a number can be ramped");
    }
    // Satellite and Output settings cannot be ramped; a receiver property keeps the default kind
    // Set and passes this check.
    if (e.over && e.kind != ActionKind::Set) Fail(e.key, "only a receiver property can be ramped");
  }

  // "Sat12.SNR"
  void Satellite(TimelineEvent& e) {
    const std::size_t dot = e.key.find('.');
    // The text between "Sat" and the dot: "Sat12.SNR" gives number "12" and field "SNR".
    const std::string number = e.key.substr(3, dot - 3), field = norv::UpperCase(e.key.substr(dot + 1));
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || n < 1 || n > 65535) Fail(e.key, "SatN needs a satellite number");
    if (field != "ACTIVE" && field != "SNR" && field != "ELEVATION" && field != "AZIMUTH")
      Fail(e.key, "a satellite's keys are Active, SNR, Elevation, Azimuth");
    e.kind = ActionKind::Satellite;
    e.satellite = static_cast<int>(n);
    // The key becomes the upper-case field name that SetSatellite compares against.
    e.key = field;
  }

  static std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  fs::path FFile;
  Timeline FTimeline;
  std::string FPlace;
  // Number of the line being read, for messages.
  int FLine = 0;
  // The latest seconds time, starting at 0.
  double FLast = 0;
  std::optional<std::int64_t> FLastIso;
  bool FNested = false;
};

}  // namespace

Timeline ParseTimeline(const std::string& text, const fs::path& file) {
  return TimelineParser(file).Parse(text, true);
}

// A file that cannot be opened reads as empty text and so gives an empty timeline.
Timeline ReadTimeline(const fs::path& scenario) {
  std::ifstream in(scenario, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseTimeline(text, scenario);
}

}  // namespace norv::engine
