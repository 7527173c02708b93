#pragma once
// The growing wait between attempts to reach a peer that refused or dropped us.
#include <algorithm>
#include <chrono>

namespace norvgpssim {

class BackOff {
 public:
  using Duration = std::chrono::milliseconds;

  BackOff(Duration first, Duration cap) : FFirst(first), FCap(cap), FNext(first) {}

  // The wait before the next attempt; each call doubles the one after it, up to the cap.
  Duration Next() {
    const Duration wait = FNext;
    FNext = std::min(FNext * 2, FCap);
    return wait;
  }
  // After a success: the next failure waits the first, short time again.
  void Reset() { FNext = FFirst; }

 private:
  Duration FFirst, FCap, FNext;
};

}  // namespace norvgpssim
