#!/usr/bin/env python3
"""The walls of the source tree, read from its includes: the core includes
nothing of the edge; each folder of the core includes only itself and the
folders that HACKING.md lists before it (no arrow back up); no folders,
in the core or the edge, include each other round a circle; and every
folder of the core is one that HACKING.md's order names, and the other way
round. Each wall crossed is named with the file and line of its include.

An include "p" in src/LAYER/FOLDER/file is looked for as the compiler looks
for it: beside the file, then below the layer's own include path (src/core
for the core; src/edge, then src/core for the edge); one that is not found
there is looked for below the other layers, so that a core's include of
the edge, which does not compile, is named as what it is. An include found
nowhere in src/ (a header of a library) is no part of the walls.

usage: check_layout.py --source DIR     the tree at DIR (DIR/src, DIR/HACKING.md)
       check_layout.py --self-test      the check on small trees of its own
"""
import argparse
import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
# Where HACKING.md's order of the core's folders begins and ends, and one
# folder of it: a list item whose first code span starts with the folder.
ORDER_START = re.compile(r"^Core, `src/core/`")
ORDER_END = re.compile(r"^Edge, `src/edge/`")
ORDER_ITEM = re.compile(r"^- `([A-Za-z0-9_]+)/")
# The folders that each layer's includes are looked for below, in turn.
SEARCH_PATHS = {"core": ["core"], "edge": ["edge", "core"]}


def core_order(hacking):
    """The core's folders in HACKING.md's order, each with its line there."""
    order = []
    inside = False
    for number, line in enumerate(hacking.read_text(encoding="utf-8").splitlines(), start=1):
        if ORDER_START.match(line):
            inside = True
        elif ORDER_END.match(line):
            break
        elif inside:
            item = ORDER_ITEM.match(line)
            if item:
                order.append((item.group(1), number))
    return order


