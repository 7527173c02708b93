#pragma once
// The sentences a run sends: the component's classic set or the NMEA 0183 4.11 profile.

namespace norv::engine {

enum class TOutputProfile { Classic, Nmea4 };

}  // namespace norv::engine
