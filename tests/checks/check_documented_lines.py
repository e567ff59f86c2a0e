#!/usr/bin/env python3
"""Every diagnostic and advice line that the README or a manual page shows
as an example must be one that the programs print for some data file of the
table below; and every case of the table must print one of them.

The documented lines: the lines of the README's and the manual pages'
example blocks that start with the program's name, and the manual pages'
diagnostic and advice items (their .B lines). "..." in a documented line stands
for any text.

usage: check_documented_lines.py --source DIR --cpstab PROGRAM
                                 --draw PROGRAM
"""
import argparse
import os
import pathlib
import re
import resource
import signal
import stat
import subprocess
import sys
import tempfile

from fields import NAMES, data_file_text

EXAMPLE = b"10\n2 3\n8 4 6 5 7 50 4 35 4\n"


def example_with(field, text):
    """The worked example with one value's text replaced, by field name."""
    values = EXAMPLE.decode().split()
    values[NAMES.index(field)] = text
    return data_file_text(values).encode()


def limit_file_size():
    """A run whose files may not grow past 4 bytes, as on a full disk."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4, 4))


# name: (program, data file or None, what else the directory holds, options)
# A directory entry is "dir", a link "->TARGET"; a file's bytes otherwise.
CASES = {
    # Advice.
    "decimal comma in LL": ("cpstab", b"10,5\n2 3\n8 4 6 5 7 50 4 35 4\n", {}, {}),
    "a second number on line 1": ("cpstab", b"10 20\n2 3\n8 4 6 5 7 50 4 35 4\n", {}, {}),
    "zero nose length": ("cpstab", example_with("LL", "0"), {}, {}),
    "NaN diameter": ("cpstab", example_with("D", "NaN"), {}, {}),
    "negative tip chord": ("cpstab", example_with("B", "-4"), {}, {}),
    "two fins": ("cpstab", example_with("N", "2"), {}, {}),
    "mid-chord line far off": ("cpstab", example_with("L", "12"), {}, {}),
    "fins on the nose": ("cpstab", example_with("YFO", "5"), {}, {}),
    "centre of gravity ahead of the tip": ("cpstab", example_with("CG", "-5"), {}, {}),
    "centre of gravity in the nose cone": ("cpstab", example_with("CG", "4"), {}, {}),
    "centre of gravity behind the rocket": ("cpstab", example_with("CG", "60"), {}, {}),
    "CG and DMAX swapped": ("cpstab", b"10\n2 3\n8 4 6 5 7 50 4 4 35\n", {}, {}),
    "D and CG swapped": ("cpstab", b"10\n2 3\n8 4 6 5 7 50 35 4 4\n", {}, {}),
    "a diameter in mm on a rocket in cm": ("cpstab", b"10\n2 3\n8 4 6 5 7 50 40 35 40\n", {}, {}),
    "all values on line 1": ("cpstab", b"10 2 3 8 4 6 5 7 50 4 35 4\n", {}, {}),
    "fins in mm on a body in cm": ("cpstab", b"10\n1 3\n70 30 55 40 58.5 50 3.3 43 3.3\n", {}, {}),
    "tiny fins: the target in the nose cone": ("cpstab", b"10\n1 3\n7 3 0.6 4 2.09 50 3.3 45 3.3\n", {}, {}),
    "infinite nose": ("cpstab", example_with("LL", "inf"), {}, {}),
    "margin of -1.5": ("cpstab", example_with("CG", "53.36458689397623"), {}, {}),
    "margin of 0.6": ("cpstab", example_with("CG", "44.96458689397623"), {}, {}),
    "examples/unstable": ("cpstab", "examples/unstable/dadoscp.txt", {}, {}),
    "decimal comma among the fin values": ("cpstab", b"10\n2 3\n8 4 6,5 5 7 50 4 35 4\n", {}, {}),
    "examples/unstable drawn": ("cpstab-draw", "examples/unstable/dadoscp.txt", {}, {}),
    # Reading the data file.
    "no data file": ("cpstab", None, {}, {}),
    "the data file with .txt twice": ("cpstab", None, {"dadoscp.txt.txt": EXAMPLE, "notes.txt": b"x"}, {}),
    "the data file as a browser's copy": ("cpstab", None, {"dadoscp (1).txt": EXAMPLE}, {}),
    "a link to nothing": ("cpstab", None, {"dadoscp.txt": "->rocket.txt"}, {}),
    "working directory deleted": ("cpstab", None, {}, {"delete_directory": True}),
    "a link to itself": ("cpstab", None, {"dadoscp.txt": "->dadoscp.txt"}, {}),
    "a directory": ("cpstab", None, {"dadoscp.txt": "dir"}, {}),
    "empty": ("cpstab", b"", {}, {}),
    "UTF-16 cut short": ("cpstab", b"\xff\xfe1\x000", {}, {}),
    "the T N line left out": ("cpstab", b"10\n8 4 6 5 7 50 4 35 4\n", {}, {}),
    "eight fin values": ("cpstab", b"10\n2 3\n8 4 6 5 7 50 4 35\n", {}, {}),
    "lines that end in CR alone": ("cpstab", b"10\r2 3\r8 4 6 5 7 50 4 35 4\r", {}, {}),
    "fin count 3.5": ("cpstab", example_with("N", "3.5"), {}, {}),
    "a unit": ("cpstab", example_with("A", "8cm"), {}, {}),
    "a unit drawn": ("cpstab-draw", example_with("A", "8cm"), {}, {}),
    "UTF-16 without a byte-order mark": ("cpstab", EXAMPLE.decode().encode("utf-16-le"), {}, {}),
    "NUL bytes alone": ("cpstab", bytes(4096), {}, {}),
    "fin count beyond 32 bits": ("cpstab", example_with("N", "2147483648"), {}, {}),
    "a real beyond doubles": ("cpstab", example_with("S", "1e400"), {}, {}),
    "a long value": ("cpstab", example_with("LL", "1" * 1001), {}, {}),
    "shape code 4": ("cpstab", example_with("T", "4"), {}, {}),
    "an empty entry": ("cpstab", b"10\n2,,3\n8 4 6 5 7 50 4 35 4\n", {}, {}),
    "a slash": ("cpstab", b"10\n2 3\n8 4 6 /\n5 7 50 4 35 4\n", {}, {}),
    "a bad repeat count": ("cpstab", example_with("A", "0*8"), {}, {}),
    # Writing.
    "full standard output": ("cpstab", EXAMPLE, {}, {"stdout": "/dev/full"}),
    "a directory for the result": ("cpstab", EXAMPLE, {"resposta.txt": "dir"}, {}),
    "a directory for the drawing": ("cpstab-draw", EXAMPLE, {"rocket.svg": "dir"}, {}),
    "a file size limit": ("cpstab", EXAMPLE, {}, {"limit": True}),
    "a file size limit through a link": (
        "cpstab",
        EXAMPLE,
        {"resposta.txt": "->old.txt", "old.txt": b"1\n"},
        {"limit": True},
    ),
    "a link to a full device": ("cpstab", EXAMPLE, {"resposta.txt": "->full device"}, {}),
}


def full_device(folder):
    """A device that is always full, as /dev/full is: as root, a node of its
    own in the folder, so that a program that wrongly replaced a device
    behind a link would replace that one, never the system's."""
    own = folder / "full"
    if os.geteuid() == 0:
        try:
            os.mknod(own, stat.S_IFCHR | 0o666, os.makedev(1, 7))
            os.close(os.open(own, os.O_WRONLY))
            return own
        except OSError:  # no devices here
            if own.exists():
                own.unlink()
    return "/dev/full"


