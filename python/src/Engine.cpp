// Scenario and Session: a scenario read and checked once, and its run epoch by epoch.
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <string>

#include "Bindings.h"
#include "SessionOptions.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"

namespace norvpy {

namespace {

using norv::engine::TEpoch;
using norv::engine::TScenario;
using norv::engine::TSession;

// No constructor is bound, so Python can only obtain a Scenario from these static factories.
void BindScenario(py::module_& m) {
  py::class_<TScenario>(m, "Scenario",
                        "A scenario: receiver, files, motion, output, sky and timeline, read and "
                        "checked whole once. A refused line raises ScenarioError naming its "
                        "file and line.")
      .def_static(
          "load",
          [](const std::filesystem::path& path, bool strict, const py::object& diagnostics) {
            // A None diagnostics goes through PythonDiagnostics too. The library takes strict
            // last, unlike the Python keyword order.
            return TScenario::Load(path, PythonDiagnostics(diagnostics), strict);
          },
          py::arg("path"), py::arg("strict") = false, py::arg("diagnostics") = py::none(),
          "Reads a scenario INI file. diagnostics, a callable, gets each warning; strict "
          "makes a satellites file's problems errors.")
      .def_static(
          "from_text",
          [](const std::string& text, const std::filesystem::path& origin, bool strict,
             const py::object& diagnostics) {
            // origin is only a path used for messages and for finding referenced files. The text
            // itself is never read from it.
            return TScenario::FromText(text, origin, PythonDiagnostics(diagnostics), strict);
          },
          py::arg("text"), py::arg("origin") = "<text>", py::arg("strict") = false,
          py::arg("diagnostics") = py::none(),
          "The same from text; origin names it in messages, and its files are found beside it.")
      .def_static("builtin", &TScenario::Builtin,
                  "At sea off Kiel lighthouse at 12.5 kn, 17 satellites, a route ahead.")
      .def_static("template", &TScenario::Template,
                  "A complete commented scenario file holding the built-in scenario.")
      .def_static("key_table", &TScenario::KeyTable,
                  "Every section and key of a scenario file, as a Markdown table.");
}

// The fields are read-only copies for Python. An Epoch cannot be changed and fed back into a
// session.
void BindEpoch(py::module_& m) {
  py::class_<TEpoch>(m, "Epoch", "One epoch of a session.")
      .def_readonly("instant", &TEpoch::UnixMs, "The epoch's instant, Unix milliseconds.")
      .def_readonly("text", &TEpoch::Text, "Its sentences after faults; empty when held back.")
      .def_readonly("events", &TEpoch::Events,
                    "The events and fault changes that fired, e.g. 't=20.000 s fault nofix'.")
      .def("__repr__", [](const TEpoch& e) {
        // The repr counts Text by its size in bytes and Events by entry, so a held-back epoch
        // shows 0 bytes.
        return "<Epoch " + std::to_string(e.UnixMs) + " ms, " + std::to_string(e.Text.size()) +
               " bytes, " + std::to_string(e.Events.size()) + " events>";
      });
}

void BindSession(py::module_& m) {
  // The simulator property uses reference_internal, so the Python simulator object keeps its
  // Session alive while it exists. The simulator is the session's own and is never copied.
  py::class_<TSession>(m, "Session",
                       "One run of a scenario, epoch by epoch on a virtual clock (no waiting). "
                       "Iterating gives epoch after epoch until the calendar's end.")
      .def(py::init([](const TScenario& scenario, std::optional<std::uint64_t> seed,
                       std::optional<std::int64_t> start, double rate,
                       std::optional<std::string> profile, std::optional<std::string> talker,
                       py::object commands, std::vector<std::string> faults,
                       py::object diagnostics) {
             // The keyword arguments are gathered into TPyOptions in its field order, and
             // EngineOptions turns them into the engine's options. commands and diagnostics are
             // moved in as Python objects, still unconverted.
             const TPyOptions o{seed,
                                start,
                                rate,
                                std::move(profile),
                                std::move(talker),
                                std::move(commands),
                                std::move(faults),
                                std::move(diagnostics)};
             // The session is returned in a unique_ptr, the default pybind11 holder, so Python
             // owns it.
             return std::make_unique<TSession>(scenario, EngineOptions(o));
           }),
           py::arg("scenario"), py::kw_only(), py::arg("seed") = py::none(),
           py::arg("start") = py::none(), py::arg("rate") = 1.0, py::arg("profile") = py::none(),
           py::arg("talker") = py::none(), py::arg("commands") = py::none(),
           py::arg("faults") = std::vector<std::string>{}, py::arg("diagnostics") = py::none(),
           "seed: over the timeline's Seed=; start: the first instant in Unix ms (default "
           "2024-03-01T12:00:00Z); rate: epochs a second; profile: 'classic' or 'nmea4' over "
           "the scenario's Profile= (nmea4 when neither names one); talker (nmea4); commands: "
           "TNMEACommand values or names; faults: e.g. ['checksum:0.01'] for the whole run; "
           "diagnostics: a callable for warnings.")
      .def("epoch", &TSession::Epoch,
           "The next epoch: events fire, clock, sky and fix are set, the text is built and "
           "the faults applied.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__",
           [](TSession& s) {
             // For the iterator protocol, an ESessionError from Epoch, which includes a clock past
             // the calendar, ends a for loop quietly. Any other exception goes on to the
             // registered translator.
             try {
               return s.Epoch();
             } catch (const norv::engine::ESessionError&) {
               throw py::stop_iteration();
             }
           })
      .def_property_readonly("next_instant", &TSession::NextUnixMs,
                             "The instant of the next epoch, Unix milliseconds.")
      .def("start_at", &TSession::StartAt, py::arg("unix_ms"),
           "Moves the first epoch's instant; before the first epoch only.")
      .def(
          "set",
          [](TSession& s, const std::string& key, const py::handle& value) {
            // KeyValueText turns the Python value, such as 20 or '3 over 10', into the text a
            // scenario line would hold. The engine then parses and checks it as such.
            s.Set(key, KeyValueText(value));
          },
          py::arg("key"), py::arg("value"),
          "Changes a scenario key at the next epoch, as a timeline line would: "
          "set('Speed', 20) or set('HDOP', '3 over 10'). Raises ScenarioError naming the key.")
      .def("fire", &TSession::Fire, py::arg("action"),
           "A timeline action at the next epoch: 'fault nofix for 30', 'goto BUOY2', 'stop'.")
      .def_property_readonly(
          "simulator", [](TSession& s) { return &s.Simulator(); },
          py::return_value_policy::reference_internal, "The session's receiver.");
}

}  // namespace

// Registers Scenario, Epoch and Session on the module.
void BindEngine(py::module_& m) {
  BindScenario(m);
  BindEpoch(m);
  BindSession(m);
}

}  // namespace norvpy
