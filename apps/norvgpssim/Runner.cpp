#include "Runner.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "outputs/Datagrams.h"
#include "outputs/LineShortfall.h"
#include "pacing/Pacing.h"
#include "cli/ExitCodes.h"
#include "clock/CalendarRange.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/engine/Errors.h"
#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"
#include "norv/framework/MessageDialog.h"
#include "norv/framework/SysUtils.h"
#include "norv/posix/SystemCalls.h"
#include "outputs/Output.h"
#include "outputs/PtyOutput.h"
#include "outputs/SerialOutput.h"
#include "outputs/StdoutOutput.h"
#include "outputs/TcpClientOutput.h"
#include "outputs/TcpOutput.h"
#include "outputs/UdpOutput.h"
#include "process/Signals.h"
#include "status/StatusLine.h"

namespace norvgpssim {

namespace {

using namespace norv::engine;
using SteadyClock = std::chrono::steady_clock;

constexpr unsigned long kEpochTimerSlackNs = 1000;
// A stall's backlog is written in pieces no larger than a pipe writes at once (PIPE_BUF), so
// that a reader that stops taking it sees whole sentences; the outputs get this long in all.
constexpr std::size_t kPieceBytes = 4096;
constexpr std::size_t kBurstBytes = 64 * 1024;
constexpr auto kBacklogWait = std::chrono::seconds(5);
constexpr auto kOutputPollStep = std::chrono::milliseconds(10);

std::string PositionText(const norv::TNorvGPSSimulator& sim) {
  const long double lat = sim.GetLatitudeAsDecimalDegrees(), lon = sim.GetLongitudeAsDecimalDegrees();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f%c %.6f%c", static_cast<double>(std::fabs(lat)),
                lat < 0 ? 'S' : 'N', static_cast<double>(std::fabs(lon)), lon < 0 ? 'W' : 'E');
  return buf;
}

// The number of epochs --count and --duration allow (the smaller), or none.
std::optional<std::uint64_t> EpochLimit(const RunOptions& o) {
  std::optional<std::uint64_t> limit = o.count;
  if (o.durationSeconds) {
    const auto byDuration =
        static_cast<std::uint64_t>(std::ceil(*o.durationSeconds * o.rateHz - 1e-9));
    limit = limit ? std::min(*limit, byDuration) : byDuration;
  }
  return limit;
}

class Simulation {
 public:
  explicit Simulation(const RunOptions& o) : FOptions(o), FStatus(o.status) {
    // What the scenario and the outputs have to say waits until the run can start: a note
    // about the scenario is not shown ahead of an unrelated fatal error (an output that cannot
    // be opened), but is with the scenario's own.
    try {
      Start();
    } catch (const EScenarioError&) {
      ReleaseNotes();
      throw;
    }
    ReleaseNotes();
  }

  int Run() {
    const std::optional<std::uint64_t> limit = EpochLimit(FOptions);
    std::optional<WallPacer> pacer;
    if (!FOptions.deterministic) {
      const WholeSecond first = NextWholeSecond();
      if (!FOptions.startUnixMs) FSession->StartAt(first.unixMs);
      pacer.emplace(first.steady, FOptions.rateHz, FOptions.timeScale);
      // The kernel may let this thread's timers fire up to its timer slack late (50 us by
      // default) to save wake-ups; an epoch should start on its deadline instead.
      norv::posix::SystemCalls().Prctl(PR_SET_TIMERSLACK, kEpochTimerSlackNs);
    }
    for (std::uint64_t k = 0; !limit || k < *limit; ++k) {
      if (!InCalendar(FSession->NextUnixMs())) {
        Note("the clock has reached the end of the calendar: stopping");
        break;
      }
      // Built before its deadline, so that the line gets it on the second; nothing changes the
      // state while the loop waits.
      const TEpoch epoch = FSession->Epoch();
      Heard(epoch.Events);
      if (k == 0) CheckLine(epoch.Text.size());
      if (!WaitForEpoch(pacer ? std::optional(pacer->Deadline(k)) : std::nullopt)) break;
      if (epoch.Text.size() > kBurstBytes) {
        // A stall's end: its backlog goes in pieces the outputs can take before the next epoch.
        EmitInPieces(epoch.Text,
                     pacer ? pacer->Deadline(k + 1) : SteadyClock::now() + kBacklogWait);
        if (FOutputs.empty()) break;
      } else if (!epoch.Text.empty() && !Emit(epoch.Text)) {
        break;
      }
      if (FSignals.Requested()) break;  // it may have cut a write short
      if (pacer) WarnIfBehind(pacer->Deadline(k + 1));
      ShowStatus(k, epoch.UnixMs);
    }
    WriteBacklog();
    return kExitOk;
  }

