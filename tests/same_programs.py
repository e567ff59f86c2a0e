#!/usr/bin/env python3
"""Runs two builds of cpstab and cpstab-draw, and of cpstab-sweep with the
arguments of SWEEPS, each on the same data files in fresh directories, and
checks that they leave the same bytes: the exit status, standard output,
standard error (where the working directory's name is set aside) and every
file of the directory afterwards.

The data files: every example, the reader's fuzzing seeds and the rockets
of the end-to-end tests, and a directory with no data file at all.

usage: same_programs.py --source DIR --reference "CPSTAB" "CPSTAB-DRAW"
                        --candidate "RUNNER... CPSTAB" "RUNNER... CPSTAB-DRAW"
                        [--sweep "CPSTAB-SWEEP" "RUNNER... CPSTAB-SWEEP"]
"""
import argparse
import pathlib
import shlex
import subprocess
import sys
import tempfile

# Rockets of the end-to-end tests that no example or seed holds.
DATA = {
    "zero diameter": b"10\n2 3\n8 4 6 5 7 50 0 35 4\n",
    "centre of gravity at minus infinity": b"10\n2 3\n8 4 6 5 7 50 4 -inf 4\n",
    "decimal comma and no fins": b"10,5\n2 0\n8 4 6 5 7 50 4 35 4\n",
    "conical, four fins": b"10\n1 4\n8 4 6 5 7 50 4 35 4\n",
    "fin count 3.5": b"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n",
    "shape code 4": b"10\n4 3\n8 4 6 5 7 50 4 35 4\n",
    "two lines": b"10\n2 3\n",
    "UTF-16 with a byte-order mark": "\ufeff10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n"
    .encode("utf-16-le"),
}


# cpstab-sweep's runs on each data file: a sweep with its plot, a grid, the
# values for a margin and a bad use.
SWEEPS = [
    ["--svg", "sweep.svg", "S", "2", "12", "41"],
    ["CG", "50", "30", "9", "N", "0", "8", "9"],
    ["--margin"],
    ["T", "1", "3", "5"],
]


def data_files(source):
    files = {}
    for path in sorted((source / "examples").rglob("dadoscp.txt")):
        files[str(path.relative_to(source))] = path.read_bytes()
    for path in sorted((source / "tests" / "fuzz" / "corpus").iterdir()):
        files["seed " + path.name] = path.read_bytes()
    files.update(DATA)
    files["no data file"] = None
    return files


def run(command, data, arguments=()):
    """What one run leaves: status, output, error and the directory's files."""
    with tempfile.TemporaryDirectory(prefix="cpstab-same-") as directory:
        directory = pathlib.Path(directory)
        if data is not None:
            (directory / "dadoscp.txt").write_bytes(data)
        done = subprocess.run(shlex.split(command) + list(arguments),
                              cwd=directory,
                              stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=120)
        # A missing file's diagnostic names the directory, which a sandbox
        # sees under a name of its own.
        err = done.stderr.replace(str(directory).encode(), b"DIR")
        err = err.replace(b"working directory /;", b"working directory DIR;")
        files = {path.name: path.read_bytes()
                 for path in sorted(directory.iterdir())}
        return done.returncode, done.stdout, err, files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--reference", nargs=2, required=True)
    parser.add_argument("--candidate", nargs=2, required=True)
    parser.add_argument("--sweep", nargs=2, default=None)
    args = parser.parse_args()
    differences = 0
    runs = 0
    pairs = [(r, c, ()) for r, c in zip(args.reference, args.candidate)]
    if args.sweep:
        pairs += [(args.sweep[0], args.sweep[1], a) for a in SWEEPS]
    for name, data in data_files(args.source).items():
        for reference, candidate, arguments in pairs:
            runs += 1
            expected = run(reference, data, arguments)
            actual = run(candidate, data, arguments)
            for what, a, b in zip(("exit status", "stdout", "stderr", "files"),
                                  actual, expected):
                if a != b:
                    differences += 1
                    print(f"{name}, {candidate} {' '.join(arguments)}: "
                          f"the {what} differs:\n"
                          f"  {a!r}\nwhere the reference gives\n  {b!r}")
    print(f"{runs} runs compared, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
