"""Scenario and Session: the same epochs as the program, errors that say where."""
import subprocess

import pytest

import norvgpssim as n


def test_tunnel_epochs_are_the_programs_byte_for_byte(examples, program):
    cli = subprocess.run([program, "--scenario", str(examples / "tunnel.ini"), "--deterministic",
                          "--count", "70"], check=True, capture_output=True).stdout
    session = n.Session(n.Scenario.load(examples / "tunnel.ini"))
    assert b"".join(session.epoch().text.encode() for _ in range(70)) == cli


def test_epochs_carry_instant_and_fired_events(examples):
    session = n.Session(n.Scenario.load(examples / "tunnel.ini"), start=1_000_000,
                        profile="classic")
    epochs = [e for _, e in zip(range(21), session)]
    assert [e.instant for e in epochs[:2]] == [1_000_000, 1_001_000]
    assert any("nofix" in event for event in epochs[20].events)
    assert ",E,1," in epochs[19].text and ",E,0," in epochs[20].text  # GGA's fix quality


@pytest.mark.parametrize("text, line, key", [
    ("[Receiver]\nHDOP=abc\n", 2, "HDOP"),
    ("[Receiver]\nSpeed=1\nSpeeed=2\n", 3, "Speeed"),
    ("[Timeline]\n5 = fault nothing\n", 2, "nothing"),
])
def test_bad_scenario_line_names_file_and_line(tmp_path, text, line, key):
    path = tmp_path / "bad.ini"
    path.write_text(text)
    with pytest.raises(n.ScenarioError, match=rf"bad\.ini:{line}: ") as caught:
        n.Scenario.load(path)
    assert (caught.value.file, caught.value.line, caught.value.key) == (str(path), line, key)


@pytest.mark.parametrize("call, argument, words", [
    ("set", ("Sped", 3), "Sped"),
    ("set", ("HDOP", "lots"), "HDOP"),
    ("fire", ("fault melt",), "melt"),
])
def test_bad_change_names_the_key(call, argument, words):
    session = n.Session(n.Scenario.builtin())
    with pytest.raises(n.ScenarioError, match=words):
        getattr(session, call)(*argument)


def test_set_and_fire_act_at_the_next_epoch():
    session = n.Session(n.Scenario.builtin(), commands=[n.GPRMC])
    first = session.epoch().text
    session.set("Speed", 20)
    session.fire("fault nofix for 10")
    second = session.epoch()
    assert ",12.5," in first and ",A," in first
    assert ",V," in second.text and second.events


@pytest.mark.parametrize("options, error", [
    ({"rate": 1000}, n.SessionError),
    ({"profile": "classic", "talker": "GP"}, n.SessionError),
    ({"profile": "fancy"}, ValueError),
])
def test_session_refuses_options_it_cannot_run(options, error):
    with pytest.raises(error):
        n.Session(n.Scenario.builtin(), **options)


def test_seed_makes_faults_repeat():
    def run(seed):
        s = n.Session(n.Scenario.builtin(), seed=seed, faults=["checksum:0.5"])
        return [s.epoch().text for _ in range(5)]
    assert run(7) == run(7) != run(8)


def test_diagnostics_reach_a_python_callable(tmp_path):
    warnings = []
    n.Scenario.from_text("[Receiver]\nUTCDateTime=45000\n[Sky]\nModel=fixed\n",
                         origin=str(tmp_path / "t.ini"),
                         diagnostics=warnings.append)
    assert len(warnings) == 1 and "t.ini:2: [Receiver] UTCDateTime: ignored" in warnings[0]
