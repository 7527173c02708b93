// The conversions of the component: out arguments come back as tuples, and the extended reals
// as Python floats.
#include <pybind11/stl.h>

#include <cstdint>
#include <tuple>

#include "SimulatorParts.h"

namespace norvpy {
namespace {

using norv::Extended;
using norv::TCardinalPoint;
using norv::TNorvGPSSimulator;
using Sim = const TNorvGPSSimulator&;

// Pairs the Python method name with a pointer to a const simulator method that takes and returns
// an Extended. Adding a unit conversion needs only a row in kUnits naming a method of that exact
// signature.
struct TUnit {
  const char* Name;
  Extended (TNorvGPSSimulator::*Convert)(Extended) const;
};
// BindConversions binds every row as a method of the Python class, under its Name string.
constexpr TUnit kUnits[] = {
    {"KmToNauticalMiles", &TNorvGPSSimulator::KmToNauticalMiles},
    {"KmhToKnots", &TNorvGPSSimulator::KmhToKnots},
    {"KnotsToKmh", &TNorvGPSSimulator::KnotsToKmh},
    {"KmToMiles", &TNorvGPSSimulator::KmToMiles},
    {"MilesToKm", &TNorvGPSSimulator::MilesToKm},
    {"FeetToMeters", &TNorvGPSSimulator::FeetToMeters},
    {"MetersToFeet", &TNorvGPSSimulator::MetersToFeet},
};

using TDms = std::tuple<std::int32_t, std::int32_t, double, TCardinalPoint>;

// Splits a signed decimal angle into the (degree, minute, second, direction) tuple that
// Distance_KM takes back, through the simulator's out-argument method. The flag latitude chooses
// between the latitude and longitude methods.
TDms ToDms(Sim sim, double decimal, bool latitude) {
  // The outs start at zero and cpNorth, so the tuple never carries uninitialised values even if
  // the callee leaves one of them unset.
  std::int32_t d = 0, m = 0;
  Extended s = 0;
  TCardinalPoint dir = norv::cpNorth;
  if (latitude)
    sim.LatitudeDecimalDegreesToDMS(decimal, d, m, s, dir);
  else
    sim.LongitudeDecimalDegreesToDMS(decimal, d, m, s, dir);
  // Extended is narrowed to double because a Python float is a double, so any extra precision is
  // lost here.
  return {d, m, static_cast<double>(s), dir};
}

}  // namespace

void BindConversions(TSimulatorClass& cls) {
  for (const TUnit& u : kUnits)
    cls.def(u.Name, [convert = u.Convert](Sim sim, double v) {
      // The .* operator calls the captured method on sim, and the Extended result comes back to
      // Python as a float.
      return static_cast<double>((sim.*convert)(v));
    });
  cls.def("DMSToDecimalDegrees",
          [](Sim sim, std::int32_t d, std::int32_t m, double s, TCardinalPoint dir) {
            return static_cast<double>(sim.DMSToDecimalDegrees(d, m, s, dir));
          });
  cls.def("DMSToRadians",
          [](Sim sim, std::int32_t d, std::int32_t m, double s, TCardinalPoint dir) {
            return static_cast<double>(sim.DMSToRadians(d, m, s, dir));
          });
  cls.def(
      "LatitudeDecimalDegreesToDMS", [](Sim sim, double v) { return ToDms(sim, v, true); },
      "(Degree, Minute, Second, Direction) of a signed latitude.");
  cls.def(
      "LongitudeDecimalDegreesToDMS", [](Sim sim, double v) { return ToDms(sim, v, false); },
      "(Degree, Minute, Second, Direction) of a signed longitude.");
  cls.def(
      "DMSToDM",
      [](Sim sim, std::int32_t d, std::int32_t m, double s) {
        // The two outs are filled by DMSToDM and returned as a tuple instead of as Python out
        // arguments.
        std::int32_t degree = 0;
        Extended minute = 0;
        sim.DMSToDM(d, m, s, degree, minute);
        return std::make_tuple(degree, static_cast<double>(minute));
      },
      "(Degree, Minute) of degrees, minutes and seconds.");
  cls.def(
      "DMToDMS",
      [](Sim sim, std::int32_t d, double m) {
        std::int32_t degree = 0, minute = 0;
        Extended second = 0;
        sim.DMToDMS(d, m, degree, minute, second);
        return std::make_tuple(degree, minute, static_cast<double>(second));
      },
      "(Degree, Minute, Second) of degrees and decimal minutes.");
  cls.def("GetLatitudeAsDecimalDegrees",
          [](Sim sim) { return static_cast<double>(sim.GetLatitudeAsDecimalDegrees()); });
  cls.def("GetLongitudeAsDecimalDegrees",
          [](Sim sim) { return static_cast<double>(sim.GetLongitudeAsDecimalDegrees()); });
  cls.def(
      "Distance_KM",
      [](Sim sim, const TDms& lat1, const TDms& lon1, const TDms& lat2, const TDms& lon2) {
        // Each angle arrives as the same four-element tuple that ToDms returns. The four
        // structured bindings unpack them into the sixteen scalar arguments in the order the
        // library expects: latitude 1, longitude 1, latitude 2, longitude 2.
        const auto& [a1, b1, c1, d1] = lat1;
        const auto& [e1, f1, g1, h1] = lon1;
        const auto& [a2, b2, c2, d2] = lat2;
        const auto& [e2, f2, g2, h2] = lon2;
        return static_cast<double>(
            sim.Distance_KM(a1, b1, c1, d1, e1, f1, g1, h1, a2, b2, c2, d2, e2, f2, g2, h2));
      },
      py::arg("Latitude1"), py::arg("Longitude1"), py::arg("Latitude2"), py::arg("Longitude2"),
      "Great-circle distance in km between two points, each angle (Degree, Minute, Second, "
      "Direction).");
  // These two bind a non-const simulator because they move the receiver's position, unlike every
  // other method bound here.
  cls.def("AddSecondsToLatitude",
          [](TNorvGPSSimulator& sim, double s) { sim.AddSecondsToLatitude(s); });
  cls.def("AddSecondsToLongitude",
          [](TNorvGPSSimulator& sim, double s) { sim.AddSecondsToLongitude(s); });
}

}  // namespace norvpy
