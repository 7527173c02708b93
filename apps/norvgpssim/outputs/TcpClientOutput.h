#pragma once
// Epochs sent to a program that listens for TCP connections; the link is made again, with a
// growing back-off, whenever it is refused or lost.
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

#include "outputs/BackOff.h"
#include "cli/HostPort.h"
#include "outputs/Output.h"
#include "outputs/Resolve.h"
#include "norv/posix/Descriptor.h"

namespace norvgpssim {

class TcpClientOutput : public Output {
 public:
  // Resolves the host (raises CliError when it cannot) and starts the first connection.
  explicit TcpClientOutput(const HostPort& where);

  std::string Name() const override { return "tcp-connect"; }
  // Whole epochs while connected; an epoch that finds no connection is counted as dropped.
  // Nothing here waits: connecting and writing are non-blocking, and a peer that lets the
  // backlog grow past a bound is disconnected and connected again later.
  void WriteEpoch(const std::string& text) override;
  void AddPollFds(std::vector<pollfd>& fds) const override;
  void HandlePoll(const std::vector<pollfd>& fds) override;
  // Connected, with the bytes within the backlog's bound.
  bool Room(std::size_t bytes) const override;
  std::size_t Pending() const override { return FPending.size(); }
  int Clients() const override { return FState == State::Connected ? 1 : 0; }

 private:
  enum class State { Waiting, Connecting, Connected };
  using Clock = std::chrono::steady_clock;

  // Starts a connection when the back-off has run out.
  void ConnectIfDue();
  void StartConnect();
  void FinishConnect();
  void Connected();
  // Closes the socket and waits a while before the next attempt (at the next address); says
  // once, with the error, that the peer cannot be reached.
  void Fail(int error);
  // A connection that nobody answers is given up at its deadline.
  void GiveUpIfLate();
  // Wakes the run's wait when the back-off has run out, between epochs as well.
  void ArmTimer(BackOff::Duration wait);
  // Sends what the socket takes; false when the peer is gone.
  bool Flush();
  // Reads and ignores what the peer sends; false when it closed or failed.
  bool Drain();

  std::vector<SocketAddress> FAddresses;  // tried in turn
  std::size_t FNextAddress = 0;
  State FState = State::Waiting;
  norv::posix::TDescriptor FSocket;
  norv::posix::TDescriptor FTimer;
  std::string FPending;
  BackOff FBackOff;
  Clock::time_point FRetryAt{};
  Clock::time_point FConnectDeadline{};
  Clock::time_point FConnectedAt{};
  std::string FTyped;  // the peer as given, for the notices
};

}  // namespace norvgpssim
