// The enumerations, with their values also at module level (norvgpssim.cpNorth), as the
// component's names stand alone.
#include "Bindings.h"
#include "norv/framework/CairoCanvas.h"
#include "norv/framework/NMEACommands.h"
#include "norv/model/NorvTypes.h"

namespace norvpy {

// export_values copies each value onto the module as well, so norvgpssim.cpNorth and
// norvgpssim.TCardinalPoint.cpNorth are the same object. A value name shared by two of these enums
// would collide at module level.
void BindEnums(py::module_& m) {
  py::enum_<norv::TCardinalPoint>(m, "TCardinalPoint", "Hemisphere of a latitude or longitude.")
      .value("cpNorth", norv::cpNorth)
      .value("cpSouth", norv::cpSouth)
      .value("cpEast", norv::cpEast)
      .value("cpWest", norv::cpWest)
      .export_values();
  py::enum_<norv::TSatelliteType>(m, "TSatelliteType", "Constellation of a satellite.")
      .value("GpsSatellite", norv::GpsSatellite)
      .value("GlonassSatellite", norv::GlonassSatellite)
      .value("BeidouSatellite", norv::BeidouSatellite)
      .export_values();
  // Session's commands option takes values of this enum or their names.
  py::enum_<norv::TNMEACommand>(m, "TNMEACommand", "A sentence kind of the Commands set.")
      .value("GPGLL", norv::GPGLL)
      .value("GPGGA", norv::GPGGA)
      .value("GPVTG", norv::GPVTG)
      .value("GPRMC", norv::GPRMC)
      .value("GPGSA", norv::GPGSA)
      .value("GPGSV", norv::GPGSV)
      .value("GPZDA", norv::GPZDA)
      .value("GPWPL", norv::GPWPL)
      .value("GPRTE", norv::GPRTE)
      .value("GPAAM", norv::GPAAM)
      .value("AllNMEA", norv::AllNMEA)
      .export_values();
  // Only the two formats listed here are reachable from Python.
  py::enum_<norv::TImageFormat>(m, "TImageFormat", "Image file format of the sky plot.")
      .value("ifPNG", norv::ifPNG)
      .value("ifSVG", norv::ifSVG)
      .export_values();
}

}  // namespace norvpy
