/*
 * Sets a receiver key from its text. It finds the published property, parses the text into a typed
 * value and calls the property's setter. The component's own exceptions become ERefusal so that
 * the scenario reader can place them in the file.
 */
#include "scenario/ReceiverKeys.h"

#include "scenario/Refusal.h"
#include "scenario/ShortForms.h"
#include "norv/core/PublishedProperties.h"
#include "norv/framework/Exception.h"
#include "norv/framework/PropertyText.h"
#include "norv/framework/SysUtils.h"

namespace norv::engine {

const norv::TPropertyInfo* FindReceiverKey(const std::string& key) {
  return norv::ComponentClassOf<norv::TNorvGPSSimulator>().FindProperty(key);
}

bool IsClockKey(const norv::TPropertyInfo& property) {
  return property.Name == "UTCDateTime" || property.Name == "UseSystemDateTime";
}

norv::TPropertyValue ReceiverValue(const norv::TPropertyInfo& property, const std::string& text) {
  // Short forms are expanded before parsing, but the message quotes the text as it was written.
  auto value = norv::ParsePropertyValue(property, LongForm(property, text));
  if (!value)
    throw ERefusal("'" + norv::Excerpt(text) + "' is not a value for " + property.Name +
                   " (expected " + norv::ExpectedValueText(property) + ")");
  return std::move(*value);
}

void SetReceiverValue(norv::TNorvGPSSimulator& sim, const norv::TPropertyInfo& property,
                      const norv::TPropertyValue& value) {
  try {
    property.Set(sim, value);
  } catch (const ERefusal&) {
    throw;
  } catch (const norv::Exception& e) {
    throw ERefusal(e.Message());
  }
}

void SetReceiverKey(norv::TNorvGPSSimulator& sim, const norv::TPropertyInfo& property,
                    const std::string& text) {
  // The text is parsed in full before the setter runs, so a refused text leaves sim untouched.
  SetReceiverValue(sim, property, ReceiverValue(property, text));
}

}  // namespace norv::engine
