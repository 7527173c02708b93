#pragma once
// TPacedRun: a session paced on the wall clock in a thread of its own, its epochs written to the
// program's outputs, changed and watched from the caller's thread.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"
#include "norv/posix/Descriptor.h"
#include "outputs/Output.h"

namespace norvpy {

// Where a run's epochs go; any number of them at once.
struct TRunOutputs {
  bool Pty = false;
  std::filesystem::path PtyLink;         // a symlink to the pty's device; empty: none
  std::optional<std::uint16_t> TcpPort;  // 0: any free port
  std::string BindAddress = "127.0.0.1";
  std::string SerialPort;  // empty: none
  std::int32_t Baud = 4800;
  bool Stdout = false;
  std::vector<std::string> Udp;  // HOST[:PORT] each, port 10110 by default
};

struct TRunPacing {
  bool Paced = true;       // false: epochs as fast as the outputs take them
  double RateHz = 1;       // the session's epochs a second
  double TimeScale = 1;    // wall-clock speed-up of a paced run
  bool KeepStart = false;  // true: the session's own start instant (otherwise the first second)
  std::optional<std::uint64_t> Count;  // the epochs to write; none: until stopped
};

class TPacedRun {
 public:
  // Builds the session, opens every output (raising CliError for one that cannot be opened,
  // after closing the others) and starts the thread.
  TPacedRun(const norv::engine::TScenario& Scenario, const norv::engine::TSessionOptions& Options,
            const TRunOutputs& Outputs, const TRunPacing& Pacing);
  // Stops the thread and closes the outputs; a failure of the run is dropped here.
  ~TPacedRun();
  TPacedRun(const TPacedRun&) = delete;
  TPacedRun& operator=(const TPacedRun&) = delete;

  // The session's Set and Fire, for the epoch after the one waiting to go out.
  void Set(const std::string& Key, const std::string& Value);
  void Fire(const std::string& Action);
  // Waits until N more epochs have been written than when it was called, or the run has
  // ended, or TimeoutSeconds have passed; true when the N epochs were written. Raises the
  // run's failure.
  bool WaitEpochs(std::uint64_t N, std::optional<double> TimeoutSeconds);
  // Ends the run (at once, even within a wait) and joins the thread; raises the run's failure.
  void Stop();

  std::uint64_t Epochs() const;
  bool Running() const;
  const std::string& PtyDevice() const { return FPtyDevice; }
  std::optional<std::uint16_t> TcpPort() const { return FTcpPort; }

 private:
  void OpenOutputs(const TRunOutputs& Outputs);
  // Plays the epochs and records how the run ended.
  void Loop(TRunPacing Pacing);
  // The epochs: built under the lock, written on their deadlines.
  void Play(const TRunPacing& Pacing);
  // Waits for the deadline (none: only serves the outputs once); false when stopped.
  bool WaitFor(std::optional<std::chrono::steady_clock::time_point> Deadline);
  void Emit(const std::string& Text);
  void Finish(std::exception_ptr Failure);
  void RaiseFailure();

  mutable std::mutex FLock;  // the session, the counters and the failure
  std::condition_variable FChanged;
  std::optional<norv::engine::TSession> FSession;
  std::vector<std::unique_ptr<norvgpssim::Output>> FOutputs;  // the thread's alone once started
  std::string FPtyDevice;
  std::optional<std::uint16_t> FTcpPort;
  norv::posix::TDescriptor FWake;  // an eventfd: Stop ends a wait at once
  bool FStopRequested = false;
  bool FFinished = false;
  std::uint64_t FEpochs = 0;
  std::exception_ptr FFailure;
  std::thread FThread;
};

}  // namespace norvpy
