#!/usr/bin/env python3
"""Checks that every #include of the tree goes one way.

Each deliverable has the layers core < plugin < ui < resources < commands, and
common/ has core < plugin < ui; a layer includes only its own and lower layers.
core/ reaches no host: besides the standard library it includes only its own
deliverable's core, common/core and the host-free platform headers listed below. No
deliverable includes another one's folder, except the public headers of the two
host-access libraries. common/ includes no deliverable, platform/ neither common nor a
deliverable. tests/ take their own deliverable's every layer, common/ (with its
tests) and the platform. fuzz/, bench/ and examples/ take anything.

    check_layers.py [--root DIR] [PATH...]

PATH (a folder or file, relative to the root) limits the check to the files under it;
without one the whole tree is checked. Each wrong include is printed as
"file:line: what is wrong"; the exit status is 1 when there was one, else 0.
"""

import argparse
import os
import re
import sys

DELIVERABLES = ("libs/xlib", "libs/civil", "reb", "volume", "reb66", "lanes", "hatchpoly", "report", "legend",
                "tintools", "loader")

# A layer includes only layers of the same or a lower rank.
LAYER_RANK = {"core": 0, "plugin": 1, "ui": 2, "resources": 3, "commands": 4}
COMMON_LAYERS = ("core", "plugin", "ui")

# The host-access libraries' headers that the plug-ins linking them include. They sit
# at the top of their library, which is where they count as its plugin layer.
PUBLIC_HEADERS = ("libs/civil/gwx_velmlib.h", "libs/xlib/xlib_api.h", "libs/xlib/zarn_xrecord.h",
                  "libs/xlib/zarn_xdata.h", "libs/xlib/zarn_dictionary.h")

# What core/ may take from the platform: text handling, strings and arrays of the class
# library, reading a file with clear reasons, writing a file safely, the path rules and the
# large blocks of the record pools. None of them reaches the host.
CORE_PLATFORM_PREFIXES = ("platform/text/",)
CORE_PLATFORM_FILES = ("platform/mfc/cstring.h", "platform/mfc/coll.h", "platform/win/file_read.h",
                       "platform/win/file_replace.h", "platform/win/paths.h", "platform/win/wintypes.h",
                       "platform/win/memory_blocks.h")

FREE_FOLDERS = ("fuzz", "bench", "examples", "tools")

# The C++ standard library with its C headers, and the compiler's intrinsics.
STANDARD_HEADERS = frozenset("""
algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat charconv chrono
cinttypes ciso646 climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp
csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar cwchar cwctype
deque exception execution expected filesystem format forward_list fstream functional future initializer_list
iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource mutex new
numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
source_location span sstream stack stdexcept stop_token streambuf string string_view strstream syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
vector version
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h stdarg.h
stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
""".split())
INTRINSICS = re.compile(r"^[a-z0-9]*intrin\.h$")

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
SKIPPED_FOLDERS = (".git",)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


class Place:
    """Where a file sits: its zone and, inside a deliverable or common/, its layer."""

    def __init__(self, path):
        self.path = path
        parts = path.split("/")
        self.zone, self.name, self.layer = "other", "", ""
        if parts[0] == "platform":
            self.zone, self.name = "platform", parts[1] if len(parts) > 2 else ""
            self.layer = "tests" if "tests" in parts[:-1] else ""
        elif parts[0] == "common":
            self.zone, self.name = "common", "common"
            self.layer = parts[1] if len(parts) > 2 else ""
        elif parts[0] in FREE_FOLDERS:
            self.zone = "free"
        else:
            for d in DELIVERABLES:
                if path.startswith(d + "/"):
                    rest = path[len(d) + 1:].split("/")
                    self.zone, self.name = "deliverable", d
                    self.layer = rest[0] if len(rest) > 1 else "public"
                    break

    def rank(self):
        if self.layer == "public":
            return LAYER_RANK["plugin"]
        return LAYER_RANK.get(self.layer)

    def is_core(self):
        return self.zone in ("deliverable", "common") and self.layer == "core"

    def where(self):
        if self.zone == "deliverable" and self.layer == "public":
            return self.name
        return f"{self.name}/{self.layer}" if self.layer else self.name


