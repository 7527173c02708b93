"""gpsd reads the simulated receiver on the gps_receiver fixture's pty and sees a fix loss."""
import json, shutil, socket, subprocess, time  # noqa: E401
import pytest


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def modes(watch, wanted, timeout=30):  # gpsd's fix modes until `wanted` comes (1: no fix)
    deadline = time.monotonic() + timeout
    for line in watch.stdout:
        report = json.loads(line)
        if report.get("class") == "TPV" and report.get("mode") == wanted or time.monotonic() > deadline:
            return report.get("mode")


@pytest.mark.skipif(not shutil.which("gpsd"), reason="needs gpsd and gpsd-clients")
@pytest.mark.gps_scenario(None, time_scale=4)
def test_gpsd_sees_the_fix_loss(gps_receiver):
    port = free_port()
    gpsd = subprocess.Popen(["gpsd", "-N", "-n", "-b", "-S", str(port), gps_receiver.path])
    while socket.socket().connect_ex(("127.0.0.1", port)):  # until gpsd listens
        time.sleep(0.05)
    watch = subprocess.Popen(["gpspipe", "-w", f"localhost:{port}"], stdout=subprocess.PIPE, text=True)
    try:
        assert modes(watch, 3) == 3  # a 3D fix first
        gps_receiver.fire("fault nofix for 30")
        assert modes(watch, 1) == 1
    finally:
        watch.kill(), gpsd.terminate(), gpsd.wait()
