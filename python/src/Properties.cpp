// The component's published properties as Python properties of Simulator, one per row of its
// property table, so that each reads and writes under its own name through its own setter.
// Enumerations read as the module's enumeration values and take them or their names; the
// Commands set reads as a Python set and takes any iterable of values or names.
#include <cstdint>
#include <string>

#include "SimulatorParts.h"
#include "norv/core/PublishedProperties.h"
#include "norv/framework/Located.h"
#include "norv/framework/PropertyText.h"
#include "norv/framework/SysUtils.h"

namespace norvpy {
namespace {

using norv::TPropertyInfo;
using norv::TPropertyKind;
using norv::TPropertyValue;

py::object ElementValue(const py::module_& m, const TPropertyInfo& p, std::int64_t ordinal) {
  if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(p.ElementNames.size()))
    return py::int_(ordinal);
  return m.attr(p.ElementNames[static_cast<std::size_t>(ordinal)].c_str());
}

py::object ToPython(const py::module_& m, const TPropertyInfo& p, const TPropertyValue& v) {
  switch (p.Kind) {
    case TPropertyKind::Integer:
      return py::int_(std::get<std::int64_t>(v));
    case TPropertyKind::Boolean:
      return py::bool_(std::get<std::int64_t>(v) != 0);
    case TPropertyKind::Enumeration:
      return ElementValue(m, p, std::get<std::int64_t>(v));
    case TPropertyKind::Set: {
      py::set elements;
      const auto bits = std::get<std::int64_t>(v);
      for (std::size_t i = 0; i < p.ElementNames.size(); ++i)
        if (bits & (std::int64_t{1} << i))
          elements.add(ElementValue(m, p, static_cast<std::int64_t>(i)));
      return elements;
    }
    case TPropertyKind::Float:
    case TPropertyKind::DateTime:
      return py::float_(static_cast<double>(std::get<norv::Extended>(v)));
    case TPropertyKind::String:
      return py::str(std::get<std::string>(v));
  }
  return py::none();
}

// What a value of the property looks like in Python (the stream's words but for a text).
std::string Expected(const TPropertyInfo& p) {
  return p.Kind == TPropertyKind::String ? "a str" : norv::ExpectedValueText(p);
}

[[noreturn]] void Refuse(const TPropertyInfo& p, const py::handle& value) {
  throw py::value_error(p.Name + ": " + py::repr(value).cast<std::string>() + " is not " +
                        Expected(p));
}

// An element of an enumeration or a set, given as a value of the module's enumeration (its
// name is taken) or as a name.
std::int64_t ElementOrdinal(const TPropertyInfo& p, const py::handle& value) {
  const std::string name = py::isinstance<py::str>(value)
                               ? value.cast<std::string>()
                               : py::str(value.attr("name")).cast<std::string>();
  for (std::size_t i = 0; i < p.ElementNames.size(); ++i)
    if (norv::UpperCase(p.ElementNames[i]) == norv::UpperCase(name))
      return static_cast<std::int64_t>(i);
  Refuse(p, value);
}

TPropertyValue FromPython(const TPropertyInfo& p, const py::handle& value) {
  switch (p.Kind) {
    case TPropertyKind::Integer: {
      if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) Refuse(p, value);
      const py::int_ number = py::reinterpret_borrow<py::int_>(value);
      if (number < py::int_(INT32_MIN) || number > py::int_(INT32_MAX)) Refuse(p, value);
      return number.cast<std::int64_t>();
    }
    case TPropertyKind::Boolean:
      if (!py::isinstance<py::bool_>(value)) Refuse(p, value);
      return std::int64_t{value.cast<bool>()};
    case TPropertyKind::Enumeration:
      if (!py::isinstance<py::str>(value) && !py::hasattr(value, "name")) Refuse(p, value);
      return ElementOrdinal(p, value);
    case TPropertyKind::Set: {
      if (py::isinstance<py::str>(value)) Refuse(p, value);
      std::int64_t bits = 0;
      for (const py::handle element : py::iter(value))
        bits |= std::int64_t{1} << ElementOrdinal(p, element);
      return bits;
    }
    case TPropertyKind::Float:
    case TPropertyKind::DateTime:
      if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) Refuse(p, value);
      return static_cast<norv::Extended>(value.cast<double>());
    case TPropertyKind::String:
      if (!py::isinstance<py::str>(value)) Refuse(p, value);
      return value.cast<std::string>();
  }
  Refuse(p, value);
}

}  // namespace

void BindProperties(TSimulatorClass& cls, py::module_& m) {
  const norv::TComponentClass& table = norv::ComponentClassOf<norv::TNorvGPSSimulator>();
  for (const TPropertyInfo& p : table.Properties) {
    const TPropertyInfo* info = &p;  // the table lives as long as the library
    const py::module_ module = m;
    const py::cpp_function get([info, module](const norv::TNorvGPSSimulator& sim) {
      return ToPython(module, *info, info->Get(sim));
    });
    const py::cpp_function set([info](norv::TNorvGPSSimulator& sim, const py::handle& value) {
      // A refusal names the property before the component's message.
      norv::WithPlace([info] { return info->Name + ": "; },
                      [&] { info->Set(sim, FromPython(*info, value)); });
    });
    const std::string doc = "Published property " + p.Name + ": " + Expected(p) +
                            "; a refused value raises NMEAError and keeps the old one.";
    cls.def_property(p.Name.c_str(), get, set, doc.c_str());
  }
}

}  // namespace norvpy
