#!/usr/bin/env python3
"""Runs two builds of cpstab and cpstab-draw, and of cpstab-sweep with the
arguments of SWEEPS, each on the same data files in fresh directories, and
checks that they leave the same bytes: the exit status, standard output,
standard error (where the working directory's name is set aside) and every
file of the directory afterwards.

The data files: every example, the reader's fuzzing seeds and the rockets
of the end-to-end tests, and a directory with no data file at all; and
rockets whose values are signed zeros, subnormal or huge, where a drawing's
extremes meet at zeros of either sign: a fixed few for both programs, and
many more, drawn by a seeded random choice, for cpstab-draw.

With --crlf the candidate is a Windows build, which writes text with CR LF
line ends: its standard output and error and the result files are compared
after CR LF becomes LF, the drawing and the sweep's table and plot (written
byte for byte) as they are.

usage: same_programs.py --source DIR --reference "CPSTAB" "CPSTAB-DRAW"
                        --candidate "RUNNER... CPSTAB" "RUNNER... CPSTAB-DRAW"
                        [--sweep "CPSTAB-SWEEP" "RUNNER... CPSTAB-SWEEP"]
                        [--crlf]
"""
import argparse
import pathlib
import random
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
    "UTF-16 with a byte-order mark": "\ufeff10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n".encode("utf-16-le"),
    # The smallest design whose drawing once differed in a zero's sign.
    "-0 as LL": b"-0\n2 3\n8 4 6 5 7 50 4 35 4\n",
    "+0 as LL": b"0\n2 3\n8 4 6 5 7 50 4 35 4\n",
    "-0 everywhere": b"-0\n1 3\n-0 -0 -0 -0 -0 -0 -0 -0 -0\n",
    "-0 positions": b"10\n3 4\n8 4 6 -0 7 -0 4 -0 4\n",
    "subnormal diameter": b"10\n2 3\n8 4 6 5 7 50 5e-324 35 4\n",
    "subnormal everywhere": b"5e-324\n2 3\n5e-324 -5e-324 5e-324 -0 5e-324 " b"-5e-324 5e-324 -5e-324 0\n",
    "huge lengths": b"1.7976931348623157e308\n2 3\n1e308 1e308 1e308 -1e308 " b"1 1e308 1e308 -1e308 4\n",
    "huge and zero": b"0\n3 4\n1e300 0 -1e300 1e300 7 -0 1e-300 1e300 4\n",
}

# cpstab-sweep's runs on each data file: a sweep with its plot, a grid, the
# values for a margin and a bad use.
SWEEPS = [
    ["--svg", "sweep.svg", "S", "2", "12", "41"],
    ["CG", "50", "30", "9", "N", "0", "8", "9"],
    ["--margin"],
    ["T", "1", "3", "5"],
]

# The values that the random designs are made of.
EDGE_VALUES = [
    "-0",
    "0",
    "5e-324",
    "-5e-324",
    "2.2250738585072014e-308",
    "1e-300",
    "1e300",
    "-1e300",
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "1",
    "-1",
    "4",
    "10",
    "50",
    "0.5",
]
RANDOM_DESIGNS = 150


def random_designs():
    """Designs of edge values, the same ones at every run."""
    choose = random.Random(30).choice
    designs = {}
    for number in range(RANDOM_DESIGNS):
        values = [choose(EDGE_VALUES) for _ in range(10)]
        text = "%s\n%s %s\n%s\n" % (values[0], choose("123"), choose(["0", "1", "3", "4"]), " ".join(values[1:]))
        designs["random design %d: %s" % (number, text.replace("\n", "/"))] = text.encode()
    return designs


def data_files(source):
    files = {}
    for path in sorted((source / "examples").rglob("dadoscp.txt")):
        files[str(path.relative_to(source))] = path.read_bytes()
    for path in sorted((source / "tests" / "fuzz" / "corpus").iterdir()):
        files["seed " + path.name] = path.read_bytes()
    files.update(DATA)
    files["no data file"] = None
    return files


