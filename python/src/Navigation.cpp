// Waypoints and routes. A WayPoint or Route made in Python is Python's; adding it to a list
// puts a copy there, and the list's items are the list's: valid while they stay in it.
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Bindings.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"

namespace norvpy {
namespace {

using norv::Extended;
using norv::TRoute;
using norv::TRoutes;
using norv::TWayPoint;
using norv::TWayPoints;
// Returned items are not owned by Python, and each keeps its parent list object alive while it
// exists.
constexpr auto kInternal = py::return_value_policy::reference_internal;

// A real property of a record whose setter checks the value.
template <class C>
void Real(py::class_<C>& cls, const char* name, Extended (C::*get)() const,
          void (C::*set)(Extended)) {
  // The getter narrows the record's Extended to a Python float. The setter passes the double to
  // the record's own setter, where any range check happens.
  cls.def_property(
      name, [get](const C& c) { return static_cast<double>((c.*get)()); },
      [set](C& c, double v) { (c.*set)(v); });
}

void BindWayPoint(py::module_& m) {
  py::class_<TWayPoint> cls(m, "WayPoint",
                            "A named point; its setters raise NMEAError for a value out of "
                            "range, as the receiver's own position setters do.");
  // The name defaults to empty when none is given.
  cls.def(py::init<std::string>(), py::arg("WayPointName") = "")
      .def_property("Name", &TWayPoint::Name, &TWayPoint::SetName)
      .def_property("Latitude_Degree", &TWayPoint::Latitude_Degree, &TWayPoint::SetLatDeg)
      .def_property("Latitude_Minute", &TWayPoint::Latitude_Minute, &TWayPoint::SetLatMin)
      .def_property("Latitude_Direction", &TWayPoint::Latitude_Direction, &TWayPoint::SetLatDir)
      .def_property("Longitude_Degree", &TWayPoint::Longitude_Degree, &TWayPoint::SetLongDeg)
      .def_property("Longitude_Minute", &TWayPoint::Longitude_Minute, &TWayPoint::SetLongMin)
      .def_property("Longitude_Direction", &TWayPoint::Longitude_Direction, &TWayPoint::SetLongDir)
      .def("__repr__", [](const TWayPoint& w) { return "<WayPoint '" + w.Name() + "'>"; });
  // The seconds are Extended, unlike the other fields, so they go through Real to convert to and
  // from double.
  Real(cls, "Latitude_Second", &TWayPoint::Latitude_Second, &TWayPoint::SetLatSec);
  Real(cls, "Longitude_Second", &TWayPoint::Longitude_Second, &TWayPoint::SetLongSec);
}

void BindRoute(py::module_& m) {
  py::class_<TRoute>(m, "Route", "A named list of waypoint names in travel order.")
      .def(py::init<std::string>(), py::arg("RouteName") = "")
      .def_property("Name", &TRoute::Name, &TRoute::SetName)
      .def_property(
          "WayPoints", [](const TRoute& r) { return r.WayPoints(); },
          [](TRoute& r, const std::vector<std::string>& names) { r.WayPoints() = names; },
          "The waypoint names (a copy; assign a list to change them).")
      .def("GetDestination", &TRoute::GetDestination)
      .def_property_readonly("Destination", &TRoute::Destination)
      .def("WayPointListToStr", &TRoute::WayPointListToStr)
      .def("SaveToFile", &TRoute::SaveToFile, py::arg("FileName"))
      .def("LoadFromFile", &TRoute::LoadFromFile, py::arg("FileName"))
      .def("__repr__", [](const TRoute& r) { return "<Route '" + r.Name() + "'>"; });
}

// What both owning lists offer, over their items of type T.
template <class L, class T>
void BindListCommon(py::class_<L, std::unique_ptr<L, py::nodelete>>& cls) {
  // Both list classes are held with py::nodelete, so releasing the Python wrapper never deletes
  // the list itself.
  cls.def(
         "Add",
         [](L& list, const T& item) -> T* {
           // A name already listed makes Add return None and leaves the list unchanged. For
           // WayPoints, names match without regard to case.
           if (list.IndexOf(item.Name()) != -1) return nullptr;
           // The list receives a heap copy of the item, so the Python object passed in stays
           // separate from the stored one.
           list.Add(new T(item));
           // The new copy is the last item, at Count - 1.
           return list.GetItem(list.Count() - 1);
         },
         kInternal,
         "Appends a copy of the item unless its name is listed; the list's copy, or None.")
      .def(
          "Insert",
          [](L& list, std::int32_t index, const T& item) -> T* {
            // Insert refuses an index outside 0 to Count - 1, so it never appends. For example,
            // with Count 3, index 3 returns None, and Add appends instead.
            if (list.IndexOf(item.Name()) != -1 || index < 0 || index >= list.Count())
              return nullptr;
            list.Insert(index, new T(item));
            // After insertion the copy occupies the slot Index, and the earlier item there moves
            // one place on.
            return list.GetItem(index);
          },
          kInternal, "Inserts a copy before the slot Index; the list's copy, or None.")
      .def_property_readonly("Count", [](const L& list) { return list.Count(); })
      .def("__len__", [](const L& list) { return list.Count(); })
      .def(
          "GetItem", [](const L& list, std::int32_t i) { return list.GetItem(i); }, kInternal)
      .def(
          "__getitem__",
          [](const L& list, std::int32_t i) {
            // Negative indices count from the end as in Python. With Count 3, -1 becomes 2, while
            // -4 becomes -1 and raises IndexError.
            if (i < 0) i += list.Count();
            if (i < 0 || i >= list.Count()) throw py::index_error();
            return list.GetItem(i);
          },
          kInternal)
      .def("IndexOf", [](const L& list, const std::string& name) { return list.IndexOf(name); })
      .def(
          "GetByName", [](const L& list, const std::string& name) { return list.GetByName(name); },
          kInternal, "The last item of that name, or None.")
      .def(
          "Swap", [](L& list, const std::string& a, const std::string& b) { list.Swap(a, b); },
          "Exchanges the places of the two named items.");
}

void BindWayPoints(py::module_& m) {
  py::class_<TWayPoints, std::unique_ptr<TWayPoints, py::nodelete>> cls(
      m, "WayPoints", "The receiver's waypoints in order, names matched without regard to case.");
  BindListCommon<TWayPoints, TWayPoint>(cls);
  // pybind11 tries the overloads in order: an int deletes by index, a str by name.
  cls.def("Delete", [](TWayPoints& l, std::int32_t i) { l.Delete(i); })
      .def("Delete", [](TWayPoints& l, const std::string& name) { l.Delete(name); })
      .def("Clear", [](TWayPoints& l) { l.Clear(); })
      .def("SaveToFile", &TWayPoints::SaveToFile, py::arg("FileName"))
      .def("LoadFromFile", &TWayPoints::LoadFromFile, py::arg("FileName"),
           "Replaces the list with the file's; a refused value raises with 'FILE:LINE: "
           "[section] key: ' before its message.");
}

void BindRoutes(py::module_& m) {
  py::class_<TRoutes, std::unique_ptr<TRoutes, py::nodelete>> cls(
      m, "Routes", "The receiver's routes in order, with the active one.");
  BindListCommon<TRoutes, TRoute>(cls);
  // Delete and Clear affect only the list's own items.
  cls.def("Delete", [](TRoutes& l, std::int32_t i) { l.Delete(i); })
      .def("Delete", [](TRoutes& l, const std::string& name) { l.Delete(name); })
      .def("Clear", &TRoutes::Clear)
      .def_property(
          "ActiveRoute", &TRoutes::ActiveRoute,
          [](TRoutes& l, TRoute* route) {
            // Only a route of the list: a Python-owned one could go while still designated.
            if (route != nullptr && l.GetByName(route->Name()) != route)
              throw py::value_error("ActiveRoute: the route is not an item of this list");
            // None clears the active route. The check above compares pointers, so a copy of a
            // listed route with the same name is refused.
            l.SetActiveRoute(route);
          },
          kInternal, "The route the navigation sentences publish: an item of the list, or None.");
}

}  // namespace

void BindNavigation(py::module_& m) {
  BindWayPoint(m);
  BindRoute(m);
  BindWayPoints(m);
  BindRoutes(m);
}

}  // namespace norvpy
