#!/usr/bin/env python3
"""The data file's twelve fields, for the checks of this folder: the one
place where they name them, as the core's table does
(src/core/rocket/rocket_data.h, and Explore's in src/core/page/explore.h).

  fields.py "PROGRAM"
      checks this list against the table that cpstab-field-table (the
      command PROGRAM, an emulator first where it needs one) prints
"""
import json
import shlex
import subprocess
import sys

# In file order.
NAMES = ["LL", "T", "N", "A", "B", "S", "M", "L", "YFO", "D", "CG", "DMAX"]
WHOLE = {"T", "N"}
# The part of the rocket each describes, as the page groups them.
PARTS = {
    "LL": "nose",
    "T": "nose",
    "N": "fins",
    "A": "fins",
    "B": "fins",
    "S": "fins",
    "M": "fins",
    "L": "fins",
    "YFO": "fins",
    "D": "body",
    "CG": "body",
    "DMAX": "body",
}
# The group each is read in, a line each in the example file: LL; T N; the
# nine others.
LINES = {name: 1 if name == "LL" else 2 if name in ("T", "N") else 3 for name in NAMES}
# T's shape codes and their names.
NOSE_SHAPES = [(1, "conical"), (2, "ogive"), (3, "parabolic")]
# The fields that Explore offers, in its order.
EXPLORED = ["CG", "S", "A", "B", "M", "YFO", "LL", "D", "N", "T"]


def as_printed():
    """This list in the form cpstab-field-table prints it."""

    def field(name):
        printed = {"name": name, "part": PARTS[name], "whole": name in WHOLE, "line": LINES[name]}
        if name == "T":
            printed["shapes"] = [{"code": code, "name": shape} for code, shape in NOSE_SHAPES]
        return printed

    return {"fields": [field(name) for name in NAMES], "explored": EXPLORED}


def data_file_text(texts):
    """The data file of the fields' texts, given in the order of NAMES: each
    group on a line of its own, as the example file lays them out."""
    return "".join(
        " ".join(text for name, text in zip(NAMES, texts) if LINES[name] == line) + "\n" for line in (1, 2, 3)
    )


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run = subprocess.run(shlex.split(sys.argv[1]), capture_output=True, check=False)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"cpstab-field-table failed ({run.returncode}): " f"{run.stderr.decode(errors='replace')}")
    table = json.loads(run.stdout)
    expected = as_printed()
    core_fields = table.get("fields", [])
    problems = [f"the core's names are {[f['name'] for f in core_fields]}"]
    if [field["name"] for field in core_fields] == NAMES:
        problems = [
            f"the core has {core!r}, fields.py {own!r}"
            for core, own in zip(core_fields, expected["fields"])
            if core != own
        ]
    problems += [
        f"{key}: the core has {table.get(key)!r}, fields.py " f"{expected[key]!r}"
        for key in expected
        if key != "fields" and table.get(key) != expected[key]
    ]
    problems += [f"{key}: the core has it, fields.py not" for key in table if key not in expected]
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
