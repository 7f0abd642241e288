#!/usr/bin/env python3
"""The include check on small trees: one wrong-way include of each kind is named by file
and line, and a tree whose includes all go the right way passes."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check_layers.py")

# Headers every tree has: the targets of the includes below. Each includes nothing.
HEADERS = [
    "platform/pwsdk/database.h", "platform/mfc/cstring.h", "platform/mfc/ui.h", "platform/text/encoding.h",
    "platform/win/file_replace.h", "platform/win/registry.h", "platform/grdx/tests/civil_fixture.h",
    "platform/grdx/tests/terrain_fixture.h", "platform/grdx/tin/tests/tin_test_support.h",
    "platform/testing/scratch_folder.h",
    "common/core/records.h", "common/core/da045.h", "common/plugin/land.h", "common/ui/table.h",
    "common/tests/fixture.h",
    "reb/core/da058.h", "reb/plugin/exchange.h", "reb/ui/exchange_dlg.h", "reb/commands/shell.h",
    "reb/tests/reb_fixture.h",
    "lanes/core/widening.h", "lanes/plugin/lanes_store.h",
    "libs/civil/gwx_velmlib.h", "libs/civil/plugin/connection.h",
    "libs/xlib/zarn_xrecord.h", "libs/xlib/plugin/rb_values.h",
    "fuzz/replay.h",
]

# One wrong include each: the file, its include, the line it is on and what the check
# must say about it.
WRONG = [
    ("reb/core/reader.cpp", '#include "pwsdk/database.h"', 2, "reb/core reaches the host: platform/pwsdk/database.h"),
    ("reb/core/dialog_text.cpp", '#include "mfc/ui.h"', 2, "reb/core reaches the host: platform/mfc/ui.h"),
    ("reb/core/registry_text.cpp", '#include "win/registry.h"', 2, "reb/core reaches the host"),
    ("reb/core/xml.cpp", "#include <pugixml.hpp>", 2, "reb/core reaches outside the standard library: <pugixml.hpp>"),
    ("reb/core/up.cpp", '#include "reb/plugin/exchange.h"', 2, "reb/core reaches reb/plugin: reb/plugin/exchange.h"),
    ("reb/core/common_up.cpp", '#include "common/plugin/land.h"', 2, "reb/core reaches common/plugin"),
    ("reb/core/library.cpp", '#include "libs/civil/gwx_velmlib.h"', 2,
     "reb reaches another deliverable: libs/civil/gwx_velmlib.h"),
    ("reb/plugin/asks.cpp", '#include "reb/ui/exchange_dlg.h"', 2, "reb/plugin reaches reb/ui: reb/ui/exchange_dlg.h"),
    ("reb/plugin/runs.cpp", '#include "reb/commands/shell.h"', 2, "reb/plugin reaches reb/commands"),
    ("reb/plugin/shared_dialog.cpp", '#include "common/ui/table.h"', 2, "reb/plugin reaches common/ui"),
    ("reb/plugin/fixture_use.cpp", '#include "reb/tests/reb_fixture.h"', 2,
     "reb/plugin reaches the tests: reb/tests/reb_fixture.h"),
    ("reb/plugin/shared_fixture.cpp", '#include "common/tests/fixture.h"', 2, "reb/plugin reaches the tests"),
    ("reb/ui/runs.cpp", '#include "reb/commands/shell.h"', 2, "reb/ui reaches reb/commands"),
    ("reb/plugin/replays.cpp", '#include "fuzz/replay.h"', 2, "reb/plugin reaches fuzz/replay.h"),
    ("lanes/plugin/borrows.cpp", '#include "reb/plugin/exchange.h"', 2,
     "lanes reaches another deliverable: reb/plugin/exchange.h"),
    ("lanes/tests/borrows_test.cpp", '#include "reb/core/da058.h"', 2,
     "lanes reaches another deliverable: reb/core/da058.h"),
    ("lanes/plugin/inside.cpp", '#include "libs/xlib/plugin/rb_values.h"', 2,
     "lanes reaches another deliverable: libs/xlib/plugin/rb_values.h"),
    ("common/plugin/borrows.cpp", '#include "reb/plugin/exchange.h"', 2, "common reaches the deliverable reb"),
    ("common/plugin/storage.cpp", '#include "libs/xlib/zarn_xrecord.h"', 2, "common reaches the deliverable libs/xlib"),
    ("common/core/host.cpp", '#include "pwsdk/database.h"', 2, "common/core reaches the host"),
    ("common/plugin/dialog.cpp", '#include "common/ui/table.h"', 2, "common/plugin reaches common/ui"),
    ("common/ui/fixture_use.cpp", '#include "common/tests/fixture.h"', 2, "common/ui reaches the tests"),
    ("platform/grdx/surface.cpp", '#include "common/core/records.h"', 2, "platform reaches common/core"),
    ("platform/pwsdk/reader.cpp", '#include "reb/core/da058.h"', 2, "platform reaches reb/core"),
    # Not even a platform test reads through a deliverable's code.
    ("platform/grdx/tests/terrain_reader.h", '#include "reb/plugin/exchange.h"', 2, "platform reaches reb/plugin"),
    ("platform/grdx/tests/reb_terrain.h", '#include "reb/core/da058.h"', 2, "platform reaches reb/core"),
    ("platform/grdx/tin/tests/reference_surfaces_test.cpp", '#include "common/core/da045.h"', 2,
     "platform reaches common/core"),
    ("reb/helpers/loose.cpp", '#include "reb/core/da058.h"', 1, "reb/helpers/loose.cpp is in no layer folder of reb"),
    ("libs/xlib/loose.cpp", '#include "libs/xlib/zarn_xrecord.h"', 1,
     "libs/xlib/loose.cpp is in no layer folder of libs/xlib"),
    ("reb/plugin/lost.cpp", '#include "reb/plugin/gone.h"', 2, '"reb/plugin/gone.h" is not in the tree'),
]

# Includes that go the right way.
RIGHT = {
    "reb/core/reader_ok.cpp": ["#include <vector>", "#include <emmintrin.h>", '#include "reb/core/da058.h"',
                               '#include "common/core/records.h"', '#include "mfc/cstring.h"',
                               '#include "text/encoding.h"', '#include "win/file_replace.h"'],
    "reb/plugin/exchange_ok.cpp": ['#include "reb/core/da058.h"', '#include "common/plugin/land.h"',
                                   '#include "common/core/records.h"', '#include "pwsdk/database.h"',
                                   '#include "libs/civil/gwx_velmlib.h"', '#include "libs/xlib/zarn_xrecord.h"',
                                   '/* #include "reb/ui/exchange_dlg.h" */', '// #include "reb/commands/shell.h"',
                                   "/*", '#include "reb/ui/exchange_dlg.h"', "*/"],
    "reb/ui/exchange_dlg_ok.cpp": ['#include "reb/plugin/exchange.h"', '#include "common/ui/table.h"',
                                   '#include "mfc/ui.h"'],
    "reb/resources/dialogs.cpp": ['#include "reb/ui/exchange_dlg.h"'],
    "reb/commands/shell_ok.cpp": ['#include "reb/ui/exchange_dlg.h"', '#include "reb/plugin/exchange.h"',
                                  '#include "reb/core/da058.h"', '#include "libs/civil/gwx_velmlib.h"'],
    "reb/tests/shell_test.cpp": ['#include "reb/commands/shell.h"', '#include "reb/tests/reb_fixture.h"',
                                 '#include "reb_fixture.h"', '#include "common/tests/fixture.h"',
                                 '#include "common/ui/table.h"', '#include "grdx/tests/civil_fixture.h"',
                                 '#include "testing/scratch_folder.h"', '#include "libs/xlib/zarn_xrecord.h"'],
    "libs/xlib/plugin/zarn_xrecord_ok.cpp": ['#include "libs/xlib/zarn_xrecord.h"',
                                             '#include "libs/xlib/plugin/rb_values.h"'],
    "libs/civil/commands/library_entry.cpp": ['#include "libs/civil/plugin/connection.h"',
                                              '#include "pwsdk/database.h"'],
    "common/plugin/land_ok.cpp": ['#include "common/core/records.h"', '#include "pwsdk/database.h"'],
    "common/tests/fixture_ok.h": ['#include "common/ui/table.h"', '#include "platform/testing/scratch_folder.h"'],
    "reb/tests/reb_terrain.h": ['#include "reb/core/da058.h"', '#include "common/core/da045.h"',
                                '#include "grdx/tests/terrain_fixture.h"', '#include "grdx/tin/tests/tin_test_support.h"'],
    "platform/grdx/tin_ok.cpp": ['#include "pwsdk/database.h"', '#include "grdx/tests/civil_fixture.h"'],
    "fuzz/reb_fuzzer.cpp": ['#include "reb/plugin/exchange.h"', '#include "reb/ui/exchange_dlg.h"'],
    "bench/reb_bench.cpp": ['#include "reb/commands/shell.h"'],
}


def write(root, path, lines):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def make_tree(root, files):
    for h in HEADERS:
        write(root, h, ["#pragma once"])
    for path, lines in files.items():
        write(root, path, lines)


def run(root, *paths):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, *paths], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_each_wrong_include_is_named_by_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {path: ["// one include", include] if line == 2 else [include]
                             for path, include, line, _ in WRONG})
            status, out = run(root)
            self.assertEqual(status, 1)
            for path, include, line, says in WRONG:
                with self.subTest(path=path, include=include):
                    found = [o for o in out if o.startswith(f"{path}:{line}: ")]
                    self.assertEqual(len(found), 1, "\n".join(out))
                    self.assertIn(says, found[0])
            self.assertEqual(len(out), len(WRONG), "nothing else is named:\n" + "\n".join(out))

    def test_includes_that_go_the_right_way_pass(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, RIGHT)
            status, out = run(root)
            self.assertEqual((status, out), (0, []))

    def test_the_named_folders_alone_are_checked(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"reb/plugin/asks.cpp": ['#include "reb/ui/exchange_dlg.h"'],
                             "lanes/core/host.cpp": ['#include "pwsdk/database.h"'],
                             **RIGHT})
            self.assertEqual(run(root, "lanes", "reb/core"),
                             (1, ["lanes/core/host.cpp:1: lanes/core reaches the host: platform/pwsdk/database.h"]))
            self.assertEqual(run(root, "reb/ui", "lanes/plugin"), (0, []))
            self.assertEqual(run(root, "reb/plugin/asks.cpp")[0], 1)

    def test_a_folder_outside_the_tree_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, RIGHT)
            self.assertEqual(run(root, "nowhere")[0], 2)


if __name__ == "__main__":
    unittest.main()
