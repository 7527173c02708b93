#!/usr/bin/env python3
"""Shows that scripts/check_system_calls.py refuses each way of calling the system directly,
passes what only looks like such a call, and fails the project's own tree once a call is
injected into it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_system_calls.py"

# (file, source, the (line, name) the check reports)
CASES = [
    ("src/norv/framework/A.cpp", 'int f() { return ::open("x", 0); }', [(1, "open")]),
    ("apps/norvgpssim/main.cpp", "void f() { std::signal(SIGINT, SIG_IGN); }", [(1, "signal")]),
    ("apps/norvgpssim/outputs/A.cpp", "void f(bool x) {\n  if (x) write(1, p, 1);\n}",
     [(2, "write")]),
    ("include/norv/core/A.h", "inline int f() { return isatty(0) + ::poll(p, 1, 0); }",
     [(1, "isatty"), (1, "poll")]),
    ("src/norv/posix/A.cpp", 'int f() { return ::open("x", 0); }', []),
    ("src/norv/serial/A.cpp", "void f() { line.write(t); p->open(); posix::Close(3); }", []),
    ("apps/norvgpssim/A.cpp", "void f() { std::filesystem::rename(a, b); }", []),
    ("src/norv/nmea/A.cpp", '// ::open(path)\nconst char* s = "::write(1, p, 1)";', []),
    ("src/norv/nmea/A.cpp", "void f() { auto write = [](int) {}; (write(1), ...); }", []),
    ("src/norv/serial/A.cpp", "bool f(int fd, Call ioctl) { return ioctl(fd, 1, p) == 0; }", []),
    ("src/norv/serial/A.cpp", "void f() { std::lock_guard<std::mutex> write(lock); }", []),
    ("src/norv/serial/A.cpp", "std::lock_guard<std::mutex> write(lock); ::write(1, p, 1);",
     [(1, "write")]),
]


def load_check():
    import importlib.util
    found = importlib.util.spec_from_file_location("check_system_calls", CHECK)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class CheckSystemCallsTest(unittest.TestCase):
    def test_each_direct_call_is_refused_and_each_lookalike_passes(self):
        check = load_check()
        for path, source, expected in CASES:
            with self.subTest(path=path, source=source):
                root = pathlib.Path(tempfile.mkdtemp(prefix="norv-calls-"))
                self.addCleanup(shutil.rmtree, root)
                (root / path).parent.mkdir(parents=True)
                (root / path).write_text(source + "\n")
                found = [(line, name) for _, line, name in check.violations(root)]
                self.assertEqual(found, expected)

    def test_a_call_injected_into_the_project_fails_the_check(self):
        root = pathlib.Path(tempfile.mkdtemp(prefix="norv-calls-tree-"))
        self.addCleanup(shutil.rmtree, root)
        for folder in ("src", "include", "apps"):
            shutil.copytree(ROOT / folder, root / folder)
        run = lambda: subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                                     capture_output=True, text=True)
        self.assertEqual(run().returncode, 0, run().stdout)
        target = root / "apps" / "norvgpssim" / "outputs" / "StdoutOutput.cpp"
        lines = target.read_text().count("\n")
        with target.open("a") as f:
            f.write('void Injected() { ::unlink("x"); }\n')
        result = run()
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"apps/norvgpssim/outputs/StdoutOutput.cpp:{lines + 1}: unlink()",
                      result.stdout)


if __name__ == "__main__":
    unittest.main()
