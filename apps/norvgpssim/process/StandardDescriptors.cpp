#include "process/StandardDescriptors.h"

#include <fcntl.h>

#include <cerrno>

#include "norv/posix/SystemCalls.h"

namespace norvgpssim {

namespace {

using norv::posix::SystemCalls;

// True when fd was closed; it is then open on /dev/null (open takes the lowest free number, and
// the lower ones are open by then).
bool FillIfClosed(int fd) {
  if (SystemCalls().Fcntl(fd, F_GETFD, 0) != -1 || errno != EBADF) return false;
  const int flags = fd == 0 ? O_RDONLY : O_WRONLY;
  const int opened = SystemCalls().Open("/dev/null", flags, 0);
  if (opened >= 0 && opened != fd) SystemCalls().Close(opened);  // not expected: fd was lowest
  return true;
}

}  // namespace

ClosedStandardDescriptors FillClosedStandardDescriptors() {
  ClosedStandardDescriptors closed;
  closed.in = FillIfClosed(0);
  closed.out = FillIfClosed(1);
  closed.err = FillIfClosed(2);
  return closed;
}

}  // namespace norvgpssim
