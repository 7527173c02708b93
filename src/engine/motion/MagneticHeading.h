#pragma once
// The magnetic heading that goes with the true heading under the receiver's magnetic variation,
// and whether it goes with it now.
#include "norv/core/TNorvGPSSimulator.h"

namespace norv::engine {

// The heading minus the variation on its side: true + variation when the variation is west,
// true - variation when east, in [0, 360).
long double MagneticHeadingOf(const norv::TNorvGPSSimulator& sim, long double trueHeading);

// Sets Magnetic_Heading from the current Heading and variation.
void DeriveMagneticHeading(norv::TNorvGPSSimulator& sim);

// Keeps a magnetic heading the scenario or the timeline set itself until the heading is set
// anew; otherwise the magnetic heading goes with the heading and the variation.
class MagneticFollower {
 public:
  explicit MagneticFollower(bool kept) : FKept(kept) {}
  // Magnetic_Heading was set by hand: kept from now on.
  void Keep() { FKept = true; }
  // The heading was set anew (a timeline's heading event or new ramp, the motion's steering):
  // the magnetic heading follows from now on.
  void Follow() { FKept = false; }
  bool Kept() const { return FKept; }
  // After the heading or the variation may have changed: derives the magnetic heading unless
  // it is kept.
  void Update(norv::TNorvGPSSimulator& sim) const {
    if (!FKept) DeriveMagneticHeading(sim);
  }

 private:
  bool FKept;
};

}  // namespace norv::engine