 private:
  void Start() {
    const RunOptions& o = FOptions;
    // A refused scenario value is reported with its file and line by the scenario loader; the
    // component's own message box would only repeat it.
    norv::SetMessageDialogHandler([](const std::string&) {});
    // Checked before any output; without a start time the run starts at the next whole second.
    const std::int64_t firstMs = o.startUnixMs.value_or(
        o.deterministic ? kDeterministicStartUnixMs : NextWholeSecond().unixMs);
    if (!InCalendar(firstMs))
      throw CliError(kExitUsage, "--start-time is outside the calendar" + CalendarRangeText());
    CheckRunInCalendar(EpochSchedule(firstMs, o.rateHz), EpochLimit(o));
    const TDiagnostics warn = [this](const std::string& w) { Note(w); };
    const TScenario scenario =
        o.scenario ? TScenario::Load(*o.scenario, warn, o.strict) : TScenario::Builtin();
    FSession.emplace(scenario, SessionOptions(firstMs, warn));
    if (o.deterministic && !EpochLimit(o))
      Note("--deterministic without --count or --duration runs unpaced until stopped");
    OpenOutputs();
  }

  void ReleaseNotes() {
    FHolding = false;
    for (const std::string& note : FHeld) Note(note);
    FHeld.clear();
  }

  TSessionOptions SessionOptions(std::int64_t firstMs, const TDiagnostics& warn) const {
    const RunOptions& o = FOptions;
    TSessionOptions s;
    s.StartUnixMs = firstMs;
    s.RateHz = o.rateHz;
    s.Seed = o.seed;
    s.Profile = o.profile;
    s.Talker = o.talker;
    s.Commands = o.commands;
    s.Faults = o.faults;
    s.Diagnostics = warn;
    return s;
  }

  // The events an epoch fired: the last for the status line, each to stderr with --log-events.
  void Heard(const std::vector<std::string>& events) {
    if (events.empty()) return;
    FLastEvent = events.back();
    if (FOptions.logEvents)
      for (const std::string& e : events) Note("event " + e);
  }

  void OpenOutputs() {
    const RunOptions& o = FOptions;
    if (o.port) {
      FOutputs.push_back(std::make_unique<SerialOutput>(FSession->Simulator(), *o.port, o.baud,
                                                        o.background, FSignals.WakeFd()));
      Note("transmitting on " + norv::Excerpt(*o.port) + " at " + std::to_string(o.baud) + " baud" +
           (o.background ? " (sender thread)" : ""));
    }
    if (o.pty) {
      auto pty = std::make_unique<PtyOutput>(o.ptyLink, !o.deterministic, FSignals.WakeFd());
      Note("pseudo-terminal " + pty->DevicePath() +
           (o.ptyLink.empty() ? "" : " (symlink " + norv::Excerpt(o.ptyLink) + ")"));
      FOutputs.push_back(std::move(pty));
    }
    if (o.tcpPort) {
      auto tcp = std::make_unique<TcpOutput>(o.bindAddress, *o.tcpPort, o.maxClients);
      Note("TCP server on " + tcp->Endpoint());
      FOutputs.push_back(std::move(tcp));
    }
    OpenNetworkClients();
    if (o.toStdout) {
      FStdoutIsTerminal = norv::posix::SystemCalls().IsATty(STDOUT_FILENO) == 1;
      FOutputs.push_back(std::make_unique<StdoutOutput>(FSignals.WakeFd()));
    }
  }

