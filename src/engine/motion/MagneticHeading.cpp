#include "motion/MagneticHeading.h"

#include "motion/Position.h"

namespace norv::engine {

long double MagneticHeadingOf(const norv::TNorvGPSSimulator& sim, long double trueHeading) {
  // A westerly variation puts magnetic north west of true north: magnetic = true + variation.
  const long double variation = sim.Magnetic_Variation_Direction() == norv::cpWest
                                    ? sim.Magnetic_Variation()
                                    : -sim.Magnetic_Variation();
  return NormalizeDegrees(trueHeading + variation);
}

void DeriveMagneticHeading(norv::TNorvGPSSimulator& sim) {
  sim.SetMagneticHeading(MagneticHeadingOf(sim, sim.Heading()));
}

}  // namespace norv::engine
