#pragma once
// The three standard descriptors at start: one the caller closed (`>&-`) is opened on /dev/null,
// so that no descriptor the program opens later (an eventfd, a socket) takes its number and
// receives text meant for stdout or stderr.
namespace norvgpssim {

struct ClosedStandardDescriptors {
  bool in = false, out = false, err = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; call first in main(), before
// anything else opens a descriptor. Returns which were closed.
ClosedStandardDescriptors FillClosedStandardDescriptors();

}  // namespace norvgpssim
