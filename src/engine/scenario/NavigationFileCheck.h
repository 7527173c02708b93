#pragma once
// Warnings about the waypoints and the route a scenario loads, which the library's loaders and
// the component accept without a word.
#include <filesystem>
#include <string>
#include <vector>

#include "norv/navigation/Route.h"
#include "norv/navigation/WayPoints.h"

namespace norv::engine {

// One line per waypoint of the file that lies off the globe, "<file>:<line>: [<section>]
// Latitude_Degree: latitude 90°29'0" lies beyond 90°" (its setters check each field alone).
std::vector<std::string> CheckWayPointFile(const std::filesystem::path& file);

// What is wrong with a route a run would follow, or "": it names no waypoint, or names some that
// List does not hold (the vessel would stop there).
std::string RouteProblem(const norv::TRoute& route, const norv::TWayPoints& list);

}  // namespace norv::engine
