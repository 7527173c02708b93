#pragma once
// Faults on the output line: what each one does to an epoch's text, and the injector that applies
// the active ones, drawing every random choice from one seeded generator.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "faults/SeededRandom.h"

namespace norv::engine {

enum class FaultKind {
  Checksum,   // checksum:F  a fraction F of sentences carry a wrong checksum
  Flip,       // flip:F      one byte of the body changed in a fraction F of sentences
  Truncate,   // truncate:F  a fraction F of sentences cut short (no checksum, no line end)
  Garbage,    // garbage:F   random bytes inserted before a fraction F of sentences
  DropEpoch,  // drop        whole epochs not written
  DropKind,   // drop:GSV,GSA  those sentence kinds not written
  Duplicate,  // duplicate   each epoch written twice
  Stall,      // stall       nothing written; the backlog goes out in one burst when it ends
  ClockJump,  // clock:+S / clock:-S  the receiver clock is off by S seconds (with a limit, back
              //                     when it ends)
  NoFix,      // nofix       the receiver reports no fix, and its fix comes back when it ends
};

struct FaultRule {
  FaultKind kind = FaultKind::Checksum;
  double fraction = 1;                 // the share of sentences or epochs hit
  std::vector<std::string> sentences;  // DropKind: the kinds, e.g. "GSV"
  double seconds = 0;                  // ClockJump
};

// "checksum:0.01", "drop:GSV", "clock:-3", ... Raises ERefusal saying what is wrong.
FaultRule ParseFault(const std::string& text);

// One fault acting from a simulated second on, until a second or for a number of hits.
struct ActiveFault {
  FaultRule rule;
  double from = 0;
  std::optional<double> until;           // the window's end (exclusive); none: to the end
  std::optional<std::uint64_t> hits;     // a count instead: the sentences or epochs it may hit
};

// The most a stall holds back: about 2,000 epochs of the built-in scenario. Epochs that do not
// fit whole are dropped, and counted, so that a stall without end keeps memory bounded.
constexpr std::size_t kStallBacklogBytes = 1 << 20;

// Applies the active faults to each epoch's text, in a fixed order, so that the same seed and
// the same epochs give the same bytes.
class FaultInjector {
 public:
  explicit FaultInjector(std::uint64_t seed) : FRandom(seed) {}

  void Add(const ActiveFault& fault) { FFaults.push_back(fault); }
  // The bytes to write for the epoch built at simulated second T; empty: nothing this epoch.
  std::string Apply(std::string epoch, double t);
  // True while a nofix fault is active at T; called once an epoch, which a counted one uses up.
  bool FixLost(double t);
  // The receiver clock's offset (milliseconds) at T, whose true instant is TrueMs: an unlimited
  // jump stays from its start on, a limited one only while it lasts. Called once an epoch, which
  // a counted one uses up. An offset that would take the clock out of the calendar ends the
  // clock faults active, with a note, and is 0.
  std::int64_t ClockOffsetMs(double t, std::int64_t trueMs);
  // The bytes a stall holds back now, taken: the host writes them when its run ends.
  std::string TakeBacklog();
  // What the injector has to say since the last call (a stall's backlog reaching its bound, the
  // bytes it dropped), in order.
  std::vector<std::string> TakeNotes() { return std::exchange(FNotes, {}); }
  // The bytes every stall of the run dropped past the backlog's bound.
  std::uint64_t DroppedBytes() const { return FDroppedTotal; }

 private:
  bool Active(const ActiveFault& f, double t) const;
  bool Hit(ActiveFault& f);  // a random draw against the fraction, counting a count down
  std::string Sentence(const std::string& sentence, double t);
  void Hold(const std::string& out);
  std::string Release();

  SeededRandom FRandom;
  std::vector<ActiveFault> FFaults;
  std::string FBacklog;            // epochs held back by a stall
  std::uint64_t FDropped = 0;       // bytes of the backlog now held that did not fit
  std::uint64_t FDroppedTotal = 0;
  std::vector<std::string> FNotes;
};

// The sentence kind of one sentence ("$GPGSV,..." -> "GSV"); empty when it has none.
std::string SentenceKind(const std::string& sentence);

}  // namespace norv::engine
