/*
 * Builds scenario errors that remember their file, line, section and key. The public constructor
 * puts a place text before the reason (an INI place with section and key when a section is given,
 * a plain file place otherwise), Worded keeps a message exactly as given, and both end in the
 * constructor that stores the fields.
 */
#include "norv/engine/Errors.h"

#include <utility>

#include "norv/framework/Located.h"

namespace norv::engine {

EScenarioError::EScenarioError(std::string File, int Line, std::string Section, std::string Key,
                               const std::string& Why)
    : EScenarioError(
          (Section.empty() ? FilePlace(File, Line) : IniPlace(File, Line, Section, Key)) + Why,
          File, Line, Section, Key) {}

EScenarioError EScenarioError::Worded(std::string File, int Line, std::string Section,
                                      std::string Key, const std::string& Message) {
  return EScenarioError(Message, std::move(File), Line, std::move(Section), std::move(Key));
}

EScenarioError::EScenarioError(const std::string& Message, std::string File, int Line,
                               std::string Section, std::string Key)
    : norv::Exception(Message),
      FFile(std::move(File)),
      FLine(Line),
      FSection(std::move(Section)),
      FKey(std::move(Key)) {}

}  // namespace norv::engine
