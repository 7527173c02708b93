#pragma once
// One receiver key set from its text through the component's published property table, the way
// a scenario's [Receiver] section and a timeline's set actions both do it.
#include <string>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/framework/ComponentClass.h"

namespace norv::engine {

// The published property of that name (any letter case), or nullptr.
const norv::TPropertyInfo* FindReceiverKey(const std::string& key);

// True for the keys the run's virtual clock owns (UTCDateTime, UseSystemDateTime).
bool IsClockKey(const norv::TPropertyInfo& property);

// The value Text gives the property (its short forms taken, see ShortForms.h). Raises ERefusal
// for a text that is not a value of the property's kind.
norv::TPropertyValue ReceiverValue(const norv::TPropertyInfo& property, const std::string& text);

// Sets the property through its setter. Raises ERefusal with the component's own message for a
// value the setter refuses.
void SetReceiverValue(norv::TNorvGPSSimulator& sim, const norv::TPropertyInfo& property,
                      const norv::TPropertyValue& value);

// Both: the value of Text set through the setter.
void SetReceiverKey(norv::TNorvGPSSimulator& sim, const norv::TPropertyInfo& property,
                    const std::string& text);

}  // namespace norv::engine
