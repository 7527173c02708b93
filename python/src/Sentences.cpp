// The sentence getters, GetNMEA (the classic set) and GetNMEA4 (the 4.11 profile).
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "SimulatorParts.h"

namespace norvpy {
namespace {

using norv::TNorvGPSSimulator;
using TAngle = std::tuple<std::int32_t, std::int32_t, double, norv::TCardinalPoint>;
using TPoint = std::pair<TAngle, TAngle>;  // latitude, longitude

// Angles cross to Python as (Degree, Minute, Second, Direction) tuples; Second is cast to double
// to become the tuple's float.
TAngle AngleTuple(const norv::TDMSAngle& a) {
  return {a.Degree, a.Minute, static_cast<double>(a.Second), a.Direction};
}
// The reverse of AngleTuple, used by the LegStart setter.
norv::TDMSAngle Angle(const TAngle& t) {
  return {std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t)};
}

// A pointer to a const member function that returns the sentence text, so one loop can bind every
// getter.
struct TGetter {
  const char* Name;
  std::string (TNorvGPSSimulator::*Get)() const;
};
// Ten getters, each bound as a Simulator method of the same name.
constexpr TGetter kGetters[] = {
    {"GetGPGGA", &TNorvGPSSimulator::GetGPGGA}, {"GetGPGLL", &TNorvGPSSimulator::GetGPGLL},
    {"GetGPRMC", &TNorvGPSSimulator::GetGPRMC}, {"GetGPVTG", &TNorvGPSSimulator::GetGPVTG},
    {"GetGPZDA", &TNorvGPSSimulator::GetGPZDA}, {"GetGPGSA", &TNorvGPSSimulator::GetGPGSA},
    {"GetGPGSV", &TNorvGPSSimulator::GetGPGSV}, {"GetGPWPL", &TNorvGPSSimulator::GetGPWPL},
    {"GetGPRTE", &TNorvGPSSimulator::GetGPRTE}, {"GetGPAAM", &TNorvGPSSimulator::GetGPAAM},
};

void BindNmea4Types(py::module_& m) {
  py::class_<norv::TNmea4Diagnostics>(m, "Nmea4Diagnostics",
                                      "Active satellites a 4.11 epoch left out, by reason.")
      .def_readonly("SharedNumber", &norv::TNmea4Diagnostics::SharedNumber)
      .def_readonly("Unnumbered", &norv::TNmea4Diagnostics::Unnumbered)
      .def_readonly("NotInGSV", &norv::TNmea4Diagnostics::NotInGSV);
  py::class_<norv::TNmea4Epoch>(m, "Nmea4Epoch",
                                "One epoch of the 4.11 profile, no sentence over 82 bytes.")
      .def_property_readonly(
          "Text", [](const norv::TNmea4Epoch& e) { return e.Text(); },
          "Every sentence, each ending in CR LF, as one text.")
      .def_property_readonly(
          "Sentences",
          [](const norv::TNmea4Epoch& e) {
            // Each view is copied into a std::string, so the returned list owns its text.
            std::vector<std::string> out;
            for (std::string_view s : e.Sentences()) out.emplace_back(s);
            return out;
          },
          "Each sentence with its CR LF, in order.")
      .def_property_readonly("Diagnostics", &norv::TNmea4Epoch::Diagnostics);
  py::class_<norv::TNmea4Steering>(m, "Nmea4Steering",
                                   "The waypoint of the active route steered to, for AAM.")
      .def(py::init([](std::size_t entry, double radius) {
             // Takes keywords with the defaults Entry 0 and ArrivalRadiusNm 0.1, and sets both on
             // a default-built steering.
             norv::TNmea4Steering s;
             s.Entry = entry;
             s.ArrivalRadiusNm = radius;
             return s;
           }),
           py::arg("Entry") = 0, py::arg("ArrivalRadiusNm") = 0.1)
      .def_readwrite("Entry", &norv::TNmea4Steering::Entry)
      .def_property(
          "LegStart",
          [](const norv::TNmea4Steering& s) -> std::optional<TPoint> {
            // A present start is split into latitude and longitude tuples; an absent one reads as
            // None.
            if (!s.LegStart) return std::nullopt;
            return TPoint{AngleTuple(s.LegStart->Latitude), AngleTuple(s.LegStart->Longitude)};
          },
          [](norv::TNmea4Steering& s, const std::optional<TPoint>& p) {
            // Reset first, so None clears the start while a point replaces it.
            s.LegStart.reset();
            if (p) s.LegStart = norv::TGeoPoint{Angle(p->first), Angle(p->second)};
          },
          "Where the leg started, ((Degree, Minute, Second, Direction) of the latitude, the "
          "same of the longitude), or None: at the waypoint of the entry before.")
      .def_property(
          "ArrivalRadiusNm",
          [](const norv::TNmea4Steering& s) { return static_cast<double>(s.ArrivalRadiusNm); },
          [](norv::TNmea4Steering& s, double r) { s.ArrivalRadiusNm = r; });
}

}  // namespace

void BindSentences(TSimulatorClass& cls, py::module_& m) {
  // Registered first so that GetNMEA4's Steering argument and its Nmea4Epoch result convert.
  BindNmea4Types(m);
  for (const TGetter& g : kGetters)
    cls.def(g.Name, g.Get, "The sentence of this kind, one per constellation in use.");
  cls.def("GetNMEA", &TNorvGPSSimulator::GetNMEA,
          "Every kind selected by Commands, in the order ZDA GGA GLL VTG RMC GSA GSV WPL RTE "
          "AAM.");
  cls.def(
      "GetNMEA4",
      [](const TNorvGPSSimulator& sim, const std::string& talker,
         const std::optional<norv::TNmea4Steering>& steering) {
        // Without a Steering the talker-only overload is called, so no AAM is added; with one, the
        // steering is passed on as well.
        return steering ? sim.GetNMEA4(talker, *steering) : sim.GetNMEA4(talker);
      },
      py::arg("Talker") = "GN", py::arg("Steering") = py::none(),
      "The kinds of Commands in the NMEA 0183 4.11 profile under Talker (GN or one system's); "
      "with a Steering, also the AAM of the waypoint it names. Raises NMEAError for a talker "
      "that is not two capitals.");
}

}  // namespace norvpy
