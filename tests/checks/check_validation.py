#!/usr/bin/env python3
"""The validation table of docs/validation.md, row by row: cpstab is run on
each row's data file and must print the centre of pressure the row gives, silently;
the difference from the published figure must be as the row says; and the
effects that it names for that difference, computed here
independently of cpstab, must add up to it, each to the digits shown.

usage: check_validation.py --source DIR --program COMMAND
COMMAND is the program's path, or a runner and the path ("wine cpstab.exe").
"""
import argparse
import math
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

from fields import NAMES, WHOLE

SECTION = "# Validation against published figures"
MACH = 0.3
STRIPS = 48

failures = []


def fail(message):
    failures.append(message)
    print("validation: " + message)


def section_text(readme):
    start = readme.index(SECTION)
    end = readme.find("\n## ", start + len(SECTION))
    return readme[start : end if end >= 0 else len(readme)]


def table_rows(text, header_start):
    """The cells of each row of the table whose header starts as given."""
    rows = []
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(header_start):
            for row in lines[i + 2 :]:
                if not row.startswith("|"):
                    break
                rows.append([cell.strip() for cell in row.strip("|").split(" | ")])
            return rows
    fail(f"no table headed {header_start!r}")
    return rows


def number(text):
    """A figure as the README writes it: a sign, '−' for minus."""
    return float(text.replace("−", "-").replace("+", ""))


def decimals(text):
    digits = text.split(".")[1] if "." in text else ""
    return len(re.match(r"\d*", digits).group(0))


def shown_as(value, shown):
    """Whether value rounds to the figure shown, to its last digit."""
    return abs(value - number(shown)) <= 0.5 * 10 ** -decimals(shown) * (1 + 1e-9)


# The rocket: its twelve values from the data file's text.
def rocket_of(text):
    values = text.split()[: len(NAMES)]
    if len(values) != len(NAMES):
        raise ValueError(f"{len(values)} values, not {len(NAMES)}")
    return {name: int(value) if name in WHOLE else float(value) for name, value in zip(NAMES, values)}


def ogive_centre_of_pressure(LL, R, steps=20000):
    """Slender-body theory: XN = LL - volume / base area, for a tangent
    ogive, its volume by Simpson's rule."""
    rho = (R * R + LL * LL) / (2 * R)

    def area(x):
        y = math.sqrt(rho * rho - (LL - x) ** 2) + R - rho
        return math.pi * y * y

    h = LL / steps
    total = area(0) + area(LL)
    for i in range(1, steps):
        total += (4 if i % 2 else 2) * area(i * h)
    volume = total * h / 3
    return LL - volume / (math.pi * R * R)


def fin_lift(r, beta=1.0):
    """Barrowman's normal-force slope of the fins, with the compressibility
    factor beta in the mid-chord term."""
    root = beta * 2 * r["L"] / (r["A"] + r["B"])
    return 4 * r["N"] * (r["S"] / r["D"]) ** 2 / (1 + math.sqrt(1 + root * root))


def fin_lift_extended(r, beta=1.0):
    """The same in the extended method's form: N/2 fin pairs of
    2 pi (S^2 / body area) / (1 + sqrt(1 + (beta S^2 / (fin area cos G))^2))."""
    body_area = math.pi * r["D"] ** 2 / 4
    fin_area = (r["A"] + r["B"]) * r["S"] / 2
    cos_sweep = r["S"] / r["L"]
    term = beta * r["S"] ** 2 / (fin_area * cos_sweep)
    one = 2 * math.pi * (r["S"] ** 2 / body_area) / (1 + math.sqrt(1 + term * term))
    return r["N"] / 2 * one


def interference(r):
    R = r["D"] / 2
    return 1 + R / (r["S"] + R)


def fin_offset_closed(r):
    """Leading edge of the mean aerodynamic chord and a quarter of it."""
    A, B, M = r["A"], r["B"], r["M"]
    return M * (A + 2 * B) / (3 * (A + B)) + (A * A + A * B + B * B) / (6 * (A + B))


def fin_offset_strips(r, strips=STRIPS):
    """The same summed over strips at evenly spaced heights, both ends
    included, each weighing alike."""
    A, B, M, S = r["A"], r["B"], r["M"], r["S"]
    area = chord_squared = lead = 0.0
    for i in range(strips):
        y = i * S / (strips - 1)
        chord = A + (B - A) * y / S
        area += chord
        chord_squared += chord * chord
        lead += (M * y / S) * chord
    return lead / area + chord_squared / area / 4


def centre_of_pressure(r, XN, beta=1.0, fin_offset=None):
    offset = fin_offset_closed(r) if fin_offset is None else fin_offset
    fins = interference(r) * fin_lift(r, beta)
    return (2 * XN + (r["YFO"] + offset) * fins) / (2 + fins)


def effects(r):
    """The published figure's model, one effect after the other: XCP as
    cpstab's equations give it, then with the shape's nose, then at Mach
    0.3, then with the fins' centre of pressure summed over strips."""
    beta = math.sqrt(1 - MACH * MACH)
    XN_shape = ogive_centre_of_pressure(r["LL"], r["D"] / 2)
    steps = [
        centre_of_pressure(r, 0.47 * r["LL"]),
        centre_of_pressure(r, XN_shape),
        centre_of_pressure(r, XN_shape, beta),
        centre_of_pressure(r, XN_shape, beta, fin_offset_strips(r)),
    ]
    return steps, [b - a for a, b in zip(steps, steps[1:])]


