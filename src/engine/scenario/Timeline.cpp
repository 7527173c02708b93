/*
 * Reads a scenario's [Timeline] lines into a shared Timeline and turns each action's text into a
 * TimelineEvent. ParseAction picks the kind by the first word: stop or start, follow or goto for
 * motion, fault, else any text with '=' as a key setting, which SetAction splits into a receiver
 * property, an [Output] key or a satellite field. The helpers raise ERefusal naming the word
 * refused. TimelineReader catches it and, through Fail, rethrows it as EScenarioError carrying
 * file and line. EventsFile runs an events file's lines through the INI parser back into Event and
 * Seed, so both sources fill one event list in reading order.
 */
#include "scenario/Timeline.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "clock/TimeText.h"
#include "norv/engine/Errors.h"
#include "norv/framework/IniParser.h"
#include "norv/framework/SysUtils.h"
#include "values/Numbers.h"
#include "values/Refusal.h"
#include "values/ReceiverKeys.h"
#include "scenario/FileText.h"
#include "scenario/ScenarioKeys.h"

namespace norv::engine {

namespace fs = std::filesystem;

namespace {

// Strips blanks, tabs and carriage returns from both ends: ' 20\r' gives '20', and an all-blank
// string gives an empty one.
std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(" \t\r") - a + 1));
}

// Seconds from the start, a duration or a count: a number from 0 to about 10,000 years.
std::optional<double> Seconds(std::string_view text) {
  // Negative, too large or unreadable text gives nullopt; each caller words its own refusal.
  const auto v = ReadNumber(text);
  if (!v || *v < 0 || *v > 320000000000.0) return std::nullopt;
  return v;
}

void MotionAction(TimelineEvent& e, const std::string& verb, std::string rest, bool named) {
  // Leading filler words are dropped in any case, so 'goto waypoint BUOY2' keeps just 'BUOY2'.
  for (const char* filler : {"ROUTE ", "WAYPOINT "})
    if (norv::UpperCase(rest).rfind(filler, 0) == 0) rest = Trim(rest.substr(std::string(filler).size()));
  // Refuses a name on stop or start (named false, text left) and a missing name on follow or goto
  // (named true, rest empty).
  if (named == rest.empty()) throw ERefusal(named ? "needs a name" : "takes no name", e.action);
  e.kind = ActionKind::Motion;
  e.key = verb;
  e.value = rest;
}

// "KIND[:ARG] [for SECONDS | count N]"
void FaultAction(TimelineEvent& e, const std::string& rest) {
  std::istringstream words(rest);
  std::string rule, limit, amount, extra;
  // A fourth word means trailing text, which is refused below; words after it are not read.
  words >> rule >> limit >> amount >> extra;
  if (rule.empty()) throw ERefusal("fault needs a kind", e.action);
  try {
    e.fault.rule = ParseFault(rule);
  } catch (const ERefusal& refused) {
    throw ERefusal(refused.Message(), rule);
  }
  e.kind = ActionKind::Fault;
  const std::string l = norv::UpperCase(limit);
  // With no limit word, this function sets neither until nor hits.
  if (limit.empty()) return;
  const auto n = Seconds(amount);
  // The limit must be FOR or COUNT with an amount above 0, and COUNT needs a whole amount: 'count
  // 3' sets hits 3 and 'for 2.5' sets until 2.5, while 'count 2.5' and 'for 0' are refused.
  if (!extra.empty() || !n || *n <= 0 || (l != "FOR" && l != "COUNT") ||
      (l == "COUNT" && *n != std::floor(*n)))
    throw ERefusal("expected 'for SECONDS' or 'count N' after the fault", rest);
  // until is still relative to the event here; ApplyEvent adds the firing time.
  if (l == "FOR") e.fault.until = *n;
  else e.fault.hits = static_cast<std::uint64_t>(*n);
}

