"""Waypoints and routes: the lists hold copies, files round-trip, errors say where."""
import pytest

import norvgpssim as n


def waypoint(name, lat=50, lat_dir=n.cpNorth):
    w = n.WayPoint(name)
    w.Latitude_Degree = lat
    w.Latitude_Direction = lat_dir
    return w


def test_waypoints_list_holds_copies_and_refuses_a_listed_name():
    sim = n.Simulator()
    mine = waypoint("BUOY1")
    held = sim.WayPoints.Add(mine)
    mine.Latitude_Degree = 10
    assert held.Latitude_Degree == 50 and len(sim.WayPoints) == 1
    assert sim.WayPoints.Add(waypoint("buoy1")) is None
    assert sim.WayPoints.GetByName("Buoy1").Name == "BUOY1"
    sim.WayPoints.Delete("BUOY1")
    assert sim.WayPoints.Count == 0


@pytest.mark.parametrize("field, value", [
    ("Latitude_Degree", 91), ("Latitude_Minute", 60), ("Longitude_Second", 60.0),
    ("Latitude_Direction", n.cpEast), ("Longitude_Direction", n.cpNorth),
])
def test_waypoint_refuses_out_of_range(field, value):
    with pytest.raises(n.NMEAError):
        setattr(n.WayPoint("W"), field, value)


def test_files_round_trip(tmp_path):
    sim = n.Simulator()
    for name in ("A", "B"):
        sim.WayPoints.Add(waypoint(name, lat=12))
    route = n.Route("R1")
    route.WayPoints = ["A", "B"]
    sim.WayPoints.SaveToFile(tmp_path / "w.ini")
    route.SaveToFile(tmp_path / "r.ini")
    other = n.Simulator()
    other.WayPoints.LoadFromFile(tmp_path / "w.ini")
    read = n.Route()
    read.LoadFromFile(tmp_path / "r.ini")
    assert [other.WayPoints[i].Name for i in range(2)] == ["A", "B"]
    assert other.WayPoints[1].Latitude_Degree == 12
    assert (read.Name, read.WayPoints, read.Destination) == ("R1", ["A", "B"], "B")


def test_waypoint_file_error_names_file_line_and_key(tmp_path):
    (tmp_path / "w.ini").write_text("[A]\nName=A\nLatitude_Degree=95\n")
    with pytest.raises(n.NMEAError, match=r"w\.ini:3: \[A\] Latitude_Degree: "):
        n.Simulator().WayPoints.LoadFromFile(tmp_path / "w.ini")


def test_active_route_is_an_item_of_the_list_and_drives_rte():
    sim = n.Simulator()
    sim.SetSatellite(5, True, 45, 120, 40, n.GpsSatellite)
    route = n.Route("HOME")
    route.WayPoints = ["A"]
    with pytest.raises(ValueError):
        sim.Routes.ActiveRoute = route
    sim.Routes.ActiveRoute = sim.Routes.Add(route)
    assert sim.Routes.ActiveRoute.Name == "HOME" and "HOME" in sim.GetGPRTE()
    sim.Routes.Clear()
    assert sim.Routes.ActiveRoute is None
