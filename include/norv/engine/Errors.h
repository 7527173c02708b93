#pragma once
// What the engine raises: a refused scenario (with where it stands) and a session it cannot run.
#include <string>

#include "norv/engine/Export.h"
#include "norv/framework/Exception.h"

namespace norv::engine {

// A refused scenario value, key, file or timeline line. Message() is
// "<file>:<line>: [<Section>] <Key>: <why>", or "<file>: ..." when no line is known.
class NORV_ENGINE_API EScenarioError : public norv::Exception {
 public:
  EScenarioError(std::string File, int Line, std::string Section, std::string Key,
                 const std::string& Why);
  // A refusal whose message already says where it stands (a file loader of the component names
  // its own file, line and key), raised for the scenario's File, Line, Section and Key.
  static EScenarioError Worded(std::string File, int Line, std::string Section, std::string Key,
                               const std::string& Message);

  const std::string& File() const { return FFile; }
  int Line() const { return FLine; }
  const std::string& Section() const { return FSection; }
  const std::string& Key() const { return FKey; }

 private:
  EScenarioError(const std::string& Message, std::string File, int Line, std::string Section,
                 std::string Key);

  std::string FFile;
  int FLine;
  std::string FSection;
  std::string FKey;
};

// Session options that cannot be run: a start outside the calendar the clock carries, a talker
// for the profile that has none of its own.
class NORV_ENGINE_API ESessionError : public norv::Exception {
 public:
  using norv::Exception::Exception;
};

}  // namespace norv::engine
