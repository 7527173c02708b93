#pragma once
// Whether a position given as degrees, minutes and seconds lies on the globe: the component's
// setters check each field alone, so 90 degrees and 29 minutes of latitude pass them.
#include <array>
#include <optional>
#include <string>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/ComponentClass.h"

namespace norv::engine {

// An axis of a position: its keys' prefix, its word in a message and its greatest degrees.
struct TAxis {
  const char* Name;
  const char* Word;
  int Limit;
};
inline constexpr TAxis kAxes[] = {{"Latitude", "latitude", 90}, {"Longitude", "longitude", 180}};

// One axis of a position as the component holds it.
struct TAngleFields {
  long double Degree = 0, Minute = 0, Second = 0;
};

// "" when the fields together are at most the axis's limit or a field is out of its own range
// (which its setter refuses), else why not: "latitude 90°29'0\" lies beyond 90°".
std::string BeyondLimit(const TAxis& Axis, const TAngleFields& Fields);

// A receiver position off the globe: the axis ("Latitude" or "Longitude", as its keys begin)
// and why.
struct TOffGlobe {
  std::string Axis;
  std::string Why;
};

// True for the degree, minute and second keys of the latitude and longitude.
bool IsPositionKey(const norv::TPropertyInfo& Property);

// Sim's position off the globe, with Changed set to Value when given (the value a key is about
// to receive), or none.
std::optional<TOffGlobe> ReceiverOffGlobe(const norv::TNorvGPSSimulator& Sim,
                                          const norv::TPropertyInfo* Changed = nullptr,
                                          const norv::TPropertyValue* Value = nullptr);

// The six fields of Sim's position, latitude's then longitude's, degree, minute and second.
using TPositionFields = std::array<norv::TPropertyValue, 6>;
TPositionFields SavedPosition(const norv::TNorvGPSSimulator& Sim);
// Sets the fields of Axis ("Latitude" or "Longitude") back to Saved's.
void RestoreAxis(norv::TNorvGPSSimulator& Sim, const TPositionFields& Saved,
                 const std::string& Axis);

}  // namespace norv::engine
