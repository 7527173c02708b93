#pragma once
// Where the engine's warnings go: it never prints them itself.
#include <functional>
#include <string>

namespace norv::engine {

// Called with each warning (a satellites file's quiet problem, a key the run ignores, an event
// as it fires when asked for); an empty one drops them.
using TDiagnostics = std::function<void(const std::string& Warning)>;

}  // namespace norv::engine