def sources(src):
    return sorted(p for p in src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def folder_of(src, path):
    """("core", "basics") for src/core/basics/..., None for a file that is
    in no folder of a layer."""
    parts = path.relative_to(src).parts
    if len(parts) < 3 or parts[0] not in SEARCH_PATHS:
        return None
    return parts[0], parts[1]


def resolve(src, including, name):
    """The file of src/ that an include of `name` in `including` reaches,
    or None."""
    layer = including.relative_to(src).parts[0]
    bases = SEARCH_PATHS.get(layer, []) + [other for other in SEARCH_PATHS if other not in SEARCH_PATHS.get(layer, [])]
    candidates = [including.parent / name] + [src / base / name for base in bases]
    for candidate in candidates:
        if candidate.is_file():
            return candidate.resolve()
    return None


def includes(src):
    """Each include of a file of src/: (the including file, its line, its
    folder, the folder it reaches, the text included)."""
    src = src.resolve()
    for path in sources(src):
        own = folder_of(src, path)
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            reached = resolve(src, path, match.group(1))
            if reached is None or src not in reached.parents:
                continue
            yield path.relative_to(src.parent), number, own, folder_of(src, reached), match.group(1)


def name(folder):
    return "/".join(folder) if folder else "(no folder)"


def circles(arrows):
    """Every circle of folders in the graph {folder: {folder: where}}, each
    once, as the list of its folders in turn (Tarjan's strongly connected
    components, then one circle through each component of two or more)."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(arrows.get(node, {})):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                components.append(set(component))

    for node in sorted(arrows):
        if node not in index:
            visit(node)
    return [circle_through(arrows, component) for component in components]


def circle_through(arrows, component):
    """One circle within a strongly connected component: from its first
    folder, the shortest way back to it."""
    start = min(component)
    paths = {start: [start]}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for target in sorted(arrows.get(node, {})):
                if target == start:
                    return paths[node]
                if target in component and target not in paths:
                    paths[target] = paths[node] + [target]
                    following.append(target)
        frontier = following
    return [start]


def problems(source):
    """Every wall crossed in the tree at `source`, as lines to print."""
    src = source / "src"
    order = core_order(source / "HACKING.md")
    rank = {folder: place for place, (folder, _) in enumerate(order)}
    found = []
    if not order:
        found.append(f"{source / 'HACKING.md'}: no order of the core's folders found")
    folders = sorted(p.name for p in (src / "core").iterdir() if p.is_dir())
    found += [f"src/core/{f}/: not in HACKING.md's order of the core's folders" for f in folders if f not in rank]
    found += [
        f"HACKING.md:{line}: {f}/ is in the order of the core's folders but not in src/core"
        for f, line in order
        if f not in folders
    ]
    found += [f"{path}: in no folder of src/core or src/edge" for path in stray_files(src)]
    arrows = {}
    for path, line, own, reached, text in includes(src):
        where = f"{path}:{line}"
        if own is None or reached is None or own == reached:
            continue
        if own[0] == "core" and reached[0] != "core":
            found.append(f'{where}: the core includes the edge: "{text}"')
            continue
        arrows.setdefault(own, {}).setdefault(reached, where)
        if own[0] == reached[0] == "core" and own[1] in rank and reached[1] in rank:
            if rank[reached[1]] > rank[own[1]]:
                found.append(f'{where}: {own[1]}/ includes {reached[1]}/, listed after it: "{text}"')
    for circle in circles(arrows):
        steps = [f"{name(a)} -> {name(b)} ({arrows[a][b]})" for a, b in zip(circle, circle[1:] + circle[:1])]
        found.append("a circle of folders: " + ", ".join(steps))
    return found


def stray_files(src):
    return [p.relative_to(src.parent) for p in sources(src) if folder_of(src, p) is None]


# The self-test's trees: HACKING.md's order, the files with their text, and
# the lines the check must print (each a part of one line printed, in any
# order); none for a tree that passes.
HACKING = "## Layers\n\nCore, `src/core/`, in order:\n\n- `low/`: first.\n- `high/`: second.\n\nEdge, `src/edge/`:\n"
LOW = {"src/core/low/a.h": "// a\n", "src/core/low/a.cpp": '#include "low/a.h"\n'}
SOUND = {
    **LOW,
    "src/core/high/b.h": '#include <vector>\n\n#include "low/a.h"\n',
    "src/edge/io/c.h": '#include "high/b.h"\n#include "fast_float/fast_float.h"\n',
    "src/edge/app/main.cpp": '#include "io/c.h"\n// #include "app/none.h"\n',
}
CASES = [
    ("a sound tree", HACKING, SOUND, []),
    (
        "an arrow back up",
        HACKING,
        {**SOUND, "src/core/low/a.cpp": '#include "low/a.h"\n#  include "high/b.h"\n'},
        ['src/core/low/a.cpp:2: low/ includes high/, listed after it: "high/b.h"', "a circle of folders"],
    ),
    (
        "the core including the edge",
        HACKING,
        {**SOUND, "src/core/high/b.cpp": '#include "high/b.h"\n\n#include "io/c.h"\n'},
        ['src/core/high/b.cpp:3: the core includes the edge: "io/c.h"'],
    ),
    (
        "the core including the edge beside it",
        HACKING,
        {**SOUND, "src/core/high/b.cpp": '#include "../../edge/io/c.h"\n'},
        ['src/core/high/b.cpp:1: the core includes the edge: "../../edge/io/c.h"'],
    ),
    (
        "a circle in the edge",
        HACKING,
        {**SOUND, "src/edge/io/d.cpp": '#include "app/e.h"\n', "src/edge/app/e.h": ""},
        [
            "a circle of folders: edge/app -> edge/io (src/edge/app/main.cpp:1), edge/io -> edge/app (src/edge/io/d.cpp:1)"
        ],
    ),
    (
        "a folder of the core out of the order",
        HACKING,
        {**SOUND, "src/core/extra/f.h": '#include "low/a.h"\n'},
        ["src/core/extra/: not in HACKING.md's order of the core's folders"],
    ),
    (
        "a folder in the order but not in the core",
        HACKING.replace("- `high/`: second.\n", "- `high/`: second.\n- `gone/`: third.\n"),
        SOUND,
        ["HACKING.md:7: gone/ is in the order of the core's folders but not in src/core"],
    ),
    (
        "a file in no folder",
        HACKING,
        {**SOUND, "src/core/loose.h": ""},
        ["src/core/loose.h: in no folder of src/core or src/edge"],
    ),
    ("no order in HACKING.md", "## Layers\n", SOUND, ["no order of the core's folders found"]),
]


def self_test():
    failures = []
    for case, hacking, files, expected in CASES:
        with tempfile.TemporaryDirectory() as temporary:
            root = pathlib.Path(temporary)
            (root / "HACKING.md").write_text(hacking, encoding="utf-8")
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text, encoding="utf-8")
            found = problems(root)
        missing = [e for e in expected if not any(e in line for line in found)]
        if missing or (found and not expected):
            failures.append(f"{case}: printed {found!r}, wanted lines with {expected!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--source", type=pathlib.Path)
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        sys.exit(self_test())
    if args.source is None:
        sys.exit(__doc__)
    found = problems(args.source)
    for line in found:
        print(line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
