#pragma once
// Why a value, key or action is refused, before it is known where it stands: the reader that
// knows the file and line raises it again as EScenarioError.
#include <string>
#include <utility>

#include "norv/framework/Exception.h"

namespace norv::engine {

class ERefusal : public norv::Exception {
 public:
  // What: the part of the line refused (a key, a word of an action), when it is not the key.
  explicit ERefusal(const std::string& Why, std::string What = {})
      : norv::Exception(Why), FWhat(std::move(What)) {}
  const std::string& What() const { return FWhat; }

 private:
  std::string FWhat;
};

}  // namespace norv::engine