def strip_block_comments(lines):
    """The lines with /* ... */ blanked out, line numbers kept."""
    out, inside = [], False
    for line in lines:
        kept, i = [], 0
        while i < len(line):
            if inside:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                else:
                    inside, i = False, end + 2
            else:
                start = line.find("/*", i)
                cut = line.find("//", i)
                if start < 0 or (0 <= cut < start):
                    kept.append(line[i:])
                    i = len(line)
                else:
                    kept.append(line[i:start])
                    inside, i = True, start + 2
        out.append("".join(kept))
    return out


def resolve(root, includer, name):
    """The included file relative to the root, found as the compiler finds it: beside the
    includer, then from the root, then from platform/. None when it is not in the tree."""
    for base in (os.path.dirname(includer), "", "platform"):
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def core_may_include_platform(target):
    return target.startswith(CORE_PLATFORM_PREFIXES) or target in CORE_PLATFORM_FILES


def judge(source, target):
    """What is wrong with source including target (both places in the tree); None if fine."""
    if source.zone in ("free", "other"):
        return None
    if target.zone == "free":
        return f"{source.where()} reaches {target.path}, which is no part of the kit"

    if source.zone == "platform":
        if target.zone == "platform":
            return None
        return f"platform reaches {target.where()} ({target.path})"

    # From here on the source is in common/ or a deliverable.
    if target.zone == "platform":
        if source.is_core() and not core_may_include_platform(target.path):
            return f"{source.where()} reaches the host: {target.path}"
        return None

    if target.zone == "deliverable":
        if source.zone == "common":
            return f"common reaches the deliverable {target.name} ({target.path})"
        if target.name != source.name:
            if target.path in PUBLIC_HEADERS and not source.is_core():
                return None
            return f"{source.name} reaches another deliverable: {target.path}"
        return judge_layers(source, target)

    if target.zone == "common":
        return judge_layers(source, target)
    return None


def misplaced(source):
    """Why a file of common/ or a deliverable is in none of its layer folders; None if it is."""
    if source.zone == "deliverable":
        if source.layer in LAYER_RANK or source.layer == "tests" or source.path in PUBLIC_HEADERS:
            return None
        return f"{source.path} is in no layer folder of {source.name}"
    if source.zone == "common" and source.layer not in COMMON_LAYERS and source.layer != "tests":
        return f"{source.path} is in no layer folder of common"
    return None


def judge_layers(source, target):
    """Layers of one deliverable, or a deliverable's or common's layer on common's."""
    if source.layer == "tests" or source.rank() is None:
        return None
    if target.layer == "tests":
        return f"{source.where()} reaches the tests: {target.path}"
    if target.rank() is None:
        return None  # the target's own folder is named wrong; its own includes say so
    if target.rank() > source.rank():
        return f"{source.where()} reaches {target.where()}: {target.path}"
    return None


def source_files(root, paths):
    for path in paths:
        full = os.path.join(root, path)
        if os.path.isfile(full):
            yield os.path.normpath(path).replace(os.sep, "/")
            continue
        for folder, subfolders, files in os.walk(full):
            subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS and not
                                   os.path.isfile(os.path.join(folder, s, "CMakeCache.txt")))
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")


def check_file(root, path):
    """The wrong includes of one file as (line, text)."""
    source = Place(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        lines = strip_block_comments(f.read().splitlines())
    found = []
    wrong_place = misplaced(source)
    if wrong_place:
        found.append((1, wrong_place))
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, name = m.groups()
        target = resolve(root, path, name)
        if target is None:
            if kind == '"':
                found.append((number, f'"{name}" is not in the tree'))
            elif source.is_core() and name not in STANDARD_HEADERS and not INTRINSICS.match(name):
                found.append((number, f"{source.where()} reaches outside the standard library: <{name}>"))
            continue
        wrong = judge(source, Place(target))
        if wrong:
            found.append((number, wrong))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the tree's top folder (default: the one this script is in)")
    parser.add_argument("paths", nargs="*", help="folders or files to check, relative to the root")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    paths = []
    for p in args.paths or ["."]:
        rel = os.path.relpath(os.path.abspath(p) if os.path.isabs(p) else os.path.join(root, p), root)
        if rel.startswith("..") or not os.path.exists(os.path.join(root, rel)):
            print(f"check_layers: {p} is not in {root}", file=sys.stderr)
            return 2
        paths.append(rel)
    wrong = 0
    for path in source_files(root, paths):
        for number, text in check_file(root, path):
            print(f"{path}:{number}: {text}")
            wrong += 1
    if wrong:
        print(f"check_layers: {wrong} finding(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
