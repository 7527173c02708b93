// Runner: the paced run as a Python context manager. Every call that may wait releases the GIL,
// and the run's thread never takes it (but to hand a warning to a Python callable).
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>

#include "Bindings.h"
#include "PacedRun.h"
#include "SessionOptions.h"

namespace norvpy {
namespace {

using Release = py::call_guard<py::gil_scoped_release>;

// A Runner left to the garbage collector stops its thread without the GIL, which the thread may
// be waiting for (to hand a warning to Python).
struct TStopWithoutGil {
  // Called when the holder is destroyed. If this thread holds the GIL, it is released for the
  // duration of the delete, so the run's thread can take it while stopping; otherwise the delete
  // runs as it is.
  void operator()(TPacedRun* Run) const {
    if (PyGILState_Check()) {
      py::gil_scoped_release release;
      delete Run;
    } else {
      delete Run;
    }
  }
};
using TRunHolder = std::unique_ptr<TPacedRun, TStopWithoutGil>;

// pty: True for a pseudo-terminal, a path for one with a symlink there, None or False for none.
TRunOutputs Outputs(const py::object& pty, std::optional<std::uint16_t> tcp,
                    const std::string& bind, const std::string& serial, std::int32_t baud,
                    bool toStdout, std::vector<std::string> udp) {
  // The bool test comes first so that True never reaches the path cast. Any other value that is
  // not None must cast to a path, or pybind11 raises a cast error.
  TRunOutputs o;
  if (py::isinstance<py::bool_>(pty))
    o.Pty = pty.cast<bool>();
  else if (!pty.is_none()) {
    o.Pty = true;
    o.PtyLink = pty.cast<std::filesystem::path>();
  }
  o.TcpPort = tcp;
  o.BindAddress = bind;
  o.SerialPort = serial;
  o.Baud = baud;
  o.Stdout = toStdout;
  o.Udp = std::move(udp);
  return o;
}

}  // namespace

void BindRunner(py::module_& m) {
  // With TRunHolder as the holder, the Python object owns the run and destroys it through
  // TStopWithoutGil.
  py::class_<TPacedRun, TRunHolder>(
      m, "Runner",
      "A scenario run on the wall clock in a background thread, onto a "
      "pseudo-terminal, a TCP server, UDP destinations, a serial port and/or stdout. Use it as "
      "a context manager (norvgpssim.run): it stops on leaving the block.")
      .def(py::init([](const norv::engine::TScenario& scenario, const py::object& pty,
                       std::optional<std::uint16_t> tcp, const std::string& bind,
                       const std::string& serial, std::int32_t baud, bool toStdout,
                       std::vector<std::string> udp, std::optional<std::uint64_t> seed,
                       std::optional<std::int64_t> start, double rate, std::optional<std::string> profile,
                       std::optional<std::string> talker, py::object commands,
                       std::vector<std::string> faults, py::object diagnostics, double timeScale,
                       bool paced, std::optional<std::uint64_t> count) {
             // Python options are gathered while the GIL is held, because EngineOptions reads
             // Python objects (commands, diagnostics) and may raise ValueError.
             const TPyOptions o{seed,
                                start,
                                rate,
                                std::move(profile),
                                std::move(talker),
                                std::move(commands),
                                std::move(faults),
                                std::move(diagnostics)};
             // A ValueError raised here leaves nothing behind, since no TPacedRun has been built
             // yet.
             const norv::engine::TSessionOptions options = EngineOptions(o);
             const TRunOutputs outputs =
                 Outputs(pty, tcp, bind, serial, baud, toStdout, std::move(udp));
             // Rate goes both to the engine options and to the pacing; start.has_value() tells the
             // pacing whether a start time was given.
             const TRunPacing pacing{paced, rate, timeScale, start.has_value(), count};
             // Declared after o so that it ends first: the GIL is back before o's py::object
             // members are destroyed.
             py::gil_scoped_release release;
             return TRunHolder(new TPacedRun(scenario, options, outputs, pacing));
           }),
           py::arg("scenario"), py::kw_only(), py::arg("pty") = py::none(),
           py::arg("tcp") = py::none(), py::arg("bind") = "127.0.0.1", py::arg("serial") = "",
           py::arg("baud") = 4800, py::arg("stdout") = false,
           py::arg("udp") = std::vector<std::string>{}, py::arg("seed") = py::none(),
           py::arg("start") = py::none(), py::arg("rate") = 1.0, py::arg("profile") = py::none(),
           py::arg("talker") = py::none(), py::arg("commands") = py::none(),
           py::arg("faults") = std::vector<std::string>{}, py::arg("diagnostics") = py::none(),
           py::arg("time_scale") = 1.0, py::arg("paced") = true, py::arg("count") = py::none())
      .def(
          "set",
          [](TPacedRun& r, const std::string& key, const py::handle& value) {
            // The value becomes text while the GIL is still held, since py::str calls into Python;
            // only Set runs without the GIL.
            const std::string text = KeyValueText(value);
            py::gil_scoped_release release;
            r.Set(key, text);
          },
          py::arg("key"), py::arg("value"),
          "Changes a scenario key from the next epoch on; raises ScenarioError naming the key.")
      .def("fire", &TPacedRun::Fire, py::arg("action"), Release(),
           "A timeline action from the next epoch on, e.g. 'fault nofix for 30'.")
      .def("wait_epochs", &TPacedRun::WaitEpochs, py::arg("n"), py::arg("timeout") = py::none(),
           Release(),
           "Waits until n more epochs have gone out (True), the run ends or timeout seconds "
           "pass (False). Raises what ended the run.")
      .def("stop", &TPacedRun::Stop, Release(),
           "Ends the run, closes the outputs (the pty's symlink goes); raises what ended it.")
      .def_property_readonly("epochs", &TPacedRun::Epochs, "Epochs written so far.")
      .def_property_readonly("running", &TPacedRun::Running)
      .def_property_readonly("pty", &TPacedRun::PtyDevice,
                             "The pseudo-terminal's device path ('' without one).")
      .def_property_readonly("tcp_port", &TPacedRun::TcpPort)
      .def("__enter__", [](py::object self) { return self; })
      .def("__exit__",
           [](TPacedRun& r, const py::object& type, const py::object&, const py::object&) {
             // Leaving on an exception: that one goes on, not a failure of the run behind it.
             py::gil_scoped_release release;
             // Returning False keeps Python from suppressing the block's exception. On a clean
             // exit, an exception from Stop itself propagates out of the with statement.
             if (!type.is_none()) {
               try {
                 r.Stop();
               } catch (...) {
               }
               return false;
             }
             r.Stop();
             return false;
           });
}

}  // namespace norvpy
