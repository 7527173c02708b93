#pragma once
// The members of the Python class Simulator, bound concern by concern onto one class object.
#include <pybind11/pybind11.h>

#include "norv/core/TNorvGPSSimulator.h"

namespace norvpy {

namespace py = pybind11;
using TSimulatorClass = py::class_<norv::TNorvGPSSimulator>;

// The published properties, from the component's own property table.
void BindProperties(TSimulatorClass& cls, py::module_& m);
// The sentence getters, GetNMEA and the 4.11 profile.
void BindSentences(TSimulatorClass& cls, py::module_& m);
// The unit and angle conversions and the position steps.
void BindConversions(TSimulatorClass& cls);
// The satellite table, its file and the sky plot.
void BindSatellites(TSimulatorClass& cls, py::module_& m);
// The serial line: connect, send, transmit.
void BindSerial(TSimulatorClass& cls);

}  // namespace norvpy
