#pragma once
// A scenario: the receiver, its files, motion, output profile, sky and timeline of a run, read
// and checked whole once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "norv/engine/Diagnostics.h"
#include "norv/engine/Export.h"

namespace norv::engine {

struct TScenarioData;

class NORV_ENGINE_API TScenario {
 public:
  // Reads a scenario INI file: [Receiver] (the component's published properties), [Files],
  // [Motion], [Output], [Sky] and [Timeline] (with an events File=). Everything is checked
  // before it returns, the timeline played on a scratch receiver. Raises EScenarioError at the
  // first refused value, unknown key or section, or missing file. Warnings (a satellites
  // file's quiet problems, a key the run ignores) go to Diagnostics, each once; Strict makes a
  // satellites file's problems an error.
  static TScenario Load(const std::filesystem::path& File, const TDiagnostics& Diagnostics = {},
                        bool Strict = false);
  // The same from text; Origin names it in messages, and files are found beside it.
  static TScenario FromText(std::string_view Text, const std::filesystem::path& Origin,
                            const TDiagnostics& Diagnostics = {}, bool Strict = false);
  // At sea off Kiel lighthouse at 12.5 kn, 17 satellites, a route of three waypoints ahead.
  static TScenario Builtin();

  // A complete commented scenario file holding the built-in scenario, every key at its value.
  static std::string Template();
  // Every section and key of a scenario file, as a Markdown table.
  static std::string KeyTable();

 private:
  explicit TScenario(std::shared_ptr<const TScenarioData> Data);
  friend struct TScenarioAccess;
  std::shared_ptr<const TScenarioData> FData;
};

}  // namespace norv::engine
