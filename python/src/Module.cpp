// The module norvgpssim._norvgpssim: the component, the engine and the paced runner.
#include "Bindings.h"

PYBIND11_MODULE(_norvgpssim, m) {
  m.doc() =
      "A simulated GPS receiver: its NMEA 0183 sentences, scenarios run epoch by epoch, "
      "and paced runs onto a pseudo-terminal, TCP, a serial port or stdout.";
  norvpy::BindErrors(m);
  norvpy::BindEnums(m);
  norvpy::BindNavigation(m);
  norvpy::BindSimulator(m);
  norvpy::BindEngine(m);
  norvpy::BindRunner(m);
}
