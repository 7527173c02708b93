"""A simulated GPS receiver for tests written in Python.

Simulator is the receiver itself: its properties, its NMEA 0183 sentences (GetNMEA, GetNMEA4),
conversions, satellites, waypoints and routes. Scenario and Session run a scenario file epoch
by epoch on a virtual clock. run() plays a scenario on the wall clock in a background thread
onto a pseudo-terminal, a TCP server, a serial port or stdout, as the norvgpssim program does.

    import norvgpssim
    session = norvgpssim.Session(norvgpssim.Scenario.load("tunnel.ini"), seed=1)
    for epoch in session:
        print(epoch.instant, epoch.events, epoch.text)
"""
import os as _os

from ._norvgpssim import *  # noqa: F401,F403  (the classes, enumerations and errors)
from . import _norvgpssim
from ._norvgpssim import Runner, Scenario

# The classes read as norvgpssim's own in help() and in tracebacks.
for _name in dir(_norvgpssim):
    _member = getattr(_norvgpssim, _name)
    if isinstance(_member, type) and _member.__module__.startswith(__name__ + "."):
        _member.__module__ = __name__

__version__ = "2.1"


def run(scenario=None, *, pty=None, tcp=None, udp=(), serial="", baud=4800, stdout=False,
        **options):
    """Plays a scenario on the wall clock in a background thread; use it in a with block.

    scenario: a Scenario, a path to a scenario file, or None for the built-in one.
    pty: True for a pseudo-terminal (its device is rx.pty), or a path where a symlink to it
    is made (removed at the end). tcp: a port for a TCP server on 127.0.0.1 (0: any free
    port, rx.tcp_port; bind= another address). udp: HOST[:PORT] destinations (port 10110 by
    default), each datagram whole sentences. serial: a device path, at baud. stdout: True
    to write the sentences there.
    Further options: seed, start (Unix ms), rate (Hz), profile ('classic' or 'nmea4'),
    talker, commands, faults, diagnostics (a callable), time_scale, paced, count.

        with norvgpssim.run("tunnel.ini", pty="/tmp/gps0") as rx:
            rx.wait_epochs(5)
            rx.fire("fault nofix for 30")
            rx.set("Speed", 20)

    The run stops on leaving the block, also on an exception; rx.stop() stops it earlier.
    """
    if scenario is None:
        scenario = Scenario.builtin()
    elif isinstance(scenario, (str, _os.PathLike)):
        scenario = Scenario.load(scenario)
    return Runner(scenario, pty=pty, tcp=tcp, udp=list(udp), serial=serial, baud=baud,
                  stdout=stdout, **options)
