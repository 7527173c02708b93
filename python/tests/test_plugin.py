"""The pytest plugin, found through its entry point: gps_receiver on a pseudo-terminal."""
import os
import select
import time

import pytest


@pytest.mark.gps_scenario(None, time_scale=20, commands=["GPRMC"])
def test_gps_receiver_is_a_pty_with_controls(gps_receiver):
    fd = os.open(gps_receiver.path, os.O_RDONLY | os.O_NOCTTY)
    try:
        assert gps_receiver.wait_epochs(2, timeout=5)
        gps_receiver.set("Speed", 33)
        text, deadline = b"", time.monotonic() + 10
        while b",33," not in text and time.monotonic() < deadline:
            if select.select([fd], [], [], 0.1)[0]:
                text += os.read(fd, 65536)
        assert b"RMC," in text and b",33," in text
    finally:
        os.close(fd)
