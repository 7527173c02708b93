#!/usr/bin/env python3
"""Shows that scripts/check_includes.py passes a tree that keeps the documented order and fails
each kind of include that breaks it. Each case builds a small library tree in a temporary
directory, with a copy of the project's docs/ARCHITECTURE.md, so the check reads the real order."""
import importlib.util
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_includes.py"
DOC = ROOT / "docs" / "ARCHITECTURE.md"


def documented_levels():
    """Layer -> the folders of each level of its documented order, lowest first, read by the
    check's own reader."""
    found = importlib.util.spec_from_file_location("check_includes", CHECK)
    check = importlib.util.module_from_spec(found)
    found.loader.exec_module(check)
    return {layer: [[f for f in levels if levels[f] == n] for n in range(max(levels.values()) + 1)]
            for layer, levels in check.read_levels(DOC).items()}


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="norv-includes-"))
        self.addCleanup(shutil.rmtree, self.root)
        (self.root / "docs").mkdir()
        shutil.copy(DOC, self.root / "docs" / "ARCHITECTURE.md")
        self.layers = documented_levels()
        self.levels = self.layers["component"]
        # A clean chain: each folder includes every folder of the level below it, and the export
        # mark, which stands below them all.
        self.write("Export.h")
        for below, level in zip([[]] + self.levels, self.levels):
            for folder in level:
                self.write(f"{folder}/{folder.capitalize()}.h", '#include "norv/Export.h"',
                           *[f'#include "norv/{b}/{b.capitalize()}.h"' for b in below])
        everything = [f for level in self.levels for f in level]
        self.write("NorvGPSSimulator.h", *[f'#include "norv/{f}/{f.capitalize()}.h"'
                                          for f in everything])

    def write(self, relative, *lines):
        path = self.root / "src" / "norv" / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("#pragma once\n" + "".join(line + "\n" for line in lines))

    def run_check(self):
        return subprocess.run([sys.executable, str(CHECK), "--root", str(self.root)],
                              capture_output=True, text=True)

    def test_the_documented_order_has_every_level_of_the_design(self):
        flat = [f for level in self.levels for f in level]
        self.assertEqual(flat, ["posix", "framework", "model", "satellites", "navigation",
                                "serial", "nmea", "core", "package"])
        self.assertEqual(self.levels[3], ["satellites", "navigation", "serial"])

    def test_a_tree_that_keeps_the_order_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_include_against_the_order_fails_and_is_listed(self):
        cases = [  # file, include, the listed edge
            ("framework/Back.cpp", '#include "norv/core/Core.h"', "framework -> core"),
            ("posix/Up.h", "#include <norv/model/Model.h>", "posix -> model"),
            ("satellites/Side.cpp", '#include "norv/serial/Serial.h"', "satellites -> serial"),
            ("nmea/Relative.cpp", '#include "../core/Core.h"', "nmea -> core"),
            ("serial/Umbrella.cpp", '#include "norv/NorvGPSSimulator.h"', "serial -> norv/"),
            ("extras/Unknown.cpp", '#include "norv/model/Model.h"', "extras -> model"),
        ]
        for file, include, edge in cases:
            with self.subTest(include=include, file=file):
                self.write(file, "// a line before", include)
                try:
                    result = self.run_check()
                finally:
                    (self.root / "src" / "norv" / file).unlink()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"src/norv/{file}:3: {edge}", result.stdout)
        self.assertEqual(self.run_check().returncode, 0)

    def write_at(self, relative, *lines):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("#pragma once\n" + "".join(line + "\n" for line in lines))
        return path

    def test_each_include_across_the_layers_against_their_order_fails_and_is_listed(self):
        engine, program = self.layers["engine"], self.layers["program"]
        low, high = engine[0][0], engine[-1][0]
        tool = program[-1][0]
        # A clean engine and program over the component: each includes a public header of the
        # component, the engine's public header and, for the program, the component's seam.
        self.write_at("include/norv/core/Public.h")
        self.write_at("include/norv/engine/Api.h", '#include "norv/core/Public.h"')
        self.write_at(f"src/engine/{low}/Low.h", '#include "norv/engine/Api.h"')
        self.write_at(f"src/engine/{high}/High.h", f'#include "{low}/Low.h"',
                      '#include "norv/core/Public.h"')
        self.write_at(f"apps/norvgpssim/{tool}/Tool.cpp", f'#include "{high}/High.h"',
                      '#include "norv/posix/Posix.h"', '#include "norv/engine/Api.h"')
        self.write_at("apps/norvgpssim/main.cpp", f'#include "{tool}/Tool.cpp"')
        self.write_at("python/src/Binding.cpp", '#include "norv/engine/Api.h"',
                      '#include "norv/posix/Posix.h"', f'#include "{tool}/Tool.cpp"')
        self.assertEqual(self.run_check().returncode, 0, self.run_check().stdout)
        cases = [  # file, include, the listed edge
            ("src/norv/core/Up.cpp", '#include "norv/engine/Api.h"', "core -> engine/api"),
            (f"src/engine/{low}/Up.cpp", f'#include "{tool}/Tool.cpp"',
             f"engine/{low} -> program/{tool}"),
            (f"src/engine/{low}/Inside.cpp", '#include "norv/nmea/Nmea.h"',
             f"engine/{low} -> nmea"),
            (f"src/engine/{low}/Back.cpp", f'#include "{high}/High.h"',
             f"engine/{low} -> engine/{high}"),
            ("include/norv/engine/Leak.h", f'#include "{low}/Low.h"', f"engine/api -> engine/{low}"),
            (f"apps/norvgpssim/{tool}/Inside.cpp", '#include "norv/serial/Serial.h"',
             f"program/{tool} -> serial"),
            (f"apps/norvgpssim/{tool}/Root.cpp", '#include "main.cpp"', f"program/{tool} -> program/"),
            ("python/src/Inside.cpp", '#include "norv/nmea/Nmea.h"', "module/src -> nmea"),
            ("python/src/Engine.cpp", f'#include "{low}/Low.h"', f"module/src -> engine/{low}"),
            ("python/src/Main.cpp", '#include "main.cpp"', "module/src -> program/"),
        ]
        for file, include, edge in cases:
            with self.subTest(include=include, file=file):
                path = self.write_at(file, include)
                try:
                    result = self.run_check()
                finally:
                    path.unlink()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{file}:2: {edge}", result.stdout)

    def test_folders_including_each_other_are_named_as_a_cycle(self):
        self.write("model/Loop.cpp", '#include "norv/nmea/Nmea.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stdout,
                         r"the folders .*model.*nmea.* include each other in a cycle")

    def test_a_document_without_the_order_is_an_error_not_a_pass(self):
        (self.root / "docs" / "ARCHITECTURE.md").write_text("# Architecture\n\nNo list here.\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 2, result.stdout)


if __name__ == "__main__":
    unittest.main()
