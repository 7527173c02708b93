// `norvgpssim scenario --template` and the README's key list, both made from the table of
// scenario keys (ScenarioKeys.h).
#include <sstream>

#include "norv/core/PublishedProperties.h"
#include "norv/framework/PropertyText.h"
#include "scenario/ReceiverKeys.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioKeys.h"

namespace norv::engine {

namespace {

constexpr const char* kIntro = R"(; A norvgpssim scenario: the built-in scenario written out. Run it with
;   norvgpssim --scenario this.ini
; and change what you need. Every key is shown at its value; a key left out keeps the
; component's default. Directions take N/S/E/W as well as cpNorth...; Commands takes GGA,RMC
; as well as [GPGGA, GPRMC].
)";

// Set by the run itself (--start-time, --port, --baud), so not a scenario's business.
bool SetByTheRun(const std::string& name) {
  return name == "UTCDateTime" || name == "UseSystemDateTime" || name == "Port" ||
         name == "BaudRate";
}

// The simulator component's published properties; both the template and the key table list
// receiver keys from here.
const std::vector<norv::TPropertyInfo>& Properties() {
  return norv::ComponentClassOf<norv::TNorvGPSSimulator>().Properties;
}

// The section's keys at their values: the built-in receiver's properties, or the table's
// defaults.
void WriteKeys(std::ostream& out, const TScenarioSection& section,
               const norv::TNorvGPSSimulator& builtin) {
  for (const TScenarioKey& k : ScenarioKeys()) {
    if (k.Section != section.Name) continue;
    // kAnyProperty stands for every receiver property at once: each is written at the built-in
    // receiver's value, except those SetByTheRun excludes.
    if (k.Name == kAnyProperty) {
      for (const norv::TPropertyInfo& p : Properties())
        if (!SetByTheRun(p.Name)) out << p.Name << '=' << norv::FormatPropertyValue(p, p.Get(builtin)) << '\n';
    } else if (!k.Default.empty()) {
      out << k.Name << '=' << k.Default << '\n';
    }
  }
}

std::string PropertyNames() {
  std::string names;
  for (const norv::TPropertyInfo& p : Properties())
    if (!IsClockKey(p)) names += (names.empty() ? "`" : ", `") + p.Name + "`";
  return names;
}

}  // namespace

std::string TScenario::Template() {
  norv::TNorvGPSSimulator sim;
  // The values come from a fresh receiver with the built-in scenario loaded, so each property
  // shows what that scenario sets.
  LoadBuiltinScenario(sim);
  std::ostringstream out;
  out << kIntro;
  for (const TScenarioSection& s : ScenarioSections()) {
    // Each section header is followed by the section's comment text and then its keys.
    out << "\n[" << s.Name << "]\n" << s.Comment;
    WriteKeys(out, s, sim);
  }
  return out.str();
}

std::string ScenarioKeyTable() {
  std::ostringstream out;
  out << "| Section | Key | Default | The timeline may change it | What it is |\n"
      << "|---|---|---|---|---|\n";
  for (const TScenarioKey& k : ScenarioKeys()) {
    // Rows of the Timeline section show '-' in the change column instead of yes or no.
    const bool events = k.Section == "Timeline";
    out << "| `[" << k.Section << "]` | ";
    // kEventLine is shown as `T`, the time key of a 'T = action' line.
    if (k.Name == kAnyProperty) out << "any of " << PropertyNames();
    else if (k.Name == kEventLine) out << "`T`";
    else out << '`' << k.Name << '`';
    out << " | " << (k.Name == kAnyProperty ? "the component's" : k.Default.empty() ? "none" : "`" + std::string(k.Default) + "`")
        << " | " << (events ? "-" : k.Change ? "yes" : "no") << " | " << k.Description << " |\n";
  }
  return out.str();
}

std::string TScenario::KeyTable() { return ScenarioKeyTable(); }

}  // namespace norv::engine
