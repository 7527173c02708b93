#pragma once
// The parts of the Python module, each binding one concern into the module object.
#include <pybind11/pybind11.h>

namespace norvpy {

namespace py = pybind11;

// The exception classes and the translation of the library's exceptions into them.
void BindErrors(py::module_& m);
// The enumerations the component's properties and records use.
void BindEnums(py::module_& m);
// Waypoints, routes and their lists and files.
void BindNavigation(py::module_& m);
// Simulator: the component, its properties, sentences, conversions and satellites.
void BindSimulator(py::module_& m);
// Scenario and Session: the engine's run of a scenario, epoch by epoch.
void BindEngine(py::module_& m);
// Runner: a session paced on the wall clock in a thread of its own, onto the program's outputs.
void BindRunner(py::module_& m);

}  // namespace norvpy