def lf(text):
    return text.replace(b"\r\n", b"\n")


# Wine now and then ends a program before it has run: status 1, not a word
# on either stream and no file made. The programs never end so (an error is
# always told on stderr), so such a run is Wine's and is tried again; a
# fault of the program's own gives the same answer every time.
WINE_RETRIES = 2
wine_restarts = 0


def run(command, data, arguments=(), crlf=False):
    """What one run leaves, a run that Wine cut short tried again."""
    global wine_restarts
    for _ in range(WINE_RETRIES):
        done = run_once(command, data, arguments, crlf)
        if not (under_wine(command) and cut_short(done, data)):
            return done
        wine_restarts += 1
    return run_once(command, data, arguments, crlf)


def under_wine(command):
    return pathlib.Path(shlex.split(command)[0]).name.startswith("wine")


def cut_short(done, data):
    status, out, err, files = done
    return status == 1 and not out and not err and len(files) == (data is not None)


def run_once(command, data, arguments, crlf):
    """What one run leaves: status, output, error and the directory's files."""
    with tempfile.TemporaryDirectory(prefix="cpstab-same-") as directory:
        directory = pathlib.Path(directory)
        if data is not None:
            (directory / "dadoscp.txt").write_bytes(data)
        done = subprocess.run(
            shlex.split(command) + list(arguments),
            cwd=directory,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=120,
        )
        # A missing file's diagnostic names the directory, which a sandbox
        # sees under a name of its own.
        err = done.stderr.replace(str(directory).encode(), b"DIR")
        err = err.replace(b"working directory /;", b"working directory DIR;")
        wine_name = "Z:" + str(directory).replace("/", "\\")
        err = err.replace(wine_name.encode(), b"DIR")
        files = {path.name: path.read_bytes() for path in sorted(directory.iterdir())}
        out = done.stdout
        if crlf:
            # The sweep's table has CR LF line ends on every system.
            out = out if arguments else lf(out)
            err = lf(err)
            files = {name: lf(text) if name.startswith("resposta") else text for name, text in files.items()}
        return done.returncode, out, err, files


def first_difference(actual, expected):
    """The names of two sets of files, or the first line that differs."""
    if actual.keys() != expected.keys():
        return sorted(actual), sorted(expected)
    for name in actual:
        a, b = actual[name].splitlines(), expected[name].splitlines()
        for number, (line_a, line_b) in enumerate(zip(a + [b""], b + [b""])):
            if line_a != line_b:
                return (f"{name}:{number + 1}: {line_a!r}", f"{name}:{number + 1}: {line_b!r}")
    return actual, expected


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--reference", nargs=2, required=True)
    parser.add_argument("--candidate", nargs=2, required=True)
    parser.add_argument("--sweep", nargs=2, default=None)
    parser.add_argument("--crlf", action="store_true")
    args = parser.parse_args()
    differences = 0
    runs = 0
    both = [(r, c, ()) for r, c in zip(args.reference, args.candidate)]
    if args.sweep:
        both += [(args.sweep[0], args.sweep[1], a) for a in SWEEPS]
    plan = [(name, data, both) for name, data in data_files(args.source).items()]
    plan += [(name, data, both[1:2]) for name, data in random_designs().items()]
    for name, data, programs in plan:
        for reference, candidate, arguments in programs:
            runs += 1
            expected = run(reference, data, arguments)
            actual = run(candidate, data, arguments, args.crlf)
            for what, a, b in zip(("exit status", "stdout", "stderr", "files"), actual, expected):
                if a != b:
                    differences += 1
                    if what == "files":
                        a, b = first_difference(a, b)
                    print(
                        f"{name}, {candidate} {' '.join(arguments)}: "
                        f"the {what} differs:\n"
                        f"  {a!r}\nwhere the reference gives\n  {b!r}"
                    )
    if wine_restarts:
        print(f"{wine_restarts} runs that Wine ended before they ran were run again")
    print(f"{runs} runs compared, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