PREFIXES = ("cpstab-draw: warning: ", "cpstab: warning: ", "cpstab-draw: ", "cpstab: ")


def without_prefix(line):
    for prefix in PREFIXES:
        if line.startswith(prefix):
            return line[len(prefix) :]
    return line


def run_case(source, programs, case):
    program, data, entries, options = case
    with tempfile.TemporaryDirectory(prefix="cpstab-doc-") as scratch:
        # Diagnostics name the directory as the manual page shows it.
        directory = pathlib.Path(scratch) / "home" / "me" / "rockets"
        directory.mkdir(parents=True)
        if isinstance(data, str):
            data = (source / data).read_bytes()
        if data is not None:
            (directory / "dadoscp.txt").write_bytes(data)
        for name, entry in entries.items():
            if entry == "dir":
                (directory / name).mkdir()
            elif entry == "->full device":
                os.symlink(full_device(pathlib.Path(scratch)), directory / name)
            elif isinstance(entry, str):
                os.symlink(entry[2:], directory / name)
            else:
                (directory / name).write_bytes(entry)
        command = [programs[program]]
        if options.get("delete_directory"):
            command = ["sh", "-c", 'rmdir "$PWD" && exec "$0"', command[0]]
        # A device is opened, never created.
        stdout = open(options.get("stdout", os.devnull), "r+b")
        with stdout:
            done = subprocess.run(
                command,
                cwd=directory,
                stdin=subprocess.DEVNULL,
                stdout=stdout,
                stderr=subprocess.PIPE,
                timeout=60,
                preexec_fn=limit_file_size if options.get("limit") else None,
            )
        err = done.stderr.decode("utf-8", "backslashreplace")
        err = err.replace(scratch, "")
        return [without_prefix(line) for line in err.splitlines()]


