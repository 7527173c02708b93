/*
 * Turns fault texts such as "checksum:0.1" or "drop:GSV" into FaultRules, and applies the active
 * ones to each epoch's text. Apply first decides the whole-epoch faults (drop, duplicate, stall),
 * then passes each line of the epoch through Sentence, which applies the sentence faults in the
 * order they were added. A stall's output builds up in FBacklog through Hold and goes out ahead of
 * the next epoch that is written, through Release. Notes collect in FNotes for the host. Every
 * random draw comes from FRandom, so the order of calls and of draws fixes the bytes a seed gives.
 */
#include "faults/Faults.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "clock/CalendarRange.h"
#include "norv/framework/SysUtils.h"
#include "values/Numbers.h"
#include "values/Refusal.h"
#include "values/ShortForms.h"

namespace norv::engine {

namespace {

// A fraction in (0, 1].
double Fraction(const std::string& arg) {
  const auto v = ReadNumber(arg);
  if (!v || *v <= 0 || *v > 1)
    throw ERefusal("the fraction must be a number above 0 and at most 1, not '" +
                   norv::Excerpt(arg) + "'");
  return *v;
}

std::string KindList() {
  std::string list;
  for (const std::string& kind : SentenceKinds()) list += (list.empty() ? "" : ", ") + kind;
  return list;
}

std::vector<std::string> Kinds(const std::string& arg) {
  std::vector<std::string> kinds;
  std::stringstream in(arg);
  for (std::string kind; std::getline(in, kind, ',');) {
    // Kinds are trimmed and upper-cased before the check, so " gsv" matches "GSV". A kind given
    // twice is kept twice.
    kind = norv::UpperCase(std::string(norv::Trim(kind)));
    if (std::find(SentenceKinds().begin(), SentenceKinds().end(), kind) == SentenceKinds().end())
      throw ERefusal("a sentence kind is three letters of " + KindList() + ", not '" +
                     norv::Excerpt(kind) + "'");
    kinds.push_back(kind);
  }
  // getline gives no last, empty item for "GSV,": a kind left out is refused all the same.
  if (kinds.empty() || arg.back() == ',')
    throw ERefusal("drop: needs a sentence kind after every ':' and ',', e.g. drop:GSV,GSA");
  return kinds;
}

struct Named {
  const char* name;
  FaultKind kind;
  bool fraction;  // takes :F
};
constexpr Named kFaults[] = {
    {"checksum", FaultKind::Checksum, true}, {"flip", FaultKind::Flip, true},
    {"truncate", FaultKind::Truncate, true}, {"garbage", FaultKind::Garbage, true},
    {"duplicate", FaultKind::Duplicate, false}, {"stall", FaultKind::Stall, false},
    {"nofix", FaultKind::NoFix, false}};

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15]; }

// The value of a hexadecimal digit; 0 for any other byte (a checksum field cut short).
unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  const char upper = norv::UpperChar(c);
  return upper >= 'A' && upper <= 'F' ? static_cast<unsigned>(upper - 'A' + 10) : 0;
}

}  // namespace

FaultRule ParseFault(const std::string& text) {
  // A text without a colon is a name only (substr to npos takes all of it), and arg stays empty.
  // "drop" is then DropEpoch, while "drop:" goes to Kinds and is refused.
  const std::size_t colon = text.find(':');
  const std::string name = norv::UpperCase(text.substr(0, colon));
  const bool hasArg = colon != std::string::npos;
  const std::string arg = hasArg ? text.substr(colon + 1) : "";
  FaultRule rule;
  if (name == "DROP") {
    rule.kind = hasArg ? FaultKind::DropKind : FaultKind::DropEpoch;
    if (hasArg) rule.sentences = Kinds(arg);
    return rule;
  }
  if (name == "CLOCK") {
    rule.kind = FaultKind::ClockJump;
    const auto v = ReadNumber(arg);
    // The limit is 366 days, 31,622,400 s. A missing number (plain "clock") and a jump of 0 are
    // refused too.
    if (!v || *v == 0 || std::fabs(*v) > 86400 * 366.0)
      throw ERefusal("clock: needs a jump in seconds, e.g. clock:+5 or clock:-2.5, not '" +
                     norv::Excerpt(arg) + "'");
    rule.seconds = *v;
    return rule;
  }
  for (const Named& n : kFaults)
    if (name == norv::UpperCase(n.name)) {
      rule.kind = n.kind;
      if (!n.fraction && hasArg) throw ERefusal(std::string(n.name) + " takes no value");
      // Without an argument the fraction keeps the rule's default of 1, so every sentence or epoch
      // is hit.
      if (hasArg) rule.fraction = Fraction(arg);
      return rule;
    }
  throw ERefusal("unknown fault '" + norv::Excerpt(text.substr(0, colon)) +
                 "' (checksum, flip, truncate, garbage, drop, duplicate, stall, clock, nofix)");
}

