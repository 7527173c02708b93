/*
 * Turns an epoch number into its steady-clock deadline, turns a deadline into a poll timeout, and
 * reads the system clock for the next whole second. NextWholeSecond supplies both the Unix time
 * and the steady time point of that second, and WallPacer measures every deadline from its own
 * first point. PollTimeout measures each wait from the steady time passed in as Now.
 */
#include "pacing/Pacing.h"

namespace norvgpssim {

WallPacer::Clock::time_point WallPacer::Deadline(std::uint64_t epoch) const {
  // Each deadline is epoch times the interval, counted from the first. For example, epoch 3 at 10
  // Hz and time scale 1 is 0.3 s after FFirst, and no rounding accumulates from one epoch to the
  // next.
  const auto offset = std::chrono::duration<double>(static_cast<double>(epoch) * FWallInterval);
  return FFirst + std::chrono::duration_cast<Clock::duration>(offset);
}

timespec PollTimeout(WallPacer::Clock::time_point Deadline, WallPacer::Clock::time_point Now) {
  using namespace std::chrono;
  auto left = Deadline - Now;
  if (left <= WallPacer::Clock::duration::zero()) return {};
  // Only waits longer than twice the final stretch are shortened: 12 ms left gives a 7 ms poll,
  // while 8 ms left is polled whole.
  if (left > 2 * kFinalStretch) left -= kFinalStretch;
  const auto s = duration_cast<seconds>(left);
  return {static_cast<time_t>(s.count()), static_cast<long>(duration_cast<nanoseconds>(left - s).count())};
}

WholeSecond NextWholeSecond() {
  using namespace std::chrono;
  const auto steadyNow = steady_clock::now();
  const auto systemNow = system_clock::now();
  const std::int64_t nowMs = duration_cast<milliseconds>(systemNow.time_since_epoch()).count();
  // Integer division floors to the second, then adds one: 12345678 ms gives 12346000, and exactly
  // 12345000 also gives 12346000.
  const std::int64_t nextMs = (nowMs / 1000 + 1) * 1000;  // strictly ahead
  const auto wait = system_clock::time_point(milliseconds(nextMs)) - systemNow;
  return {nextMs, steadyNow + duration_cast<steady_clock::duration>(wait)};
}

}  // namespace norvgpssim
