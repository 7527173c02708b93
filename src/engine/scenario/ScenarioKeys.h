#pragma once
// The one description of a scenario file: its sections, and for every key its parser, its
// default, whether the timeline may change it during a run, and what it means. The reader,
// the template, the timeline's checks and the key list all come from it.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "norv/engine/Diagnostics.h"
#include "scenario/ScenarioData.h"

namespace norv::engine {

// What a key's parser gets: the scenario being read and the line.
struct TKeyLine {
  TScenarioData& Data;
  const std::filesystem::path& File;
  std::string_view Key;  // as written
  std::string Value;
  int Line;
  const TDiagnostics& Warn;
  bool Strict;
  TimelineReader& Events;
};

// What a key changes during a run.
struct TLiveState {
  norv::TNorvGPSSimulator& Sim;
  ProfileSettings& Profile;
};

// Name "*": every published property of the component (the [Receiver] section); "T": the
// timeline's lines "T = action".
inline constexpr std::string_view kAnyProperty = "*";
inline constexpr std::string_view kEventLine = "T";

struct TScenarioKey {
  std::string_view Section;
  std::string_view Name;
  std::string_view Default;      // as the template writes it; empty: the template leaves it out
  std::string_view Description;  // one line
  // Reads the key's value into the scenario; raises ERefusal for a value it refuses.
  void (*Read)(TKeyLine&);
  // Applies a value during a run (a timeline's line, a session's Set); null: the key chooses
  // what the run builds at its start and cannot change during it. Raises ERefusal.
  void (*Change)(TLiveState&, std::string_view Key, const std::string& Value);
};

struct TScenarioSection {
  std::string_view Name;
  std::string_view Comment;  // the template's comment lines under the header
};

std::span<const TScenarioSection> ScenarioSections();
std::span<const TScenarioKey> ScenarioKeys();

// The section of that name (any letter case), or nullptr.
const TScenarioSection* FindSection(std::string_view Name);
// The key of that name in Section (any letter case), or nullptr; in [Receiver] the row of every
// published property, in [Timeline] that of the lines "T = action" for any other name.
const TScenarioKey* FindKey(std::string_view Section, std::string_view Name);
// The key of that name in any section, for a timeline's "Key=Value" (Seed: none, it is not one
// value of the run), or nullptr.
const TScenarioKey* FindAnyKey(std::string_view Name);

// "[Receiver], [Files], [Motion], [Output], [Sky], [Timeline]".
std::string SectionList();
// "Mode, RouteEnd, ArrivalRadius": the keys of a section.
std::string KeyList(std::string_view Section);

// The key list as the README shows it (a Markdown table).
std::string ScenarioKeyTable();

}  // namespace norv::engine
