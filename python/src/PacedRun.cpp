// The paced run: the program's outputs and pacing, driven from a thread of the module's own.
#include "PacedRun.h"

#include <sys/eventfd.h>
#include <sys/prctl.h>

#include <cerrno>

#include "cli/ExitCodes.h"
#include "norv/posix/ErrorText.h"
#include "norv/posix/SystemCalls.h"
#include "outputs/PtyOutput.h"
#include "outputs/SerialOutput.h"
#include "outputs/StdoutOutput.h"
#include "outputs/TcpOutput.h"
#include "outputs/UdpOutput.h"
#include "pacing/Pacing.h"

namespace norvpy {
namespace {

using SteadyClock = std::chrono::steady_clock;
// 1000 ns, one microsecond, of timer slack for the pacing thread.
constexpr unsigned long kEpochTimerSlackNs = 1000;

}  // namespace

// The eventfd is opened first, close-on-exec and non-blocking. If it fails, CliError is raised
// with kExitInternal before any session or output exists.
TPacedRun::TPacedRun(const norv::engine::TScenario& Scenario,
                     const norv::engine::TSessionOptions& Options, const TRunOutputs& Outputs,
                     const TRunPacing& Pacing)
    : FWake(norv::posix::SystemCalls().EventFd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!FWake.IsOpen())
    throw norvgpssim::CliError(norvgpssim::kExitInternal,
                               "eventfd: " + norv::posix::ErrnoText(errno));
  // The session must exist before OpenOutputs, because the serial output is given the session's
  // simulator.
  FSession.emplace(Scenario, Options);
  OpenOutputs(Outputs);
  // The thread starts last, after session and outputs are complete, and takes its own copy of
  // Pacing. If OpenOutputs throws, no thread has been started.
  FThread = std::thread([this, Pacing] { Loop(Pacing); });
}

// Stop can rethrow the run's failure. It is dropped here because a destructor must not throw.
TPacedRun::~TPacedRun() {
  try {
    Stop();
  } catch (...) {  // a failure nobody asked for after the end of the run
  }
}

// Outputs open in a fixed order: serial, pty, TCP, stdout, then each UDP target. Emit writes in
// that same order.
void TPacedRun::OpenOutputs(const TRunOutputs& o) {
  if (!o.SerialPort.empty())
    FOutputs.push_back(std::make_unique<norvgpssim::SerialOutput>(FSession->Simulator(),
                                                                  o.SerialPort, o.Baud, false));
  if (o.Pty) {
    auto pty = std::make_unique<norvgpssim::PtyOutput>(o.PtyLink, true);
    FPtyDevice = pty->DevicePath();
    FOutputs.push_back(std::move(pty));
  }
  if (o.TcpPort) {
    auto tcp = std::make_unique<norvgpssim::TcpOutput>(o.BindAddress, *o.TcpPort);
    // The port is read back after opening, so a requested port of 0 reports the port actually
    // bound.
    FTcpPort = tcp->Port();
    FOutputs.push_back(std::move(tcp));
  }
  if (o.Stdout) FOutputs.push_back(std::make_unique<norvgpssim::StdoutOutput>());
  for (const std::string& where : o.Udp)
    FOutputs.push_back(std::make_unique<norvgpssim::UdpOutput>(
        norvgpssim::ParseHostPort("udp", where, norvgpssim::kNmeaUdpPort),
        norvgpssim::UdpSettings{}));
}

// Any exception from Play is kept for the caller's thread through Finish. A normal return records
// no failure.
void TPacedRun::Loop(TRunPacing Pacing) {
  try {
    Play(Pacing);
    Finish(nullptr);
  } catch (...) {
    Finish(std::current_exception());
  }
}

void TPacedRun::Play(const TRunPacing& Pacing) {
  std::optional<norvgpssim::WallPacer> pacer;
  // A paced run anchors epoch 0 to the next whole second, both on the wall clock and on the steady
  // clock used for deadlines.
  if (Pacing.Paced) {
    const norvgpssim::WholeSecond first = norvgpssim::NextWholeSecond();
    {
      const std::lock_guard lock(FLock);
      // The lock is held because the caller's thread may be calling Set or Fire on the same
      // session.
      if (!Pacing.KeepStart) FSession->StartAt(first.unixMs);
    }
    pacer.emplace(first.steady, Pacing.RateHz, Pacing.TimeScale);
    // An epoch starts on its deadline rather than up to the default timer slack late.
    norv::posix::SystemCalls().Prctl(PR_SET_TIMERSLACK, kEpochTimerSlackNs);
  }
  // Without Count the loop runs until stopped or until every output is gone. A Count of 0 writes
  // nothing.
  for (std::uint64_t k = 0; !Pacing.Count || k < *Pacing.Count; ++k) {
    norv::engine::TEpoch epoch;
    {
      const std::lock_guard lock(FLock);
      epoch = FSession->Epoch();  // built before its deadline, so that it goes out on time
    }
    // Unpaced, WaitFor gets no deadline and only serves the outputs once with a zero timeout. A
    // false result means Stop was asked for, and the thread ends without recording a failure.
    if (!WaitFor(pacer ? std::optional(pacer->Deadline(k)) : std::nullopt)) return;
    // A held-back epoch with empty text writes nothing, yet still counts as an epoch below.
    if (!epoch.Text.empty()) Emit(epoch.Text);
    {
      const std::lock_guard lock(FLock);
      ++FEpochs;
    }
    FChanged.notify_all();
    // Emit drops finished outputs, so the run ends once none remain. The same happens after the
    // first epoch if no output was configured at all.
    if (FOutputs.empty()) return;
  }
}

