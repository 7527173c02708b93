/*
 * Checks that a run's epochs stay inside the calendar the component's clock can carry, and words
 * that range for error messages.
 */
#include "clock/CalendarRange.h"

#include "norv/engine/Errors.h"
#include "clock/TimeText.h"

namespace norv::engine {

namespace {

constexpr std::int64_t kFirstMs = -2209161600000;     // 1899-12-30T00:00:00Z
constexpr std::int64_t kLastMs = 253402300799999;     // 9999-12-31T23:59:59.999Z

}  // namespace

bool InCalendar(std::int64_t unixMs) { return unixMs >= kFirstMs && unixMs <= kLastMs; }

std::string CalendarRangeText() {
  return " (the clock runs from " + FormatIso8601(kFirstMs) + " to " + FormatIso8601(kLastMs) + ")";
}

void CheckRunInCalendar(const EpochSchedule& Schedule, std::optional<std::uint64_t> Epochs) {
  const std::string range = CalendarRangeText();
  if (!InCalendar(Schedule.StartMs()))
    throw ESessionError("the start time is outside the calendar" + range);
  // Without a limit, or with a limit of zero epochs, only the start is checked.
  if (!Epochs || *Epochs == 0) return;
  // In long double: a count near 2^63 would overflow the millisecond arithmetic of InstantMs.
  const long double lastMs = static_cast<long double>(Schedule.StartMs()) +
                             static_cast<long double>(*Epochs - 1) * 1000.0L / Schedule.Rate();
  // Start 0 with three epochs at 2 Hz: the last falls at 0 + 2 × 1000 / 2 = 1000 ms.
  if (lastMs > static_cast<long double>(kLastMs))
    throw ESessionError("the run's last epoch falls after the calendar's end" + range);
}

}  // namespace norv::engine
