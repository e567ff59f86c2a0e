#!/usr/bin/env python3
"""Runs cpstab-draw on every example data file, each in a fresh directory,
and checks the drawing it writes: byte for byte the one checked in for that
example (docs/rocket.svg for the worked example, which the README shows;
tests/core/drawing/expected/NAME.svg for another, NAME its folder with "/"
as "-"), an SVG document that an XML parser reads, with the fin and
the two marks where the data file puts them and no NaN or infinity in any
attribute. With --rsvg, renders each drawing to PNG; with --chromium, opens
the worked example's drawing in headless Chromium as a user's browser would
and checks that the picture is not blank.

A change that means to change the drawings writes them anew with
--regenerate, which puts each drawing in the expected folder instead of
comparing it; the change then shows them in its diff.

usage: check_drawings.py --program "RUNNER... cpstab-draw" --source DIR
                         [--rsvg rsvg-convert] [--chromium chromium]
                         [--pictures DIR] [--regenerate]
"""
import argparse
import os
import pathlib
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"


class Problems:
    def __init__(self):
        self.count = 0

    def check(self, condition, where, message):
        if not condition:
            print(f"{where}: {message}")
            self.count += 1
        return condition


def centre_of_gravity(data_file):
    """CG: the eighth value of the third line of an example's data file."""
    third_line = data_file.read_text().splitlines()[2]
    return float(third_line.split()[7])


def by_id(root, name):
    for element in root.iter():
        if element.get("id") == name:
            return element
    return None


def check_drawing(svg_path, data_file, where, problems):
    try:
        root = ET.parse(svg_path).getroot()
    except ET.ParseError as error:
        problems.check(False, where, f"not well-formed XML: {error}")
        return
    problems.check(root.tag == SVG + "svg", where, f"the root is {root.tag}")
    for element in root.iter():
        for name, value in element.attrib.items():
            lower = value.lower()
            problems.check(
                "nan" not in lower and "inf" not in lower, where, f"attribute {name}={value!r} of {element.tag}"
            )
    fin = by_id(root, "fin")
    if problems.check(fin is not None and fin.tag == SVG + "polygon", where, 'no <polygon id="fin">'):
        corners = fin.get("points").replace(",", " ").split()
        problems.check(len(corners) == 8, where, f"fin corners {corners}")
    for mark in ("cg", "cp"):
        group = by_id(root, mark)
        circle = None if group is None else group.find(SVG + "circle")
        if problems.check(circle is not None, where, f"no {mark} mark"):
            problems.check(float(circle.get("cy")) == 0.0, where, f"the {mark} mark is off the axis")
    cg = by_id(root, "cg")
    if cg is not None and cg.find(SVG + "circle") is not None:
        expected = centre_of_gravity(data_file)
        actual = float(cg.find(SVG + "circle").get("cx"))
        problems.check(actual == expected, where, f"the cg mark is at {actual}, CG is {expected}")


def check_same_bytes(svg_path, expected_path, where, problems):
    """The drawing is the checked-in one, byte for byte."""
    if not problems.check(
        expected_path.is_file(), where, f"no {expected_path} to compare with (run with " "--regenerate to write it)"
    ):
        return
    actual, wanted = svg_path.read_bytes(), expected_path.read_bytes()
    if actual == wanted:
        return
    for number, (a, b) in enumerate(zip(actual.splitlines() + [b""], wanted.splitlines() + [b""]), 1):
        if a != b:
            problems.check(False, where, f"line {number} is {a!r} where {expected_path} " f"has {b!r}")
            return


def png_pixels(path):
    """The width, height and rows of RGB(A) bytes of an 8-bit PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise ValueError("only 8-bit, non-interlaced pictures are read")
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[x] = (line[x] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def drawn_fraction(path):
    """The share of pixels that are not white, and the colours seen."""
    width, height, channels, rows = png_pixels(path)
    colours, drawn = set(), 0
    for row in rows:
        for x in range(0, width * channels, channels):
            pixel = row[x : x + min(channels, 3)]
            colours.add(pixel)
            if any(value < 240 for value in pixel):
                drawn += 1
    return drawn / (width * height), len(colours)


def screenshot(chromium, svg_path, picture):
    with tempfile.TemporaryDirectory() as profile:
        command = [
            chromium,
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            f"--user-data-dir={profile}",
            "--window-size=1200,700",
            f"--screenshot={picture}",
            svg_path.resolve().as_uri(),
        ]
        # Chromium refuses to start as root with its sandbox on.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        return subprocess.run(command, capture_output=True, timeout=180)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--rsvg")
    parser.add_argument("--chromium")
    parser.add_argument("--pictures", type=pathlib.Path)
    parser.add_argument("--regenerate", action="store_true")
    options = parser.parse_args()
    expected = options.source / "tests" / "core" / "drawing" / "expected"
    program = shlex.split(options.program)
    pictures = options.pictures or pathlib.Path(tempfile.mkdtemp())
    pictures.mkdir(parents=True, exist_ok=True)
    problems = Problems()

    examples = sorted((options.source / "examples").rglob("dadoscp.txt"))
    problems.check(examples, "examples", "no data files found")
    for data_file in examples:
        name = data_file.parent.relative_to(options.source).as_posix()
        with tempfile.TemporaryDirectory() as directory:
            directory = pathlib.Path(directory)
            shutil.copy(data_file, directory / "dadoscp.txt")
            run = subprocess.run(program, cwd=directory, capture_output=True, timeout=120)
            problems.check(run.returncode == 0, name, f"exit status {run.returncode}: {run.stderr!r}")
            problems.check(run.stdout == b"", name, f"stdout {run.stdout!r}")
            for result in ("resposta.txt", "resposta1.txt"):
                problems.check(not (directory / result).exists(), name, f"{result} was written")
            svg_path = directory / "rocket.svg"
            if not problems.check(svg_path.is_file(), name, "no rocket.svg"):
                continue
            check_drawing(svg_path, data_file, name, problems)
            picture_name = name.replace("/", "-") + ".svg"
            checked_in = options.source / "docs" / "rocket.svg" if name == "examples" else expected / picture_name
            if options.regenerate:
                checked_in.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(svg_path, checked_in)
            else:
                check_same_bytes(svg_path, checked_in, name, problems)
            kept = pictures / picture_name
            shutil.copy(svg_path, kept)
            if options.rsvg:
                png = kept.with_suffix(".png")
                render = subprocess.run(
                    [options.rsvg, "--width", "1200", "--output", str(png), str(kept)], capture_output=True, timeout=120
                )
                problems.check(render.returncode == 0 and png.stat().st_size, name, f"rsvg-convert: {render.stderr!r}")
            if options.chromium and name == "examples":
                picture = pictures / "examples-chromium.png"
                shot = screenshot(options.chromium, kept, picture)
                if problems.check(picture.is_file(), name, f"no screenshot: {shot.stderr[-2000:]!r}"):
                    drawn, colours = drawn_fraction(picture)
                    problems.check(
                        drawn > 0.02 and colours > 8,
                        name,
                        f"the browser's picture is blank: " f"{drawn:.4f} drawn, {colours} colours",
                    )
    print(f"{len(examples)} drawings checked in {pictures}, " f"{problems.count} problems")
    return 1 if problems.count else 0


if __name__ == "__main__":
    sys.exit(main())
