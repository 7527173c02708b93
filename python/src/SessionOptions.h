#pragma once
// The options of a session as Python gives them, shared by Session and the paced runner.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "norv/engine/Session.h"
#include "norv/framework/NMEACommands.h"

namespace norvpy {

namespace py = pybind11;

struct TPyOptions {
  std::optional<std::uint64_t> Seed;
  std::optional<std::int64_t> Start;  // Unix milliseconds
  double Rate = 1;
  std::optional<std::string> Profile;  // "classic" or "nmea4"
  std::optional<std::string> Talker;
  py::object Commands;  // TNMEACommand values or their names, or None
  std::vector<std::string> Faults;
  py::object Diagnostics;  // a callable taking each warning, or None
};

// The engine's options; raises ValueError for a profile it does not know.
norv::engine::TSessionOptions EngineOptions(const TPyOptions& Options);
// Diagnostics that call a Python callable (none: dropped) from any thread, taking the GIL.
norv::engine::TDiagnostics PythonDiagnostics(const py::object& Callable);

}  // namespace norvpy

namespace norvpy {
// A value for set(key, value): a text as it is, a number as Python writes it.
std::string KeyValueText(const py::handle& Value);
}  // namespace norvpy
