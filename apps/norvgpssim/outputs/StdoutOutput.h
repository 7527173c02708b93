#pragma once
// Epochs written to standard output.
#include "outputs/Output.h"
#include "norv/posix/Descriptor.h"

namespace norvgpssim {

class StdoutOutput : public Output {
 public:
  // wakeFd: readable once the run must stop; a write waiting for the reader then gives up
  // (-1: none).
  explicit StdoutOutput(int wakeFd = -1);
  std::string Name() const override { return "stdout"; }
  // Waits for the reader as long as it takes, unless woken; a write given up on that way ends
  // the epoch short.
  void WriteEpoch(const std::string& text) override;
  // A reader that has gone away (`norvgpssim | head`) ends this output, not with an error.
  bool Finished() const override { return FClosed; }

 private:
  // stdout opened again, non-blocking, where it is a pipe, FIFO or terminal (else not open).
  norv::posix::TDescriptor FOwn;
  int FFd;
  int FWakeFd;
  bool FClosed = false;
};

}  // namespace norvgpssim
