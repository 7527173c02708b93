// Simulator: the component, created alone or reached through a session (then it is the
// session's and lives as long as it).
#include "Bindings.h"
#include "SimulatorParts.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"

namespace norvpy {

void BindSimulator(py::module_& m) {
  using norv::TNorvGPSSimulator;
  TSimulatorClass cls(m, "Simulator",
                      "A simulated GPS receiver: its published properties (under the "
                      "component's names), its NMEA sentences, conversions, satellites, "
                      "waypoints, routes and serial line.");
  // A Simulator made from Python is built with no arguments.
  cls.def(py::init<>());
  BindProperties(cls, m);
  cls.def_property_readonly("Version", &TNorvGPSSimulator::Version);
  cls.def_property_readonly("TotalSatellitesCount", &TNorvGPSSimulator::TotalSatellitesCount);
  // reference_internal keeps this Simulator alive while Python holds the returned list.
  cls.def_property_readonly("WayPoints", &TNorvGPSSimulator::WayPoints,
                            py::return_value_policy::reference_internal,
                            "The receiver's waypoint list (the receiver's own).");
  cls.def_property_readonly("Routes", &TNorvGPSSimulator::Routes,
                            py::return_value_policy::reference_internal,
                            "The receiver's route list (the receiver's own).");
  // Each Bind call adds its own members to the same cls; BindSentences and BindSatellites first
  // register their helper types on the module.
  BindSentences(cls, m);
  BindConversions(cls);
  BindSatellites(cls, m);
  BindSerial(cls);
}

}  // namespace norvpy