std::string SentenceKind(const std::string& sentence) {
  // The kind is the three characters after the two-letter talker: "$GPGSV,..." gives "GSV".
  if (sentence.size() < 6 || (sentence[0] != '$' && sentence[0] != '!')) return {};
  return sentence.substr(3, 3);
}

bool FaultInjector::Active(const ActiveFault& f, double t) const {
  // The window is [from, until). Once a counted fault's hits reach 0 it is inactive for good.
  return t >= f.from && (!f.until || t < *f.until) && (!f.hits || *f.hits > 0);
}

bool FaultInjector::Hit(ActiveFault& f) {
  // A fraction of 1 hits without a draw, so only partial fractions consume random numbers. A count
  // goes down only on a hit.
  const bool hit = f.rule.fraction >= 1 || FRandom.Chance(f.rule.fraction);
  if (hit && f.hits) --*f.hits;
  return hit;
}

// One sentence with its line end, after the sentence faults active at T.
std::string FaultInjector::Sentence(const std::string& sentence, double t) {
  std::string s = sentence;
  for (ActiveFault& f : FFaults) {
    if (!Active(f, t)) continue;
    // Searched again for each fault, because an earlier fault (garbage, truncate) may have changed
    // s.
    const std::size_t star = s.rfind('*');
    switch (f.rule.kind) {
      case FaultKind::DropKind:
        for (const std::string& kind : f.rule.sentences)
          if (SentenceKind(s) == kind && Hit(f)) return {};
        break;
      case FaultKind::Checksum:
        if (star != std::string::npos && star + 2 < s.size() && Hit(f)) {
          // The old value plus 1 to 255, kept to 8 bits, always differs from the old value. For
          // example "4F" is 79, and a draw of 0 gives 80, written "50".
          const unsigned wrong = static_cast<unsigned>(
              HexValue(s[star + 1]) * 16 + HexValue(s[star + 2]) + 1 + FRandom.Below(255));
          s[star + 1] = HexDigit((wrong & 0xFF) >> 4);
          s[star + 2] = HexDigit(wrong);
        }
        break;
      case FaultKind::Flip:
        if (star != std::string::npos && star > 1 && Hit(f)) {
          // Below(star - 1) + 1 picks an index from 1 to star - 1: a byte of the body, never the
          // leading '$' or '!' and never the '*'.
          char& c = s[1 + FRandom.Below(star - 1)];
          // Another printable byte that neither starts nor ends a sentence.
          char replacement = c;
          while (replacement == c || replacement == '$' || replacement == '*')
            replacement = static_cast<char>(0x21 + FRandom.Below(94));
          c = replacement;
        }
        break;
      case FaultKind::Truncate:
        if (star != std::string::npos && star > 1 && Hit(f))
          s = s.substr(0, 1 + FRandom.Below(star)) + "\r\n";
        break;
      case FaultKind::Garbage:
        if (Hit(f)) {
          std::string noise(1 + FRandom.Below(8), '\0');
          for (char& c : noise)
            do c = static_cast<char>(FRandom.Below(256)); while (c == '$' || c == '!');
          s = noise + s;
        }
        break;
      default:
        break;
    }
  }
  return s;
}

