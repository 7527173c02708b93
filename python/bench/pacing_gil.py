#!/usr/bin/env python3
"""A paced run's first byte of each epoch against the whole second, while this process's main
thread busy-loops in Python all along: the runner's thread never waits for the GIL.

    PYTHONPATH=build/python python3 python/bench/pacing_gil.py [EPOCHS] [--idle | --elsewhere]

A reader in a process of its own (so that it does not share the GIL either) timestamps the
first byte of each epoch on the pseudo-terminal; the report is the largest distance from the
whole second over the epochs (60 by default), and the exit status is 1 above 5 ms. --idle
sleeps instead of busy-looping, and --elsewhere busy-loops in another process (the same load on
the processors, no GIL shared): the same measure without the GIL's part, for comparison.
"""
import json
import subprocess
import sys
import tempfile
import time

import norvgpssim

READER = r"""
import json, os, select, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY)
offsets, last = [], 0.0
while len(offsets) <= int(sys.argv[2]):  # the first may be a backlog from before the open
    select.select([fd], [], [])
    now = time.time()
    os.read(fd, 65536)
    if now - last > 0.5:  # the first read of an epoch
        offsets.append(now - round(now))
    last = now
print(json.dumps(offsets[1:]))
"""


def main():
    idle, elsewhere = "--idle" in sys.argv, "--elsewhere" in sys.argv
    numbers = [a for a in sys.argv[1:] if not a.startswith("--")]
    epochs = int(numbers[0]) if numbers else 60
    with tempfile.TemporaryDirectory() as folder, \
            norvgpssim.run(pty=f"{folder}/gps0") as rx:
        reader = subprocess.Popen([sys.executable, "-c", READER, f"{folder}/gps0", str(epochs)],
                                  stdout=subprocess.PIPE, text=True)
        spins = 0
        spinner = elsewhere and subprocess.Popen([sys.executable, "-c", "while True: pass"])
        idle = idle or elsewhere
        while reader.poll() is None:  # the busy loop: Python bytecode, never a wait
            spins += 1
            if idle:
                time.sleep(0.1)
        offsets = json.loads(reader.stdout.read())
        rx.stop()
        if spinner:
            spinner.kill()
    late = sorted(abs(o) * 1000 for o in offsets)
    within = sum(ms <= 5 for ms in late)
    doing = "busy-looped in another process" if elsewhere else "slept" if idle else "busy-looped"
    print(f"{len(late)} epochs while Python {doing}: first byte "
          f"within {late[-1]:.2f} ms of the second; median {late[len(late) // 2]:.2f} ms, "
          f"95th percentile {late[int(len(late) * 0.95)]:.2f} ms; {within} within 5 ms")
    worst = late[-1] / 1000
    return 0 if worst <= 0.005 else 1


if __name__ == "__main__":
    sys.exit(main())