  void OpenNetworkClients() {
    const RunOptions& o = FOptions;
    const UdpSettings udp{o.udpSentenceDatagrams ? DatagramMode::Sentence : DatagramMode::Epoch,
                          o.udpHops, o.udpInterface};
    bool multicast = false;
    for (const HostPort& where : o.udp) {
      auto out = std::make_unique<UdpOutput>(where, udp);
      multicast = multicast || out->Multicast();
      FOutputs.push_back(std::move(out));
      Note("UDP to " + HostPortText(where) +
           (o.udpSentenceDatagrams ? ", a sentence a datagram" : ""));
    }
    if (o.udpMulticastOptions && !multicast)
      Note("--udp-ttl and --udp-interface apply to multicast groups only; no --udp destination "
           "is one, so they are ignored");
    for (const HostPort& where : o.tcpConnect) {
      FOutputs.push_back(std::make_unique<TcpClientOutput>(where));
      Note("TCP client to " + HostPortText(where));
    }
  }

  // Waits until the deadline (none: no pacing) while serving the outputs' clients. False when
  // a stop was requested.
  bool WaitForEpoch(std::optional<SteadyClock::time_point> deadline) {
    do {
      const timespec timeout = deadline ? PollTimeout(*deadline, SteadyClock::now()) : timespec{};
      std::vector<pollfd> fds{{FSignals.WakeFd(), POLLIN, 0}};
      for (const auto& out : FOutputs) out->AddPollFds(fds);
      const int ready =
          norv::posix::SystemCalls().PPoll(fds.data(), fds.size(), &timeout, nullptr);
      if (FSignals.Requested()) return false;
      if (ready > 0)
        for (const auto& out : FOutputs) out->HandlePoll(fds);
      NoteOutputs();
    } while (deadline && SteadyClock::now() < *deadline);
    return !FSignals.Requested();
  }

  // However the run ended (its count, a signal, a failed output): what a stall still holds goes
  // out as far as the outputs take it within a bounded time, and each output's share is said.
  void WriteBacklog() {
    const std::string held = FSession->TakeBacklog();
    if (held.empty() || FOutputs.empty()) return;
    std::vector<std::pair<const Output*, std::uint64_t>> before;
    for (const auto& out : FOutputs) before.emplace_back(out.get(), out->BytesSent());
    const SteadyClock::time_point deadline = SteadyClock::now() + kBacklogWait;
    EmitInPieces(held, deadline);
    while (!FSignals.Requested() && SteadyClock::now() < deadline && Pending())
      WaitForEpoch(std::min(deadline, SteadyClock::now() + kOutputPollStep));
    for (const auto& entry : before) {
      const auto now = std::find_if(FOutputs.begin(), FOutputs.end(),
                                    [&](const auto& o) { return o.get() == entry.first; });
      if (now == FOutputs.end()) continue;
      const std::uint64_t took = (*now)->BytesSent() - entry.second;
      Note((*now)->Name() + " took " + std::to_string(std::min<std::uint64_t>(took, held.size())) +
           " of the " + std::to_string(held.size()) + " bytes a stall held back" +
           (took < held.size() ? "; the rest is dropped" : ""));
    }
  }

  // A burst too big for one write (a stall's backlog) goes in pieces of whole sentences, each
  // to the outputs that have room for it; one without room is waited for until the deadline or
  // a stop request, then misses the piece, so that no output is cut mid-sentence nor dropped
  // for a burst it could have taken.
  void EmitInPieces(const std::string& text, SteadyClock::time_point deadline) {
    std::size_t leftOut = 0;
    for (const std::string& piece :
         PackDatagrams(text, DatagramMode::Epoch, kPieceBytes, &leftOut)) {
      while (!FSignals.Requested() && SteadyClock::now() < deadline && !Room(piece.size()))
        WaitForEpoch(std::min(deadline, SteadyClock::now() + kOutputPollStep));
      if (FStdoutIsTerminal) FStatus.Clear();
      for (const auto& out : FOutputs)
        if (out->Room(piece.size())) out->WriteEpoch(piece);
      NoteOutputs();
      std::erase_if(FOutputs, [](const auto& out) { return out->Finished(); });
      if (FOutputs.empty()) return;
    }
  }