def readme_lines(text):
    """The lines of the README's code blocks that a program prints."""
    lines = []
    in_block = False
    for line in text.splitlines():
        if line.startswith("```"):
            in_block = not in_block
        elif in_block and line.startswith(PREFIXES):
            lines.append(line)
    return lines


def roff_text(text):
    """A roff line's text: escapes undone, and .B's quoted arguments."""
    text = text.replace("\\-", "-").replace("\\e", "\\").replace("\\(en", "-")
    if not text.startswith(".B "):
        return text
    words = []
    rest = text[3:]
    while rest:
        rest = rest.lstrip(" ")
        if rest.startswith('"'):
            end = 1
            word = ""
            while end < len(rest):
                if rest[end] == '"':
                    if rest[end + 1 : end + 2] == '"':
                        word += '"'
                        end += 2
                        continue
                    break
                word += rest[end]
                end += 1
            words.append(word)
            rest = rest[end + 1 :]
        else:
            word, _, rest = rest.partition(" ")
            words.append(word)
    return " ".join(words)


def manual_lines(text):
    lines = []
    in_block = False
    # The advice items: every .B line from where the advice's prefix is
    # named to the next section.
    in_advice = False
    for line in text.splitlines():
        if line.startswith(".SH"):
            # The diagnostics' items too, from their section on.
            in_advice = line == ".SH DIAGNOSTICS"
        elif line.startswith(".BR") and "warning: " in line:
            in_advice = True
        if line == ".nf":
            in_block = True
        elif line == ".fi":
            in_block = False
        elif in_block:
            line = roff_text(line)
            if line.startswith(PREFIXES):
                lines.append(line)
            elif line.startswith("    ") and lines and lines[-1].startswith(PREFIXES):
                lines[-1] += " " + line.strip()
        elif line.startswith(".B ") and in_advice:
            lines.append(roff_text(line))
    return lines


def pattern(documented):
    parts = [re.escape(part) for part in documented.split("...")]
    return re.compile("^" + ".*".join(parts) + "$")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--cpstab", required=True)
    parser.add_argument("--draw", required=True)
    args = parser.parse_args()
    programs = {"cpstab": os.path.abspath(args.cpstab), "cpstab-draw": os.path.abspath(args.draw)}

    documented = []
    for line in readme_lines((args.source / "README.md").read_text()):
        documented.append(("README.md", line))
    for page in ("cpstab.1", "cpstab-draw.1"):
        for line in manual_lines((args.source / "docs" / page).read_text()):
            documented.append((page, line))

    printed = {name: run_case(args.source, programs, case) for name, case in CASES.items()}
    failures = 0
    used = set()
    for where, line in documented:
        wanted = pattern(without_prefix(line))
        found = [name for name, lines in printed.items() if any(wanted.match(printed_line) for printed_line in lines)]
        used.update(found)
        if not found:
            failures += 1
            print(f"{where}: no case prints: {line}")
    for name in CASES:
        if name not in used:
            failures += 1
            print(f"case {name!r} prints no documented line: {printed[name]}")
    print(f"{len(documented)} documented lines, {len(CASES)} cases, " f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
