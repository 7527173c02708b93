"""gpsd reads the simulated receiver on the gps_receiver fixture's pty and sees a fix loss."""
import json, shutil, socket, subprocess, time  # noqa: E401
import pytest


def tpv_modes(lines):  # gpsd's fix mode of each position report (1: no fix, 3: 3D)
    return (r["mode"] for r in map(json.loads, lines) if r.get("class") == "TPV")


def listening(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


@pytest.mark.skipif(not shutil.which("gpsd"), reason="needs gpsd and gpsd-clients")
@pytest.mark.gps_scenario(None, time_scale=4)
def test_gpsd_sees_the_fix_loss(gps_receiver):
    with socket.create_server(("127.0.0.1", 0)) as s:
        port = s.getsockname()[1]
    gpsd = subprocess.Popen(["gpsd", "-N", "-n", "-b", "-S", str(port), gps_receiver.path])
    while not listening(port):
        time.sleep(0.05)
    watch = subprocess.Popen(["gpspipe", "-w", "-x", "60", f"localhost:{port}"],
                             stdout=subprocess.PIPE, text=True)
    modes = tpv_modes(watch.stdout)
    try:
        assert 3 in modes  # a 3D fix first
        gps_receiver.fire("fault nofix for 30")
        assert 1 in modes
    finally:
        watch.kill(), gpsd.terminate(), gpsd.wait()
