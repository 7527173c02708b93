#pragma once
// TSystemCalls: the one table of the system calls that the library and the CLI make, replaceable
// so that tests can force failures (EINTR, EIO, short writes, ENOSPC, EMFILE) without real
// hardware, a full disk or root. Nothing outside this folder calls the system directly
// (scripts/check_system_calls.py keeps it so).
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>
#include <time.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace norv::posix {

// Every system call made through the seam; each member starts as the real call. Calls that take
// variable arguments (open, fcntl, ioctl, prctl) have the one form the program uses.
struct TSystemCalls {
  // Descriptors and files.
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Close)(int fd);
  ssize_t (*Read)(int fd, void* data, std::size_t count);
  ssize_t (*Write)(int fd, const void* data, std::size_t count);
  int (*Fcntl)(int fd, int command, long arg);
  int (*Ioctl)(int fd, unsigned long request, void* arg);
  int (*Flock)(int fd, int operation);
  int (*Fsync)(int fd);
  int (*Fchown)(int fd, uid_t owner, gid_t group);
  int (*Fchmod)(int fd, mode_t mode);
  int (*Stat)(const char* path, struct stat* status);
  int (*Lstat)(const char* path, struct stat* status);
  int (*Rename)(const char* from, const char* to);
  int (*Unlink)(const char* path);
  int (*Symlink)(const char* target, const char* link);
  int (*Linkat)(int fromDir, const char* from, int toDir, const char* to, int flags);
  int (*MkOsTemp)(char* name, int flags);  // a new file named from the XXXXXX template
  mode_t (*Umask)(mode_t mask);
  int (*Pipe2)(int fds[2], int flags);
  int (*EventFd)(unsigned initial, int flags);
  int (*EventFdRead)(int fd, std::uint64_t* value);
  int (*EventFdWrite)(int fd, std::uint64_t value);
  int (*TimerFdCreate)(int clock, int flags);
  int (*TimerFdSetTime)(int fd, int flags, const itimerspec* value, itimerspec* old);

  // Waiting.
  int (*Poll)(pollfd* fds, nfds_t count, int timeoutMs);
  int (*PPoll)(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);

  // Terminals and pseudo-terminals.
  int (*TcGetAttr)(int fd, termios* attributes);
  int (*TcSetAttr)(int fd, int when, const termios* attributes);
  int (*TcFlush)(int fd, int queue);
  int (*IsATty)(int fd);
  pid_t (*TcGetPgrp)(int fd);
  pid_t (*GetPgrp)();
  int (*PosixOpenPt)(int flags);
  int (*GrantPt)(int fd);
  int (*UnlockPt)(int fd);
  int (*PtsName)(int fd, char* name, std::size_t size);

  // Sockets.
  int (*GetAddrInfo)(const char* host, const char* service, const addrinfo* hints,
                     addrinfo** found);
  void (*FreeAddrInfo)(addrinfo* found);  // frees what GetAddrInfo returned
  int (*Socket)(int domain, int type, int protocol);
  int (*SetSockOpt)(int fd, int level, int name, const void* value, socklen_t size);
  int (*Bind)(int fd, const sockaddr* address, socklen_t size);
  int (*Listen)(int fd, int backlog);
  int (*GetSockName)(int fd, sockaddr* address, socklen_t* size);
  int (*Accept4)(int fd, sockaddr* address, socklen_t* size, int flags);
  ssize_t (*Recv)(int fd, void* data, std::size_t count, int flags);
  int (*Connect)(int fd, const sockaddr* address, socklen_t size);
  int (*GetSockOpt)(int fd, int level, int name, void* value, socklen_t* size);
  ssize_t (*SendTo)(int fd, const void* data, std::size_t count, int flags,
                    const sockaddr* address, socklen_t size);

  // The process.
  int (*SigAction)(int signal, const struct sigaction* action, struct sigaction* old);
  int (*Prctl)(int option, unsigned long arg);
};

// The table in use. A test may replace members while no call is in progress and must put the
// previous table back afterwards.
TSystemCalls& SystemCalls();

// Repeats a call that a signal interrupted (-1 with EINTR) before it did anything.
template <class Call>
auto RetryOnEintr(Call call) {
  for (;;) {
    auto result = call();
    if (!(result == -1 && errno == EINTR)) return result;
  }
}

}  // namespace norv::posix
