#!/usr/bin/env python3
"""The cost of one epoch of a Python Session beside the C++ TSession's (bench/session_bench).

    PYTHONPATH=build/python python3 python/bench/session_bench.py [--cpp build/bin/session_bench]

Both run the built-in scenario's epochs. Each pair times Python (the best of three rounds of
20000 epochs) and then C++ (the best of three repetitions), so that a neighbour's load falls on
both alike; the report is every pair's ratio and their median. Both count processor time (the
thread's), so that the time a busy machine runs other work instead is left out.
"""
import argparse
import json
import subprocess
import time

import norvgpssim


def python_epoch_ns(epochs=20000, rounds=3):
    best = float("inf")
    for _ in range(rounds):
        session = norvgpssim.Session(norvgpssim.Scenario.builtin())
        epoch = session.epoch
        began = time.thread_time_ns()
        for _ in range(epochs):
            epoch()
        best = min(best, (time.thread_time_ns() - began) / epochs)
    return best


def cpp_epoch_ns(program):
    out = subprocess.run([program, "--benchmark_filter=BM_Session_Epoch$",
                          "--benchmark_repetitions=3", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["cpu_time"] for b in runs)  # in ns, the benchmark's default unit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cpp", help="the session_bench program, for the ratio")
    parser.add_argument("--pairs", type=int, default=5)
    args = parser.parse_args()
    if not args.cpp:
        print(f"Python Session.epoch(): {python_epoch_ns() / 1000:.2f} us")
        return
    ratios = []
    for _ in range(args.pairs):
        py, cpp = python_epoch_ns(), cpp_epoch_ns(args.cpp)
        ratios.append(py / cpp)
        print(f"Python {py / 1000:.2f} us, C++ {cpp / 1000:.2f} us: {py / cpp:.3f}")
    print(f"median ratio of {args.pairs} pairs: {sorted(ratios)[len(ratios) // 2]:.3f}")


if __name__ == "__main__":
    main()
