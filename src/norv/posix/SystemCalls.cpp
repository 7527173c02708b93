// The real system calls behind the seam.
#include "norv/posix/SystemCalls.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace norv::posix {

namespace {

// Initialised before any code runs (constinit): the stop-signal handler may read it at any time.
constinit TSystemCalls gCalls{
    .Open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    .Close = ::close,
    .Read = ::read,
    .Write = ::write,
    .Fcntl = [](int fd, int command, long arg) { return ::fcntl(fd, command, arg); },
    .Ioctl = [](int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); },
    .Flock = ::flock,
    .Fsync = ::fsync,
    .Fchown = ::fchown,
    .Fchmod = ::fchmod,
    .Stat = ::stat,
    .Lstat = ::lstat,
    .Rename = ::rename,
    .Unlink = ::unlink,
    .Symlink = ::symlink,
    .Linkat = ::linkat,
    .MkOsTemp = ::mkostemp,
    .Umask = ::umask,
    .Pipe2 = ::pipe2,
    .EventFd = ::eventfd,
    .EventFdRead = ::eventfd_read,
    .EventFdWrite = ::eventfd_write,
    .TimerFdCreate = ::timerfd_create,
    .TimerFdSetTime = ::timerfd_settime,
    .Poll = ::poll,
    .PPoll = ::ppoll,
    .TcGetAttr = ::tcgetattr,
    .TcSetAttr = ::tcsetattr,
    .TcFlush = ::tcflush,
    .IsATty = ::isatty,
    .TcGetPgrp = ::tcgetpgrp,
    .GetPgrp = ::getpgrp,
    .PosixOpenPt = ::posix_openpt,
    .GrantPt = ::grantpt,
    .UnlockPt = ::unlockpt,
    .PtsName = ::ptsname_r,
    .GetAddrInfo = ::getaddrinfo,
    .FreeAddrInfo = ::freeaddrinfo,
    .Socket = ::socket,
    .SetSockOpt = ::setsockopt,
    .Bind = ::bind,
    .Listen = ::listen,
    .GetSockName = ::getsockname,
    .Accept4 = ::accept4,
    .Recv = ::recv,
    .Connect = ::connect,
    .GetSockOpt = ::getsockopt,
    .SendTo = ::sendto,
    .SigAction = ::sigaction,
    .Prctl = [](int option, unsigned long arg) { return ::prctl(option, arg, 0UL, 0UL, 0UL); },
};

}  // namespace

// Returns a reference to the single table, not a copy, so a member that a test assigns through it
// is what every later call in the program makes, the stop-signal handler's included. Because the
// table is constant-initialised, calls made during static initialisation, before main, already
// reach the real functions. The members are plain function pointers, so a replacement must be a
// function or a captureless lambda of the same signature. The lambdas here fix open, fcntl, ioctl
// and prctl to one form, and prctl's passes zero for its three trailing arguments.
TSystemCalls& SystemCalls() { return gCalls; }

}  // namespace norv::posix
