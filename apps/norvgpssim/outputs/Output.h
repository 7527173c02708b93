#pragma once
// A destination of the epochs' sentences: stdout, a serial port, a pseudo-terminal, TCP
// clients or a TCP peer, UDP.
#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "norv/posix/ErrorText.h"

namespace norvgpssim {

class Output {
 public:
  virtual ~Output() = default;

  // Short name for diagnostics and the status line ("stdout", "tcp", ...).
  virtual std::string Name() const = 0;
  // Sends one epoch's text. A destination that can no longer be used raises CliError.
  virtual void WriteEpoch(const std::string& text) = 0;
  // True once the destination has gone for good (stdout closed by its reader).
  virtual bool Finished() const { return false; }

  // Descriptors to watch while waiting for the next epoch, and the handling of their events
  // (new TCP clients, bytes a pty client writes back).
  virtual void AddPollFds(std::vector<pollfd>& fds) const { (void)fds; }
  virtual void HandlePoll(const std::vector<pollfd>& fds) { (void)fds; }

  std::uint64_t BytesSent() const { return FBytesSent; }
  // Bytes given up on because nobody read them (pty backlog, a TCP client that fell behind).
  std::uint64_t BytesDropped() const { return FBytesDropped; }
  // Whether bytes more can be queued now without dropping anything (a backlog's bound); an
  // output that waits for its reader itself says yes.
  virtual bool Room(std::size_t bytes) const {
    (void)bytes;
    return true;
  }
  // Bytes queued and not yet taken by the system.
  virtual std::size_t Pending() const { return 0; }
  // Connected clients, or -1 where the notion does not apply.
  virtual int Clients() const { return -1; }
  // What the output has to say since the last call (it began to fail, with the error, or it
  // works again), for the program's notes on stderr.
  std::vector<std::string> TakeNotices() { return std::exchange(FNotices, {}); }

 protected:
  // Says once that the output fails (with why), or once that it works again.
  void ReportFailing(const std::string& what) {
    if (!FFailing) FNotices.push_back(what);
    FFailing = true;
  }
  void ReportWorking(const std::string& what) {
    if (FFailing) FNotices.push_back(what);
    FFailing = false;
  }

  std::uint64_t FBytesSent = 0;
  std::uint64_t FBytesDropped = 0;

 private:
  std::vector<std::string> FNotices;
  bool FFailing = false;
};

// The events reported for fd in a poll set built by AddPollFds (0 when not there).
short EventsFor(const std::vector<pollfd>& fds, int fd);

// The text of errno for messages: "No such file or directory".
using norv::posix::ErrnoText;

}  // namespace norvgpssim
