"""The pytest plugin of norvgpssim: a simulated GPS receiver on a pseudo-terminal.

    def test_reader(gps_receiver):
        reader = start_my_program(gps_receiver.path)   # opens it as a serial GPS
        gps_receiver.fire("fault nofix for 30")
        gps_receiver.wait_epochs(3)

Mark a test with @pytest.mark.gps_scenario("file.ini", time_scale=10) to choose the scenario
and the options of the run; without it, the built-in scenario at one epoch a second.
"""
import pytest

import norvgpssim


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "gps_scenario(scenario, **options): the scenario and run options of gps_receiver")


class GpsReceiver:
    """The fixture's receiver: path (the pty to open) and the paced run's controls."""

    def __init__(self, runner, path):
        self.runner = runner
        self.path = path

    def set(self, key, value):
        """Changes a scenario key from the next epoch on (e.g. set('Speed', 20))."""
        self.runner.set(key, value)

    def fire(self, action):
        """A timeline action from the next epoch on (e.g. fire('fault nofix for 30'))."""
        self.runner.fire(action)

    def wait_epochs(self, n, timeout=None):
        """Waits until n more epochs have gone out; False on timeout."""
        return self.runner.wait_epochs(n, timeout)

    @property
    def epochs(self):
        return self.runner.epochs


@pytest.fixture
def gps_receiver(request, tmp_path):
    """A receiver running in the background on a pseudo-terminal at gps_receiver.path."""
    marker = request.node.get_closest_marker("gps_scenario")
    scenario = marker.args[0] if marker and marker.args else None
    options = dict(marker.kwargs) if marker else {}
    link = tmp_path / "gps0"
    with norvgpssim.run(scenario, pty=str(link), **options) as runner:
        yield GpsReceiver(runner, str(link))
