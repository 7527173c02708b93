"""Simulator: properties under the component's names, sentences, conversions, satellites."""
import math

import pytest

import norvgpssim as n


@pytest.fixture
def sim():
    s = n.Simulator()
    s.UseSystemDateTime = False  # a fixed time: two getters' sentences compare equal
    s.SetSatellite(5, True, 45, 120, 40, n.GpsSatellite)
    return s


@pytest.mark.parametrize("name, value, read", [
    ("Latitude_Degree", 48, 48),
    ("Latitude_Second", 59.5, 59.5),
    ("Latitude_Direction", "cpSouth", n.cpSouth),
    ("Longitude_Direction", n.cpWest, n.cpWest),
    ("HDOP", 2, 2.0),
    ("Speed", 12.5, 12.5),
    ("FixQuality", 2, 2),
    ("UseSystemDateTime", True, True),
    ("Commands", ["GPGGA", n.GPRMC], {n.GPGGA, n.GPRMC}),
    ("Port", "/dev/ttyS9", "/dev/ttyS9"),
])
def test_property_reads_back_what_was_written(sim, name, value, read):
    setattr(sim, name, value)
    assert getattr(sim, name) == read


@pytest.mark.parametrize("name, value, error, words", [
    ("HDOP", -1, n.NMEAError, "HDOP: HDOP must be between"),
    ("Latitude_Degree", 91, n.NMEAError, "Latitude_Degree:"),
    ("Latitude_Degree", 2**31, ValueError, "32-bit integer"),
    ("Latitude_Direction", "cpUp", ValueError, "one of cpNorth"),
    ("Commands", "GPGGA", ValueError, "a set of"),
    ("UseSystemDateTime", 1, ValueError, "one of False, True"),
    ("Speed", "fast", ValueError, "a real number"),
])
def test_refused_property_names_itself_and_keeps_its_value(sim, name, value, error, words):
    before = getattr(sim, name)
    with pytest.raises(error, match=words):
        setattr(sim, name, value)
    assert getattr(sim, name) == before


@pytest.mark.parametrize("getter, kind", [
    ("GetGPGGA", "GGA"), ("GetGPGLL", "GLL"), ("GetGPRMC", "RMC"), ("GetGPVTG", "VTG"),
    ("GetGPZDA", "ZDA"), ("GetGPGSA", "GSA"), ("GetGPGSV", "GSV"),
])
def test_sentence_getters_frame_their_kind(sim, getter, kind):
    sentence = getattr(sim, getter)()
    assert sentence.startswith("$GP" + kind + ",") and sentence.endswith("\r\n")
    assert sentence in sim.GetNMEA()


def test_nmea4_profile_keeps_sentences_short_and_refuses_bad_talker(sim):
    epoch = sim.GetNMEA4("GP")
    assert epoch.Sentences and "".join(epoch.Sentences) == epoch.Text
    assert all(len(s) <= 82 and s.startswith("$GP") for s in epoch.Sentences)
    with pytest.raises(n.NMEAError):
        sim.GetNMEA4("gp")


def test_nmea4_sends_aam_only_when_steering_along_the_active_route(sim):
    sim.WayPoints.Add(n.WayPoint("BUOY"))
    route = n.Route("HOME")
    route.WayPoints = ["BUOY"]
    sim.Routes.ActiveRoute = sim.Routes.Add(route)
    steering = n.Nmea4Steering(0, 0.5)
    steering.LegStart = ((1, 0, 0, n.cpNorth), (0, 0, 0, n.cpEast))
    assert steering.LegStart[0] == (1, 0, 0.0, n.cpNorth)
    assert "AAM" not in sim.GetNMEA4("GP").Text
    assert "$GPAAM," in sim.GetNMEA4("GP", steering).Text


@pytest.mark.parametrize("call, args, expected", [
    ("KnotsToKmh", (10,), 18.52),
    ("KmhToKnots", (18.52,), 10),
    ("FeetToMeters", (1,), 0.3048),
    ("DMSToDecimalDegrees", (10, 30, 0, n.cpSouth), -10.5),
    ("DMToDMS", (10, 30.5), (10, 30, 30)),
    ("LongitudeDecimalDegreesToDMS", (-1.25,), (1, 15, 0, n.cpWest)),
    ("Distance_KM", ((0, 0, 0, n.cpNorth), (0, 0, 0, n.cpEast),
                     (1, 0, 0, n.cpNorth), (0, 0, 0, n.cpEast)), 111.32),
])
def test_conversions(sim, call, args, expected):
    got = getattr(sim, call)(*args)
    flat = lambda v: list(v) if isinstance(v, tuple) else [v]  # noqa: E731
    assert flat(got) == pytest.approx(flat(expected), abs=0.01)


def test_satellites_are_the_tables_records(sim, tmp_path):
    records = sim.GetSatellitesList()
    assert len(records) == sim.TotalSatellitesCount == 235
    records[10].Active = True
    assert sim.GetActiveSatellitesCount() == 2
    with pytest.raises(n.NMEAError, match="Elevation"):
        records[10].Elevation = 91
    sim.SaveSatellitesToFile(tmp_path / "sats.ini")
    other = n.Simulator()
    other.LoadSatellitesFromFile(tmp_path / "sats.ini")
    assert other.GetGPGSV() == sim.GetGPGSV()


def test_sky_plot_is_drawn_to_a_file(sim, tmp_path):
    sim.DrawSatellites(tmp_path / "sky.svg", 100, Format=n.ifSVG)
    assert (tmp_path / "sky.svg").read_text().startswith("<?xml")


def test_simulator_of_a_session_stays_valid_while_used():
    sim = n.Session(n.Scenario.builtin()).simulator
    assert math.isfinite(sim.GetLatitudeAsDecimalDegrees()) and sim.Speed == 12.5
