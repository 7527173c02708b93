"""Shared helpers of the module's tests: the examples folder and the program beside the module."""
import os
import pathlib

import pytest

EXAMPLES = pathlib.Path(os.environ.get("NORVGPSSIM_EXAMPLES",
                                       pathlib.Path(__file__).resolve().parents[2] / "examples"))


@pytest.fixture
def examples():
    return EXAMPLES


@pytest.fixture
def program():
    path = os.environ.get("NORVGPSSIM_PROGRAM")
    if not path:
        pytest.skip("NORVGPSSIM_PROGRAM names no norvgpssim program")
    return path