// The poll set is rebuilt every round, the eventfd first and then each output's descriptors. A
// readable eventfd returns false at once, before the outputs are served. With a deadline, the loop
// polls until it has passed.
bool TPacedRun::WaitFor(std::optional<SteadyClock::time_point> Deadline) {
  do {
    const timespec timeout =
        Deadline ? norvgpssim::PollTimeout(*Deadline, SteadyClock::now()) : timespec{};
    std::vector<pollfd> fds{{FWake.Get(), POLLIN, 0}};
    for (const auto& out : FOutputs) out->AddPollFds(fds);
    const int ready = norv::posix::SystemCalls().PPoll(fds.data(), fds.size(), &timeout, nullptr);
    if (norvgpssim::EventsFor(fds, FWake.Get()) != 0) return false;
    if (ready > 0)
      for (const auto& out : FOutputs) out->HandlePoll(fds);
  } while (Deadline && SteadyClock::now() < *Deadline);
  const std::lock_guard lock(FLock);
  // This catches a stop request whose flag was set after the last poll, so the epoch is then not
  // written.
  return !FStopRequested;
}

void TPacedRun::Emit(const std::string& Text) {
  for (const auto& out : FOutputs) out->WriteEpoch(Text);
  // Outputs that report Finished are destroyed here, in the thread that owns them.
  std::erase_if(FOutputs, [](const auto& out) { return out->Finished(); });
}

// The flags are set under the lock before notifying, so a waiter in WaitEpochs sees FFinished when
// it wakes.
void TPacedRun::Finish(std::exception_ptr Failure) {
  {
    const std::lock_guard lock(FLock);
    FFinished = true;
    FFailure = Failure;
  }
  FChanged.notify_all();
}

// Swapping the failure out raises it at most once. Later calls from WaitEpochs, Stop or the
// destructor find nothing.
void TPacedRun::RaiseFailure() {
  std::exception_ptr failure;
  {
    const std::lock_guard lock(FLock);
    std::swap(failure, FFailure);
  }
  if (failure) std::rethrow_exception(failure);
}

void TPacedRun::Set(const std::string& Key, const std::string& Value) {
  const std::lock_guard lock(FLock);
  FSession->Set(Key, Value);
}

void TPacedRun::Fire(const std::string& Action) {
  const std::lock_guard lock(FLock);
  FSession->Fire(Action);
}

bool TPacedRun::WaitEpochs(std::uint64_t N, std::optional<double> TimeoutSeconds) {
  std::unique_lock lock(FLock);
  // The target is relative to the call. For example, with FEpochs at 5 and N at 3, it waits for 8.
  const std::uint64_t target = FEpochs + N;
  const auto done = [&] { return FEpochs >= target || FFinished; };
  if (TimeoutSeconds)
    FChanged.wait_for(lock, std::chrono::duration<double>(*TimeoutSeconds), done);
  else
    FChanged.wait(lock, done);
  // A timeout or a run that ended early gives false. Any failure is raised only after unlocking.
  const bool reached = FEpochs >= target;
  lock.unlock();
  RaiseFailure();
  return reached;
}

// Order matters: the flag is set, the eventfd is written to wake a pending poll, the thread is
// joined, and only then are the outputs cleared, since until then they belong to the thread. A
// second call finds the thread not joinable and the failure already taken.
void TPacedRun::Stop() {
  {
    const std::lock_guard lock(FLock);
    FStopRequested = true;
  }
  norv::posix::SystemCalls().EventFdWrite(FWake.Get(), 1);
  if (FThread.joinable()) FThread.join();
  FOutputs.clear();  // the pty's link goes, the port is closed
  RaiseFailure();
}

std::uint64_t TPacedRun::Epochs() const {
  const std::lock_guard lock(FLock);
  return FEpochs;
}

// False as soon as Finish has run, whether the run ended normally, failed or was stopped.
bool TPacedRun::Running() const {
  const std::lock_guard lock(FLock);
  return !FFinished;
}

}  // namespace norvpy
