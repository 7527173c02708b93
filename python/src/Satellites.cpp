// The satellite table: its records (which stay the component's), its file and the sky plot.
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <string>

#include "SimulatorParts.h"
#include "norv/framework/CairoCanvas.h"
#include "norv/satellites/Satellite.h"

namespace norvpy {
namespace {

using norv::TNorvGPSSimulator;
using norv::TSatellite;

// No constructor is bound, so Python cannot create a Satellite of its own.
void BindSatellite(py::module_& m) {
  py::class_<TSatellite>(m, "Satellite",
                         "One satellite of the receiver's table; the record stays the "
                         "Simulator's (it lives as long as the Simulator).")
      .def_property_readonly("PseudoRandomCode", &TSatellite::PseudoRandomCode)
      .def_property("Active", &TSatellite::Active, &TSatellite::SetActive)
      .def_property("Azimuth", &TSatellite::Azimuth, &TSatellite::SetAzimuth, "0 to 359.")
      .def_property("Elevation", &TSatellite::Elevation, &TSatellite::SetElevation, "0 to 90.")
      .def_property("SignalToNoiseRatio", &TSatellite::SignalToNoiseRatio,
                    &TSatellite::SetSignalToNoiseRatio, "0 to 99.")
      .def_property("SatelliteType", &TSatellite::SatelliteType, &TSatellite::SetSatelliteType)
      .def("__repr__", [](const TSatellite& s) {
        // Shows the code, and the word active only for an active record: '<Satellite 5 active>' or
        // '<Satellite 5>'.
        return "<Satellite " + std::to_string(s.PseudoRandomCode()) +
               (s.Active() ? " active" : "") + ">";
      });
}

}  // namespace

// Satellite is registered before the methods that name it, so their signatures can show and
// convert it.
void BindSatellites(TSimulatorClass& cls, py::module_& m) {
  BindSatellite(m);
  // The argument names keep the component's p_ prefixes, and Python callers use them as keywords.
  cls.def("SetSatellite", &TNorvGPSSimulator::SetSatellite, py::arg("p_PseudoRandomCode"),
          py::arg("p_Active"), py::arg("p_Elevation"), py::arg("p_Azimuth"),
          py::arg("p_SignalToNoiseRatio"), py::arg("p_SatelliteType"),
          "Sets one satellite's record; raises NMEAError for a value out of range.");
  cls.def("GetActiveSatellitesCount", &TNorvGPSSimulator::GetActiveSatellitesCount);
  // reference_internal keeps this Simulator alive for as long as Python holds the returned value.
  cls.def("GetSatellitesList", &TNorvGPSSimulator::GetSatellitesList,
          py::return_value_policy::reference_internal,
          "Every satellite record of the table (235), in code order.");
  cls.def("ResetSatellites", &TNorvGPSSimulator::ResetSatellites);
  cls.def("SatelliteTypeToStr", &TNorvGPSSimulator::SatelliteTypeToStr);
  cls.def("StrToSatelliteType", &TNorvGPSSimulator::StrToSatelliteType);
  cls.def("SaveSatellitesToFile", &TNorvGPSSimulator::SaveSatellitesToFile, py::arg("FileName"));
  cls.def("LoadSatellitesFromFile", &TNorvGPSSimulator::LoadSatellitesFromFile, py::arg("FileName"),
          "Reads the table from an INI file; a refused value raises with "
          "'FILE:LINE: [section] key: ' before its message.");
  // Bound through a lambda because the component draws onto a canvas. The binding makes the file's
  // canvas, draws on it and saves it, with white brush, black pen and PNG as the defaults.
  cls.def(
      "DrawSatellites",
      [](const TNorvGPSSimulator& sim, const std::filesystem::path& file, std::int32_t radius,
         norv::TColor brush, norv::TColor pen, norv::TImageFormat format) {
        // The canvas is a square of side 2 × Radius: a Radius of 100 gives 200 × 200.
        norv::CairoCanvas canvas(file, format, 2 * radius, 2 * radius);
        sim.DrawSatellites(canvas, radius, brush, pen);
        canvas.Save();
      },
      py::arg("FileName"), py::arg("Radius"), py::arg("BrushColor") = norv::clWhite,
      py::arg("PenColor") = norv::clBlack, py::arg("Format") = norv::ifPNG,
      "Draws the sky plot on a square of side 2 * Radius into a PNG or SVG file (colours "
      "0x00BBGGRR).");
}

}  // namespace norvpy
