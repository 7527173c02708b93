"""The paced runner: outputs, changes from the test, a clean stop, a thread free of the GIL."""
import os
import select
import socket
import threading
import tty
import time

import pytest

import norvgpssim as n


def read_until(fd, done, timeout=10.0):
    """What fd gives until done(text) holds; fails the test after timeout seconds."""
    text, deadline = b"", time.monotonic() + timeout
    while not done(text):
        assert time.monotonic() < deadline, text[-300:]
        if select.select([fd], [], [], 0.1)[0]:
            text += os.read(fd, 65536)
    return text


def fix_qualities(text):
    """GGA's fix quality of each whole GGA sentence in text, whatever its talker."""
    whole = text.split(b"\r\n")[:-1]
    return [line.split(b",")[6] for line in whole if line[3:7] == b"GGA,"]


def test_pty_carries_epochs_and_a_fired_fix_loss(tmp_path):
    link = tmp_path / "gps0"
    with n.run(pty=str(link), time_scale=20, commands=[n.GPGGA]) as rx:
        fd = os.open(link, os.O_RDONLY | os.O_NOCTTY)
        assert os.path.realpath(link) == rx.pty
        assert fix_qualities(read_until(fd, lambda t: len(fix_qualities(t)) >= 2))[-1] == b"1"
        rx.fire("fault nofix for 30")
        assert rx.wait_epochs(2, timeout=5)
        assert b"0" in fix_qualities(read_until(fd, lambda t: b"0" in fix_qualities(t)))
        os.close(fd)
    assert not link.exists()


def test_tcp_serves_sentences():
    with n.run(tcp=0, time_scale=20) as rx:
        with socket.create_connection(("127.0.0.1", rx.tcp_port), timeout=5) as client:
            assert read_until(client.fileno(), lambda t: b"\r\n" in t).startswith(b"$")


def test_udp_datagrams_hold_whole_sentences():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as receiver:
        receiver.bind(("127.0.0.1", 0))
        receiver.settimeout(5)
        with n.run(udp=["127.0.0.1:%d" % receiver.getsockname()[1]], time_scale=20):
            datagram = receiver.recv(2048)
    assert datagram.startswith(b"$") and datagram.endswith(b"\r\n") and len(datagram) <= 1472


def test_serial_port_carries_sentences():
    master, slave = os.openpty()
    tty.setraw(slave)
    with n.run(serial=os.ttyname(slave), baud=115200, time_scale=20, commands=["GPRMC"]):
        assert read_until(master, lambda t: t.count(b"\r\n") >= 2)[3:7] == b"RMC,"
    os.close(master), os.close(slave)


def test_leaving_on_an_exception_stops_the_run_and_keeps_the_exception(tmp_path):
    link = tmp_path / "gps0"
    with pytest.raises(KeyError):
        with n.run(pty=str(link), time_scale=20) as rx:
            rx.wait_epochs(1, timeout=5)
            raise KeyError("from the test")
    assert not rx.running and not link.exists()


@pytest.mark.parametrize("call, argument, words", [
    ("set", ("Sped", 1), "Sped"),
    ("fire", ("fault melt",), "melt"),
])
def test_bad_change_names_the_key_and_the_run_goes_on(call, argument, words):
    with n.run(tcp=0, time_scale=20) as rx:
        with pytest.raises(n.ScenarioError, match=words):
            getattr(rx, call)(*argument)
        assert rx.wait_epochs(1, timeout=5)


def test_unusable_output_raises_output_error(tmp_path):
    taken = tmp_path / "file"
    taken.write_text("mine")
    with pytest.raises(n.OutputError):
        n.run(pty=str(taken))
    assert taken.read_text() == "mine"


def test_counted_run_ends_and_wait_returns_false():
    with n.run(tcp=0, paced=False, count=3) as rx:
        assert not rx.wait_epochs(10, timeout=5)
        assert rx.epochs == 3 and not rx.running


def test_run_goes_on_while_python_holds_the_gil():
    with n.run(tcp=0, time_scale=20) as rx:  # an epoch every 50 ms
        rx.wait_epochs(1, timeout=5)
        start, began = rx.epochs, time.monotonic()
        7 ** 3_000_000  # one long computation that never lets the GIL go
        elapsed = time.monotonic() - began
        assert rx.epochs - start >= elapsed / 0.05 / 4


def test_waiting_lets_python_threads_run():
    ticks, stop = [], threading.Event()
    worker = threading.Thread(target=lambda: [ticks.append(1) for _ in iter(stop.is_set, True)])
    with n.run(tcp=0, time_scale=20) as rx:
        worker.start()
        before = len(ticks)
        rx.wait_epochs(5, timeout=5)  # a quarter of a second
        during = len(ticks) - before
        stop.set()
        worker.join()
    assert during > 1000
