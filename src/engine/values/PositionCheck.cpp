/*
 * Checks that the degree, minute and second fields of latitude and longitude together stay within
 * 90 and 180 degrees, reading each field through the receiver keys. ReceiverOffGlobe combines the
 * receiver's current fields with a pending value, and BeyondLimit judges each axis. SavedPosition
 * and RestoreAxis let a caller put an axis back after an off-globe result.
 */
#include "values/PositionCheck.h"

#include <variant>

#include "norv/framework/PropertyText.h"
#include "values/ReceiverKeys.h"

namespace norv::engine {

namespace {

long double AsNumber(const norv::TPropertyValue& v) {
  // Integer and Extended values become long double; any other kind counts as 0.
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<long double>(*i);
  if (const auto* x = std::get_if<norv::Extended>(&v)) return *x;
  return 0;
}

// The field Key of the axis, from Sim or, for the changed property, from Value.
long double Field(const norv::TNorvGPSSimulator& Sim, const std::string& Key,
                  const norv::TPropertyInfo* Changed, const norv::TPropertyValue* Value) {
  const norv::TPropertyInfo& property = *FindReceiverKey(Key);
  // The pending value replaces only the field it is meant for.
  if (Changed != nullptr && Value != nullptr && Changed->Name == property.Name)
    return AsNumber(*Value);
  return AsNumber(property.Get(Sim));
}

// The receiver key of field K (0 to 5) of a TPositionFields.
const norv::TPropertyInfo& FieldKey(std::size_t k) {
  static const char* const kFields[] = {"_Degree", "_Minute", "_Second"};
  // k / 3 picks the axis and k % 3 the field, so k = 4 gives "Longitude_Minute".
  return *FindReceiverKey(std::string(kAxes[k / 3].Name) + kFields[k % 3]);
}

}  // namespace

std::string BeyondLimit(const TAxis& Axis, const TAngleFields& Fields) {
  const auto& [degree, minute, second] = Fields;
  // A field out of its own range is the setter's to refuse, with its own message.
  const bool fieldsInRange = degree >= 0 && degree <= Axis.Limit && minute >= 0 && minute < 60 &&
                             second >= 0 && second < 60;
  // For 90°29'0", 90 + 29/60 ≈ 90.48 exceeds 90 and the message follows; 90°0'0" passes.
  if (!fieldsInRange || degree + minute / 60 + second / 3600 <= Axis.Limit) return {};
  return std::string(Axis.Word) + " " + norv::FormatReal(degree) + "\u00B0" +
         norv::FormatReal(minute) + "'" + norv::FormatReal(second) + "\" lies beyond " +
         std::to_string(Axis.Limit) + "\u00B0";
}

bool IsPositionKey(const norv::TPropertyInfo& Property) {
  for (const char* axis : {"Latitude_", "Longitude_"})
    for (const char* field : {"Degree", "Minute", "Second"})
      if (Property.Name == std::string(axis) + field) return true;
  return false;
}

std::optional<TOffGlobe> ReceiverOffGlobe(const norv::TNorvGPSSimulator& Sim,
                                          const norv::TPropertyInfo* Changed,
                                          const norv::TPropertyValue* Value) {
  // Latitude is checked first; the first axis beyond its limit is returned.
  for (const TAxis& axis : kAxes) {
    const std::string name = axis.Name;
    const TAngleFields fields{Field(Sim, name + "_Degree", Changed, Value),
                              Field(Sim, name + "_Minute", Changed, Value),
                              Field(Sim, name + "_Second", Changed, Value)};
    if (std::string why = BeyondLimit(axis, fields); !why.empty())
      return TOffGlobe{name, std::move(why)};
  }
  return std::nullopt;
}

TPositionFields SavedPosition(const norv::TNorvGPSSimulator& Sim) {
  TPositionFields saved;
  for (std::size_t k = 0; k < saved.size(); ++k) saved[k] = FieldKey(k).Get(Sim);
  return saved;
}

void RestoreAxis(norv::TNorvGPSSimulator& Sim, const TPositionFields& Saved,
                 const std::string& Axis) {
  for (std::size_t k = 0; k < Saved.size(); ++k)
    if (kAxes[k / 3].Name == Axis) FieldKey(k).Set(Sim, Saved[k]);
}

}  // namespace norv::engine