// "Sat12.SNR"
void SatelliteAction(TimelineEvent& e) {
  // The caller has found a dot; 'Sat12.snr' gives dot 5, field 'SNR' and number text '12'.
  const std::size_t dot = e.key.find('.');
  const std::string field = norv::UpperCase(e.key.substr(dot + 1));
  // The text between the three-letter prefix and the dot must be a whole number from 1 to 65535.
  const auto n = ReadWhole(std::string_view(e.key).substr(3, dot - 3), 1, 65535);
  if (!n) throw ERefusal("SatN needs a satellite number", e.key);
  if (field != "ACTIVE" && field != "SNR" && field != "ELEVATION" && field != "AZIMUTH")
    throw ERefusal("a satellite's keys are Active, SNR, Elevation, Azimuth", e.key);
  e.kind = ActionKind::Satellite;
  e.satellite = static_cast<int>(*n);
  // The key becomes the upper-case field alone, which SetSatellite compares against.
  e.key = field;
}

// "Key=Value [over SECONDS]": a scenario key the run may change (a receiver property, an
// [Output] key) or a satellite's field.
void SetAction(TimelineEvent& e, std::string_view action) {
  // ParseAction calls this only when '=' is present, so eq is a real position.
  const std::size_t eq = action.find('=');
  e.key = Trim(action.substr(0, eq));
  std::string value = Trim(action.substr(eq + 1));
  // The last ' over ' in the value, in any case, splits off a ramp: 'Speed=20 over 30' gives value
  // '20' and over 30 seconds.
  const std::size_t over = norv::UpperCase(value).rfind(" OVER ");
  if (over != std::string::npos) {
    const auto s = Seconds(Trim(value.substr(over + 6)));
    if (!s || *s <= 0) throw ERefusal("'over' needs a duration in seconds above 0", e.key);
    e.over = s;
    value = Trim(value.substr(0, over));
  }
  e.value = value;
  const std::string upper = norv::UpperCase(e.key);
  const TScenarioKey* key = FindAnyKey(e.key);
  // Sat keys with a dot are tested before the lookup result, so a satellite field is not refused
  // as unknown.
  if (upper.rfind("SAT", 0) == 0 && upper.find('.') != std::string::npos) {
    SatelliteAction(e);
  } else if (key == nullptr) {
    throw ERefusal("unknown key (a property of TNorvGPSSimulator, SatN.Active/SNR/Elevation/"
                   "Azimuth, Profile, Talker)", e.key);
  } else if (key->Change == nullptr) {
    throw ERefusal("chooses what the run builds at its start and cannot change during it; set "
                   "it in [" + std::string(key->Section) + "] (use stop, start, follow, goto "
                   "for motion)", e.key);
  } else if (key->Name == kAnyProperty) {
    // The matching receiver property supplies the name in its stored spelling and the kind the
    // ramp check needs.
    const norv::TPropertyInfo& property = *FindReceiverKey(e.key);
    if (IsClockKey(property))
      throw ERefusal("the run's virtual clock owns the time (use fault clock:S)", e.key);
    e.key = property.Name;
    e.setting = key;
    // kind stays Set, the default, so these are the only events a ramp may reach.
    if (e.over && property.Kind != norv::TPropertyKind::Integer &&
        property.Kind != norv::TPropertyKind::Float)
      throw ERefusal("only a number can be ramped", e.key);
  } else {
    e.kind = ActionKind::Output;
    e.key = key->Name;
    e.setting = key;
  }
  // Refuses 'over' on Output and Satellite actions; it comes last because the kind is only settled
  // here.
  if (e.over && e.kind != ActionKind::Set) throw ERefusal("only a receiver property can be ramped", e.key);
}

}  // namespace

// The whole text is kept in action for messages; the first word then picks the handler, compared
// in upper case.
TimelineEvent ParseAction(std::string_view action) {
  TimelineEvent e;
  e.action = std::string(action);
  std::istringstream words(e.action);
  std::string verb;
  words >> verb;
  const std::string upper = norv::UpperCase(verb);
  std::string rest;
  // The rest of the line after the verb, trimmed; MotionAction and FaultAction read it, while
  // SetAction rereads the whole action.
  std::getline(words, rest);
  rest = Trim(rest);
  if (upper == "STOP" || upper == "START") MotionAction(e, upper, rest, false);
  else if (upper == "FOLLOW" || upper == "GOTO") MotionAction(e, upper, rest, true);
  else if (upper == "FAULT") FaultAction(e, rest);
  else if (action.find('=') == std::string_view::npos) throw ERefusal("unknown action", verb);
  else SetAction(e, action);
  return e;
}

