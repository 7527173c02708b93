// Session options from Python values, and warnings handed back to Python.
#include "SessionOptions.h"

#include <memory>

namespace norvpy {

std::string KeyValueText(const py::handle& value) { return py::str(value).cast<std::string>(); }

norv::engine::TDiagnostics PythonDiagnostics(const py::object& Callable) {
  if (Callable.is_none()) return {};
  // Copied and dropped by the engine on any thread: the reference is let go under the GIL.
  std::shared_ptr<py::object> f(new py::object(Callable), [](py::object* p) {
    py::gil_scoped_acquire gil;
    delete p;
  });
  return [f](const std::string& warning) {
    py::gil_scoped_acquire gil;
    (*f)(warning);
  };
}

norv::engine::TSessionOptions EngineOptions(const TPyOptions& o) {
  norv::engine::TSessionOptions s;
  if (o.Start) s.StartUnixMs = *o.Start;
  s.RateHz = o.Rate;
  s.Seed = o.Seed;
  if (o.Profile) {
    if (*o.Profile == "classic")
      s.Profile = norv::engine::TOutputProfile::Classic;
    else if (*o.Profile == "nmea4")
      s.Profile = norv::engine::TOutputProfile::Nmea4;
    else
      throw py::value_error("profile: '" + *o.Profile + "' is neither 'classic' nor 'nmea4'");
  }
  s.Talker = o.Talker;
  if (!o.Commands.is_none()) {
    norv::TNMEACommands commands;
    const py::object kinds = py::module_::import("norvgpssim._norvgpssim").attr("TNMEACommand");
    for (const py::handle c : py::iter(o.Commands))
      commands.Include((py::isinstance<py::str>(c) ? kinds.attr(c) : c).cast<norv::TNMEACommand>());
    s.Commands = commands;
  }
  s.Faults = o.Faults;
  s.Diagnostics = PythonDiagnostics(o.Diagnostics);
  return s;
}

}  // namespace norvpy
