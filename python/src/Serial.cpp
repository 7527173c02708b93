// The component's own serial line. Writing may wait for the device, so these release the GIL.
#include <string>

#include "SimulatorParts.h"

namespace norvpy {

void BindSerial(TSimulatorClass& cls) {
  using norv::TNorvGPSSimulator;
  using Release = py::call_guard<py::gil_scoped_release>;
  cls.def(
      "Connect",
      [](TNorvGPSSimulator& sim, const std::string& port, std::int32_t baud) {
        // The overload follows which arguments carry a value: '' picks Connect(), a port with
        // BaudRateValue 0 or below picks Connect(port), and otherwise both are passed. A rate
        // given without a port is ignored.
        return port.empty() ? sim.Connect()
               : baud > 0   ? sim.Connect(port, baud)
                            : sim.Connect(port);
      },
      py::arg("SerialPortName") = "", py::arg("BaudRateValue") = 0, Release(),
      "Opens the port (the Port property when none is given) at the rate given (BaudRate "
      "when none); False on failure, with the reason in LastError().");
  cls.def("SetDCBState", &TNorvGPSSimulator::SetDCBState, Release());
  cls.def("IsConnected", &TNorvGPSSimulator::IsConnected);
  cls.def("Disconnect", &TNorvGPSSimulator::Disconnect, Release());
  cls.def("Send", &TNorvGPSSimulator::Send, Release(),
          "Writes the text; returns the bytes written.");
  cls.def("GetSerialPort", &TNorvGPSSimulator::GetSerialPort);
  cls.def("GetBaudRate", &TNorvGPSSimulator::GetBaudRate);
  cls.def("LastError", &TNorvGPSSimulator::LastError);
  // Transmit and the two OnNewThread calls also drop the GIL, so other Python threads run while
  // they write.
  cls.def("Transmit", &TNorvGPSSimulator::Transmit, Release(), "Sends GetNMEA on the port.");
  cls.def("TransmitOnNewThread", &TNorvGPSSimulator::TransmitOnNewThread, Release());
  cls.def("SendOnNewThread", &TNorvGPSSimulator::SendOnNewThread, Release());
}

}  // namespace norvpy