std::string FaultInjector::Apply(std::string epoch, double t) {
  // Without an active fault the epoch goes out as it is (after a stall's backlog).
  if (std::none_of(FFaults.begin(), FFaults.end(), [&](const ActiveFault& f) { return Active(f, t); }))
    return FBacklog.empty() ? epoch : Release() + epoch;
  bool drop = false, duplicate = false, stall = false;
  for (ActiveFault& f : FFaults) {
    if (!Active(f, t)) continue;
    // Hit is called before the ||, so every active fault draws and counts each epoch even once the
    // outcome is already set.
    if (f.rule.kind == FaultKind::DropEpoch) drop = Hit(f) || drop;
    if (f.rule.kind == FaultKind::Duplicate) duplicate = Hit(f) || duplicate;
    if (f.rule.kind == FaultKind::Stall) stall = Hit(f) || stall;
  }
  std::string out;
  // A dropped epoch never reaches Sentence, so no sentence fault draws or counts for it.
  if (!drop)
    for (std::size_t at = 0; at < epoch.size();) {
      const std::size_t end = epoch.find('\n', at);
      const std::size_t next = end == std::string::npos ? epoch.size() : end + 1;
      out += Sentence(epoch.substr(at, next - at), t);
      at = next;
    }
  // Both copies carry the same corruption, and a stall holds both of them.
  if (duplicate) out += out;
  if (stall) {
    Hold(out);
    return {};
  }
  // The backlog goes first so that held epochs keep their order.
  return Release() + out;
}

// A stalled epoch joins the backlog whole, or is dropped whole once the backlog is full.
void FaultInjector::Hold(const std::string& out) {
  // An epoch joins whole or not at all; the bound is 1,048,576 bytes.
  if (FBacklog.size() + out.size() <= kStallBacklogBytes) {
    FBacklog += out;
    return;
  }
  // FDropped is reset only in Release, so this warning is pushed once for each stretch of
  // dropping.
  if (FDropped == 0)
    FNotes.push_back("warning: a stall's backlog is full (" + std::to_string(kStallBacklogBytes) +
                     " bytes): the epochs after it are dropped until the stall ends");
  FDropped += out.size();
  FDroppedTotal += out.size();
}

std::string FaultInjector::Release() {
  if (FDropped > 0)
    FNotes.push_back("a stall dropped " + std::to_string(FDropped) +
                     " bytes past its backlog's bound of " + std::to_string(kStallBacklogBytes) +
                     " bytes");
  FDropped = 0;
  // Leaves the backlog empty.
  return std::exchange(FBacklog, {});
}

std::string FaultInjector::TakeBacklog() {
  std::string held = Release();
  if (!held.empty())
    FNotes.push_back("writing the " + std::to_string(held.size()) + " bytes a stall held back");
  return held;
}

bool FaultInjector::FixLost(double t) {
  bool lost = false;
  for (ActiveFault& f : FFaults) {
    // A nofix fault ignores its fraction: it is lost on every epoch it is active, and each active
    // one uses up a count.
    if (f.rule.kind != FaultKind::NoFix || !Active(f, t)) continue;
    lost = true;
    if (f.hits) --*f.hits;
  }
  return lost;
}

std::int64_t FaultInjector::ClockOffsetMs(double t, std::int64_t trueMs) {
  std::int64_t ms = 0;
  for (ActiveFault& f : FFaults) {
    if (f.rule.kind != FaultKind::ClockJump || !Active(f, t)) continue;
    // The active jumps add up, rounded to milliseconds: clock:-2.5 gives -2500.
    ms += std::llround(f.rule.seconds * 1000);
    if (f.hits) --*f.hits;
  }
  if (InCalendar(trueMs + ms)) return ms;
  for (ActiveFault& f : FFaults)
    if (f.rule.kind == FaultKind::ClockJump && t >= f.from) f.hits = 0;
  FNotes.push_back("warning: a clock fault would take the receiver's clock out of the calendar" +
                   CalendarRangeText() + ": the clock faults end and the true time is sent");
  return 0;
}

}  // namespace norv::engine
