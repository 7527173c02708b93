#pragma once
// The magnetic heading that goes with the true heading under the receiver's magnetic variation.
#include "norv/core/TNorvGPSSimulator.h"

namespace norvgpssim {

// The heading minus the variation on its side: true + variation when the variation is west,
// true - variation when east, in [0, 360).
long double MagneticHeadingOf(const norv::TNorvGPSSimulator& sim, long double trueHeading);

// Sets Magnetic_Heading from the current Heading and variation.
void DeriveMagneticHeading(norv::TNorvGPSSimulator& sim);

}  // namespace norvgpssim