  bool Room(std::size_t bytes) const {
    return std::all_of(FOutputs.begin(), FOutputs.end(),
                       [&](const auto& out) { return out->Room(bytes); });
  }

  bool Pending() const {
    return std::any_of(FOutputs.begin(), FOutputs.end(),
                       [](const auto& out) { return out->Pending() > 0; });
  }

  // Writes the epoch to every output; false when none is left (stdout's reader went away).
  bool Emit(const std::string& text) {
    if (FStdoutIsTerminal) FStatus.Clear();  // keep the status line below the sentences
    for (const auto& out : FOutputs) out->WriteEpoch(text);
    NoteOutputs();
    std::erase_if(FOutputs, [](const auto& out) { return out->Finished(); });
    return !FOutputs.empty();
  }

  // What the outputs said: one began to fail, or works again.
  void NoteOutputs() {
    for (const auto& out : FOutputs)
      for (const std::string& notice : out->TakeNotices()) Note(notice);
  }

  void ShowStatus(std::uint64_t epoch, std::int64_t instantMs) {
    if (!FStatus.Active()) return;
    StatusFields f;
    f.epoch = epoch + 1;
    f.unixMs = instantMs;
    f.position = PositionText(FSession->Simulator());
    f.satellites = FSession->Simulator().GetActiveSatellitesCount();
    f.event = FLastEvent;
    for (const auto& out : FOutputs) {
      f.bytesSent += out->BytesSent();
      f.bytesDropped += out->BytesDropped();
      if (out->Clients() >= 0) f.clients = std::max(f.clients, 0) + out->Clients();
    }
    FStatus.Update(f);
  }

  // The writes of an epoch took longer than the time to the next one: say so once.
  void WarnIfBehind(SteadyClock::time_point nextDeadline) {
    if (FWarnedBehind || SteadyClock::now() <= nextDeadline) return;
    FWarnedBehind = true;
    Note("falling behind the epoch rate: an output takes longer than an epoch (lower "
         "--time-scale or --rate, fewer --commands or a faster --baud)");
  }

  // A serial line too slow for an epoch of the chosen profile: said before the first epoch is
  // sent. The line runs on the wall clock: --time-scale multiplies the epochs it must carry.
  void CheckLine(std::size_t epochBytes) {
    if (!FOptions.port) return;
    const double epochsPerSecond = FOptions.rateHz * FOptions.timeScale;
    const std::string shortfall = LineShortfall(epochBytes, epochsPerSecond, FOptions.baud);
    if (!shortfall.empty()) Note(norv::Excerpt(*FOptions.port) + ": " + shortfall);
  }

  void Note(const std::string& text) {
    if (FHolding) return FHeld.push_back(text);
    FStatus.Clear();
    std::cerr << "norvgpssim: " << text << '\n';
  }

  const RunOptions& FOptions;
  std::optional<TSession> FSession;
  std::string FLastEvent;
  StopSignals FSignals;
  StatusLine FStatus;
  // Declared after the session: closed (port disconnected, link removed) before its component
  // goes.
  std::vector<std::unique_ptr<Output>> FOutputs;
  bool FStdoutIsTerminal = false;
  bool FWarnedBehind = false;
  bool FHolding = true;             // notes wait in FHeld until the run has started
  std::vector<std::string> FHeld;
};

}  // namespace

int RunSimulator(const RunOptions& options) {
  Simulation simulation(options);
  return simulation.Run();
}

}  // namespace norvgpssim