def fit(rockets, published):
    """Mach number and fin centre-of-pressure shift that, with the shape's
    nose, give both published figures: Newton's method in two unknowns."""
    XN = [ogive_centre_of_pressure(r["LL"], r["D"] / 2) for r in rockets]

    def residuals(mach, shift):
        beta = math.sqrt(1 - mach * mach)
        return [
            centre_of_pressure(r, xn, beta, fin_offset_closed(r) + shift) - p
            for r, xn, p in zip(rockets, XN, published)
        ]

    mach, shift = 0.3, 0.0
    for _ in range(30):
        f = residuals(mach, shift)
        h = 1e-7
        fm = residuals(mach + h, shift)
        fs = residuals(mach, shift + h)
        j = [[(fm[i] - f[i]) / h, (fs[i] - f[i]) / h] for i in range(2)]
        det = j[0][0] * j[1][1] - j[0][1] * j[1][0]
        mach -= (f[0] * j[1][1] - f[1] * j[0][1]) / det
        shift -= (-f[0] * j[1][0] + f[1] * j[0][0]) / det
    return mach, shift


def run_cpstab(command, data):
    with tempfile.TemporaryDirectory(prefix="cpstab-validation-") as directory:
        (pathlib.Path(directory) / "dadoscp.txt").write_bytes(data)
        done = subprocess.run(command, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def expect_text(text, phrase):
    if phrase not in text:
        fail(f"docs/validation.md does not say {phrase!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    # Paths stay valid in the directory the program runs in.
    command = [
        str(pathlib.Path(word).resolve()) if pathlib.Path(word).is_file() else word
        for word in shlex.split(args.program)
    ]
    text = section_text((args.source / "docs" / "validation.md").read_text(encoding="utf-8"))

    rows = table_rows(text, "| Rocket |")
    rockets, published = [], []
    for name, data, figure, ours, difference in rows:
        file_text = data.strip("`").replace(" / ", "\n") + "\n"
        status, out, err = run_cpstab(command, file_text.encode())
        printed = out.split()
        if status != 0 or len(printed) != 6 or err:
            fail(f"{name}: cpstab gave status {status}, {out!r}, {err!r}")
            continue
        if printed[4] != ours:
            fail(f"{name}: cpstab prints XCP {printed[4]}, the table {ours}")
        rocket = rocket_of(file_text)
        rockets.append(rocket)
        published.append(number(figure))
        delta = number(figure) - float(printed[4])
        shown, percent = re.match(r"(\S+) \((\S+) %\)", difference).groups()
        if not shown_as(delta, shown) or not shown_as(delta / number(figure) * 100, percent):
            fail(
                f"{name}: the difference is {delta:+.9g} ({delta / number(figure) * 100:+.3g} %), "
                f"the table says {difference}"
            )
        # cpstab's own equations, computed here: the closed form it states.
        if not math.isclose(effects(rocket)[0][0], float(printed[4]), rel_tol=1e-14):
            fail(f"{name}: the equations give {effects(rocket)[0][0]!r} here")
        # The extended method's fin lift is Barrowman's at Mach 0.
        if not math.isclose(fin_lift(rocket), fin_lift_extended(rocket), rel_tol=1e-14):
            fail(f"{name}: the two forms of the fin lift differ")
        if not math.isclose(fin_lift(rocket, 0.5), fin_lift_extended(rocket, 0.5), rel_tol=1e-14):
            fail(f"{name}: the two forms of the fin lift differ in compressible flow")

    explained = table_rows(text, "| Effect, in metres of `XCP` |")
    if len(explained) != 4 or len(rockets) != 2:
        fail(f"expected four effects and two rockets, found {len(explained)} and {len(rockets)}")
        return 1
    for column, (rocket, figure) in enumerate(zip(rockets, published)):
        steps, contributions = effects(rocket)
        contributions.append(figure - steps[-1])
        for row, value in zip(explained, contributions):
            if not shown_as(value, row[1 + column]):
                fail(f"rocket {column + 1}: {row[0][:40]}... is {value:+.7f}, the table says {row[1 + column]}")
        # The effects leave less than the last digit of the figure.
        if abs(figure - steps[-1]) > 2e-7:
            fail(f"rocket {column + 1}: the effects leave {figure - steps[-1]:+.2g}")

    # The figures of the explanations' words.
    rocket = rockets[0]
    XN = ogive_centre_of_pressure(rocket["LL"], rocket["D"] / 2)
    expect_text(text, f"{XN / rocket['LL']:.4f} `LL` for this nose")
    rounded = [centre_of_pressure(r, 0.466 * r["LL"]) - centre_of_pressure(r, 0.47 * r["LL"]) for r in rockets]
    expect_text(
        text, "(their 0.466 would move it by {} and {})".format(*(f"{d:+.7f}".replace("-", "−") for d in rounded))
    )
    beta = math.sqrt(1 - MACH * MACH)
    expect_text(text, f"β = √(1 − 0.3²) = {beta:.3f}")
    gain = fin_lift(rocket, beta) / fin_lift(rocket) - 1
    expect_text(text, f"which gives {gain * 100:.1f} % more fin lift")
    mach, shift = fit(rockets, published)
    expect_text(text, f"gives Mach {mach:.4f})")
    expect_text(
        text, f"centre of pressure {-shift:.7f} forward, " f"{-shift / rocket['A'] * 100:.2f} % of the root chord"
    )
    strips = fin_offset_closed(rocket) - fin_offset_strips(rocket)
    expect_text(text, f"({STRIPS} strips, both ends included, give {strips:.7f})")
    R = rocket["D"] / 2
    if not math.isclose(interference(rocket), 2 * (rocket["S"] + rocket["D"]) / (2 * rocket["S"] + rocket["D"])):
        fail("the interference factor's two forms differ")

    print(f"{len(rows)} rows, {len(explained)} effects checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
