/*
 * Turns the short forms a scenario writes for directions and sentence sets into the enumeration
 * and set text the component's property parsers accept. It also lists the sentence kinds named by
 * the component's Commands property. LongForm picks the conversion from the property's kind and
 * from whether its element names include cpNorth or GPGGA.
 */
#include "values/ShortForms.h"

#include <algorithm>
#include <sstream>

#include "norv/core/PublishedProperties.h"
#include "norv/framework/SysUtils.h"

namespace norv::engine {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Has(const norv::TPropertyInfo& property, const std::string& name) {
  return std::find(property.ElementNames.begin(), property.ElementNames.end(), name) !=
         property.ElementNames.end();
}

// "N" or "north" -> "cpNorth" when the enumeration has that value.
std::string Direction(const norv::TPropertyInfo& property, const std::string& text) {
  static constexpr const char* kWords[] = {"North", "South", "East", "West"};
  // "n" and "NORTH" both become cpNorth when the enumeration has that name; unmatched text comes
  // back unchanged and untrimmed.
  const std::string t = norv::UpperCase(Trimmed(text));
  for (const char* word : kWords) {
    const std::string w = word, name = "cp" + w;
    if ((t == w.substr(0, 1) || t == norv::UpperCase(w)) && Has(property, name)) return name;
  }
  return text;
}

// "GGA, rmc" -> "[GPGGA, GPRMC]"; ALL names every element.
std::string SentenceSet(const norv::TPropertyInfo& property, const std::string& text) {
  std::vector<std::string> names;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const std::string name = norv::UpperCase(Trimmed(item));
    // ALL replaces the names gathered so far with every element, and items after it are appended.
    if (name == "ALL") names = property.ElementNames;
    else names.push_back(name.size() == 3 ? "GP" + name : name);
  }
  std::string set = "[";
  for (std::size_t i = 0; i < names.size(); ++i) set += (i ? ", " : "") + names[i];
  return set + "]";
}

}  // namespace

std::string LongForm(const norv::TPropertyInfo& property, const std::string& text) {
  if (property.Kind == norv::TPropertyKind::Enumeration && Has(property, "cpNorth"))
    return Direction(property, text);
  if (property.Kind == norv::TPropertyKind::Set && Has(property, "GPGGA") &&
      Trimmed(text).rfind('[', 0) != 0)
    return SentenceSet(property, text);
  return text;
}

const std::vector<std::string>& SentenceKinds() {
  // Built once, on the first call.
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> names;
    const auto& cls = norv::ComponentClassOf<norv::TNorvGPSSimulator>();
    for (const std::string& name : cls.FindProperty("Commands")->ElementNames)
      if (name.size() == 5 && name.rfind("GP", 0) == 0) names.push_back(name.substr(2));
    return names;
  }();
  return kinds;
}

}  // namespace norv::engine