void TimelineReader::Fail(const std::string& File, int Line, std::string_view What,
                          const std::string& Why) const {
  // Malformed, Event, Seed and EventsFile all end here, so every refusal carries the same file,
  // line and section.
  throw EScenarioError::Worded(File, Line, "Timeline", std::string(What),
                               File + ":" + std::to_string(Line) + ": [Timeline] " +
                                   norv::Excerpt(What) + ": " + Why);
}

void TimelineReader::Malformed(const std::string& File, int Line, std::string_view Text) {
  Fail(File, Line, Text, "expected 'T = action'");
}

void TimelineReader::Event(const std::string& File, int Line, std::string_view When,
                           std::string_view Action) {
  TimelineEvent timed, e;
  // The time is read first into a scratch event, so a bad time is reported before the action is
  // parsed.
  ReadTime(File, Line, When, timed);
  try {
    e = ParseAction(Action);
  } catch (const ERefusal& refused) {
    // Fail does not return, so e is never used after a refused action.
    Fail(File, Line, refused.What(), refused.Message());
  }
  // Only the time fields are copied from the scratch event; the parsed event keeps its own action
  // fields.
  e.at = timed.at;
  e.atUnixMs = timed.atUnixMs;
  e.file = File;
  e.line = Line;
  e.place = File + ":" + std::to_string(Line) + ": [Timeline] ";
  FEvents.events.push_back(std::move(e));
}

void TimelineReader::Seed(const std::string& File, int Line, std::string_view Text) {
  try {
    // A later Seed line, in the scenario or an events file, replaces an earlier one.
    FEvents.seed = ReadSeed(Text);
  } catch (const ERefusal& refused) {
    Fail(File, Line, "Seed", refused.Message());
  }
}

void TimelineReader::EventsFile(const fs::path& Scenario, int Line, std::string_view Name) {
  const fs::path named(Name);
  // A relative name is resolved against the scenario file's directory, not the working directory:
  // 'ev.ini' beside 'run.ini' is read from that same folder.
  const fs::path file = named.is_absolute() ? named : Scenario.parent_path() / named;
  std::string text;
  try {
    text = ReadFileText(Name.empty() ? named : file, "events file");
  } catch (const ERefusal& refused) {
    Fail(Scenario.string(), Line, Name, refused.Message());
  }
  // An events file has no section header: its lines are all keys before the first.
  const std::string name = file.string();
  norv::TIniHandlers lines;
  lines.Section = [&](std::string_view section, int at) {
    // Any section header in an events file is refused.
    Fail(name, at, "[" + std::string(section) + "]",
         "an events file holds lines 'T = action' and Seed= only");
  };
  lines.LeadingKey = [&](std::string_view when, std::string_view action, int at) {
    const std::string upper = norv::UpperCase(std::string(when));
    // Keys are matched in upper case: Seed sets the seed, File is refused so events files do not
    // nest, and anything else is a timed line.
    if (upper == "SEED") Seed(name, at, action);
    else if (upper == "FILE") Fail(name, at, action, "an events file cannot name another");
    else Event(name, at, when, action);
  };
  lines.Other = [&](std::string_view other, int at) { Malformed(name, at, other); };
  // Refusals from the INI reader keep its own message and the key's text.
  lines.Refused = [&](int at, std::string_view, std::string_view key, const std::string& message) {
    throw EScenarioError::Worded(name, at, "Timeline", std::string(key), message);
  };
  try {
    norv::ParseIniText(text, name, lines);
  } catch (const EScenarioError&) {
    throw;
  } catch (const norv::Exception& e) {  // a NUL byte
    throw EScenarioError::Worded(name, 0, "Timeline", "", e.Message());
  }
}

// Seconds from the start, or an ISO 8601 instant. Lines need not come in order: the run fires
// them by their instants.
void TimelineReader::ReadTime(const std::string& File, int Line, std::string_view When,
                              TimelineEvent& e) {
  const std::string when(When);
  // A number is tried first, so '90' is 90 seconds; only text that is no number is parsed as an
  // ISO 8601 instant.
  if (const auto s = Seconds(when)) {
    e.at = *s;
    return;
  }
  try {
    // An instant sets atUnixMs and leaves at at 0.
    e.atUnixMs = ParseIso8601(when);
  } catch (const std::invalid_argument&) {
    Fail(File, Line, when, "not a time: seconds from the start or an ISO 8601 UTC instant");
  }
}

}  // namespace norv::engine
