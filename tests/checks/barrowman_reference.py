#!/usr/bin/env python3
"""Independent reference values for the stability table tests.

Python's float arithmetic is IEEE binary64 with every operation rounded once
and never fused, so it gives the bits the program must reproduce. Run it and
paste its output into the table of stability_test.cpp; run it with
--check stability_test.cpp to compare that table with what it computes.

Run it with --check-sweep "[RUNNER...] CPSTAB-SWEEP" to run cpstab-sweep on
the sweeps of SWEEPS below, each in a fresh directory, and compare its table
with the one computed here byte for byte, and each crossing it names on
standard error with the margins on both sides of it.
"""
import inspect
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
from decimal import ROUND_CEILING, ROUND_FLOOR, Decimal

from fields import NAMES as FIELDS, WHOLE, data_file_text

INF = math.inf
NAN = math.nan

# LL, T, N, A, B, S, M, L, YFO, D, CG, DMAX, note
ROCKETS = [
    (10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4, "worked example"),
    (10, 1, 4, 8, 4, 6, 5, 7, 50, 4, 35, 4, "worked example, conical, four fins"),
    (10, 3, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4, "parabolic nose"),
    (10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4, "no fins: XCP is XN"),
    (10, 1, 1, 8, 4, 6, 5, 7, 50, 4, 35, 4, "one fin"),
    (10, 3, 2, 8, 4, 6, 5, 7, 50, 4, 35, 4, "two fins"),
    (10, 1, 5, 8, 4, 6, 5, 7, 50, 4, 35, 4, "five fins"),
    (10, 2, 6, 8, 4, 6, 5, 7, 50, 4, 35, 4, "six fins"),
    (10, 3, 7, 8, 4, 6, 5, 7, 50, 4, 35, 4, "seven fins"),
    (10, 1, 8, 8, 4, 6, 5, 7, 50, 4, 35, 4, "eight fins"),
    (10, 2, -3, 8, 4, 6, 5, 7, 50, 4, 35, 4, "negative fin count"),
    (10, 2, 2147483647, 8, 4, 6, 5, 7, 50, 4, 35, 4, "largest fin count"),
    (10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 35, 4, "zero semi-span: KFB is 2"),
    (10, 2, 3, 8, 4, 6, 5, 0, 50, 4, 35, 4, "zero mid-chord line: QF is 1"),
    (10, 2, 3, 8, 8, 6, 5, 7, 50, 4, 35, 4, "rectangular fin, A = B"),
    (0, 1, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4, "zero nose length"),
    (10, 2, 3, 8, 4, 6, -2, 7, 50, 4, 35, 4, "forward-swept fin, negative M"),
    (10, 2, 3, 8, -4, 6, 5, 7, 50, 4, 35, 4, "negative tip chord"),
    (10, 3, 3, 8, 4, -6, 5, 7, 50, 4, 35, 4, "negative semi-span"),
    (10, 1, 3, 8, 4, 6, 5, 7, 50, -4, 35, 4, "negative diameter"),
    (10, 2, 3, 8, 4, 6, 5, -7, 50, 4, 35, 4, "negative mid-chord line"),
    (10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 60, 4, "centre of gravity behind: unstable"),
    (10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 47.36458689397623, 4, "CG at the XCP"),
    (7.5, 1, 3, 5.5, 2.5, 4.5, 3.2, 4.8, 32.1, 2.5, 21.3, 2.5, "small rocket in cm"),
    (0.1234, 3, 4, 0.0712, 0.0305, 0.0551, 0.0433, 0.0609, 0.5127, 0.0415, 0.3999, 0.0415, "small rocket in m"),
    (10, 2, 3, 8, 4, 6, 5, 7, 50, 0, 35, 4, "zero diameter"),
    (10, 2, 3, 0, 0, 6, 5, 7, 50, 4, 35, 4, "zero chords"),
    (10, 2, 3, 4, -4, 6, 5, 7, 50, 4, 35, 4, "chords summing to zero"),
    (10, 2, 3, 8, 4, -2, 5, 7, 50, 4, 35, 4, "semi-span of minus half the diameter"),
    (10, 2, 3, 8, 4, -4, 5, 7, 50, 4, 35, 4, "semi-span of minus the diameter: KFB is -0"),
    (10, 2, 3, 1e300, 1e300, 6, 5, 7, 50, 4, 35, 4, "chords whose squares overflow"),
    (1e-310, 1, 3, 8e-310, 4e-310, 6e-310, 5e-310, 7e-310, 5e-309, 4e-310, 3.5e-309, 0, "subnormal lengths"),
    # Fractional dimensions whose results change in their last bits when a
    # compiler fuses a multiply and an add.
    (5.6, 3, 3, 6.94, 3.7, 7.803, 7.5, 10.497, 100.5, 3.943, 46.5, 4, "fractional design 1"),
    (15.381, 1, 4, 5.638, 2.291, 8.481, 4.77, 10.6, 113.0, 6.45, 40.5, 6.45, "fractional design 2"),
    (8.2, 1, 4, 12.657, 2.7, 9.739, 2.05, 10.855, 48.88, 6.16, 73.38, 6.16, "fractional design 3"),
    (28.013, 2, 4, 8.672, 6.52, 6.017, 6.68, 5.148, 50.358, 3.15, 64.8, 3.15, "fractional design 4"),
    (18.0, 2, 3, 12.159, 2.31, 9.369, 1.9, 9.3, 53.119, 5.62, 40.1, 5.62, "fractional design 5"),
    (29.18, 1, 3, 8.979, 2.222, 3.2, 1.588, 8.5, 40.71, 7.03, 42.9, 7.03, "fractional design 6"),
    # Designs whose fin centre of pressure changes in its last bit when the
    # denominator 3 (A + B) or 6 (A + B) is multiplied out.
    (26.027, 1, 4, 7.539, 4.109, 5.044, 7.234, 4.59, 83.389, 3.553, 56.788, 3.553, "fractional design 7"),
    (19.328, 3, 4, 9.393, 6.531, 8.687, 4.967, 6.283, 109.588, 4.17, 34.595, 4.17, "fractional design 8"),
    (INF, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4, "infinite nose length"),
    (10, 2, 3, 8, 4, 6, 5, 7, 50, NAN, 35, 4, "NaN diameter"),
    (10, 2, 3, 8, 4, INF, 5, 7, 50, 4, 35, 4, "infinite semi-span"),
    (-INF, 3, 0, 8, 4, 6, 5, 7, 50, 4, -INF, 4, "minus infinite nose and CG"),
]


def nose_factor(t):
    return {1: 0.67, 2: 0.47, 3: 0.5}.get(t)


def stability(LL, T, N, A, B, S, M, L, YFO, D, CG):
    def div(x, y):
        # IEEE division: Python raises where the hardware gives inf or NaN
        if y == 0.0:
            if x == 0.0 or math.isnan(x):
                return NAN
            return math.copysign(INF, x) * math.copysign(1.0, y)
        return x / y

    def mul(x, y):
        # 0 * inf is NaN in both, but keep one place for the rules
        return x * y

    CNN = 2.0
    XN = mul(nose_factor(T), float(LL)) if nose_factor(T) is not None else NAN
    SDR = div(float(S), float(D))
    LCR = div(float(L) + float(L), float(A) + float(B))
    QF = math.sqrt(mul(LCR, LCR) + 1.0)
    CNF = div(mul(mul(4.0, float(N)), mul(SDR, SDR)), QF + 1.0)
    A, B, M, YFO, S, D = map(float, (A, B, M, YFO, S, D))
    XF = (YFO + div(mul(M, A + (B + B)), mul(3.0, A + B))) + div((mul(A, A) + mul(A, B)) + mul(B, B), mul(6.0, A + B))
    KFB = div(mul(2.0, S + D), (S + S) + D)
    CNR = CNN + mul(KFB, CNF)
    XCP = div(mul(XN, CNN) + mul(mul(XF, KFB), CNF), CNR)
    SM = div(XCP - float(CG), D)
    return (CNF, XF, KFB, CNR, XCP, SM)


# The fields that the calculation takes, by the names of its parameters.
STABILITY_INPUTS = tuple(inspect.signature(stability).parameters)


def stability_of(design):
    """stability() of a design whose values stand in file order, each passed
    by its field's name, so that the fields that enter no calculation (DMAX)
    stay out wherever the table puts them."""
    named = dict(zip(FIELDS, design))
    return stability(**{name: named[name] for name in STABILITY_INPUTS})


def cpp_double(x):
    if math.isnan(x):
        return "kNaN"
    if math.isinf(x):
        return "kInf" if x > 0 else "-kInf"
    return x.hex()


def cpp_value(v):
    if isinstance(v, float) and (math.isnan(v) or math.isinf(v)):
        return cpp_double(v)
    return repr(v)


def table_value(token):
    """A value of the C++ table: a decimal or hexadecimal literal, or one of
    the names kInf and kNaN with an optional sign."""
    token = token.strip()
    sign = -1.0 if token.startswith("-") else 1.0
    body = token.lstrip("+-")
    if body == "kInf":
        return sign * INF
    if body == "kNaN":
        return NAN
    if "0x" in body:
        return sign * float.fromhex(body)
    return sign * float(body)


def same(actual, expected):
    if math.isnan(expected):
        return math.isnan(actual)
    return actual == expected and math.copysign(1.0, actual) == math.copysign(1.0, expected)


def check(path):
    """Compares the kCases table of the C++ test with this script's rockets
    and results; prints each difference and returns the number found."""
    text = open(path, encoding="utf-8").read()
    table = text[text.index("kCases[] = {") :]
    table = table[: table.index("\n};")]
    rows = re.findall(r'\{\{([^{}]*)\},\s*\{([^{}]*)\},\s*"([^"]*)"\}', table)
    problems = 0
    if len(rows) != len(ROCKETS):
        print(f"the table has {len(rows)} rockets, the script {len(ROCKETS)}")
        problems += 1
    for (inputs, outputs, note), rocket in zip(rows, ROCKETS):
        *values, expected_note = rocket
        if note != expected_note:
            print(f'table row "{note}" stands where the script has "{expected_note}"')
            problems += 1
            continue
        table_inputs = [table_value(t) for t in inputs.split(",")]
        table_results = [table_value(t) for t in outputs.split(",")]
        if not all(same(a, float(b)) for a, b in zip(table_inputs, values)) or len(table_inputs) != len(values):
            print(f"\"{note}\": the table's rocket differs from the script's")
            problems += 1
        results = stability_of(values)
        for name, actual, expected in zip(("CNF", "XF", "KFB", "CNR", "XCP", "SM"), table_results, results):
            if not same(actual, expected):
                print(f'"{note}": {name} is {actual.hex()} in the table, {expected.hex()} here')
                problems += 1
    return problems


def shortest(x):
    """The shortest text that reads back as x, in the form C++'s
    std::to_chars gives it: fixed or scientific, whichever is shorter, fixed
    on a tie; Infinity, -Infinity and NaN as the program writes them."""
    if math.isnan(x):
        return "NaN"
    if math.isinf(x):
        return "Infinity" if x > 0 else "-Infinity"
    sign = "-" if math.copysign(1.0, x) < 0 else ""
    # repr's digits are the shortest that read back; only its layout differs.
    _, digits, exponent = Decimal(repr(abs(x))).normalize().as_tuple()
    digits = "".join(map(str, digits))
    if digits == "0":
        return sign + "0"
    if exponent >= 0:
        fixed = digits + "0" * exponent
    elif -exponent < len(digits):
        fixed = digits[:exponent] + "." + digits[exponent:]
    else:
        fixed = "0." + "0" * (-exponent - len(digits)) + digits
    power = exponent + len(digits) - 1
    scientific = (
        digits[0]
        + ("." + digits[1:] if len(digits) > 1 else "")
        + "e"
        + ("-" if power < 0 else "+")
        + "%02d" % abs(power)
    )
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def band(values):
    """The margin's band for the design: none where the equations give no
    verdict, else unstable, marginal, usual (1 to 2), stable or overstable."""
    named = dict(zip(FIELDS, values))
    for name in STABILITY_INPUTS:
        if name in WHOLE:
            continue
        if not math.isfinite(named[name]):
            return "none"
        if name in ("LL", "A", "D") and not named[name] > 0:
            return "none"
    if named["B"] < 0 or named["S"] < 0 or named["N"] < 0:
        return "none"
    SM = stability_of(values)[5]
    if not math.isfinite(SM):
        return "none"
    # No fins, or fins of no span: nothing behind the nose holds it straight.
    if named["N"] == 0 or named["S"] == 0:
        return "unstable"
    if SM < 0:
        return "unstable"
    if SM < 1:
        return "marginal"
    if SM <= 2:
        return "usual"
    return "stable" if SM <= 4 else "overstable"


def verdict_word(b):
    return "stable" if b == "usual" else b


def range_value(name, low, high, count, i):
    """The i-th of count values evenly from low to high, both exact."""
    if i == 0:
        return low
    if i == count - 1:
        return high
    if name in WHOLE:
        return int(low) + (int(high) - int(low)) * i // (count - 1)
    return low + ((high - low) * float(i)) / float(count - 1)


FIN = ("S", "A", "B", "M")


def followers(rocket, names, follow):
    """The fields that follow the swept ones: L, the fin's mid-chord line,
    where a fin length changes and L does not; DMAX where D changes and the
    file has DMAX equal to D."""
    if not follow:
        return []
    out = []
    if any(n in FIN for n in names) and "L" not in names:
        out.append("L")
    dmax, d = rocket[FIELDS.index("DMAX")], rocket[FIELDS.index("D")]
    if "D" in names and "DMAX" not in names and dmax == d:
        out.append("DMAX")
    return out


def mid_chord_line(design):
    a, b, s, m = (design[FIELDS.index(n)] for n in ("A", "B", "S", "M"))
    offset = (m + b / 2) - a / 2
    return math.sqrt(offset * offset + s * s)


def with_values(rocket, names, values, follow=False):
    design = list(rocket)
    for name, value in zip(names, values):
        index = FIELDS.index(name)
        design[index] = int(value) if name in WHOLE else float(value)
    kept = followers(rocket, names, follow)
    if "L" in kept:
        design[FIELDS.index("L")] = mid_chord_line(design)
    if "DMAX" in kept:
        design[FIELDS.index("DMAX")] = design[FIELDS.index("D")]
    return design


def number(name, value):
    return str(int(value)) if name in WHOLE else shortest(value)


def row(rocket, names, values, follow=False, carried=None):
    design = with_values(rocket, names, values, follow)
    results = stability_of(design)
    if carried is None:
        carried = followers(rocket, names, follow)
    return (
        ",".join(
            [number(n, v) for n, v in zip(names, values)]
            + [shortest(design[FIELDS.index(n)]) for n in carried]
            + [shortest(r) for r in results]
            + [verdict_word(band(design))]
        )
        + "\r\n"
    )


def table(rocket, ranges, follow):
    """The CSV of a sweep: ranges are (name, FROM, TO, COUNT), the first
    varied outermost."""
    names = [r[0] for r in ranges]
    carried = followers(rocket, names, follow)
    text = ",".join(names + carried + ["CNF", "XF", "KFB", "CNR", "XCP", "SM", "verdict"]) + "\r\n"
    lists = [
        [
            range_value(n, float(a) if n not in WHOLE else int(a), float(b) if n not in WHOLE else int(b), int(c), i)
            for i in range(int(c))
        ]
        for n, a, b, c in ranges
    ]
    if len(ranges) == 1:
        for v in lists[0]:
            text += row(rocket, names, [v], follow)
    else:
        for v in lists[0]:
            for w in lists[1]:
                text += row(rocket, names, [v, w], follow)
    return text


BAND_WORDS = [
    ("makes the rocket unstable", "unstable"),
    ("leaves the margin marginal", "marginal"),
    ("calibers, the usual aim", "usual"),
    ("keeps the margin stable", "stable"),
    ("makes the rocket overstable", "overstable"),
    ("gives no verdict", "none"),
]
NEARNESS = {"usual": 0, "marginal": 1, "stable": 1, "unstable": 2, "overstable": 2, "none": 3}
ORDER = ["none", "unstable", "marginal", "usual", "stable", "overstable"]
STRETCH = re.compile(
    r"^cpstab-sweep: (\w+) (?:(from|above) (\S+) (to below|to) ([^\s,]+)"
    r"(?:, the whole range,)?|= (\S+) alone) (.*)$"
)


def neighbour(name, value, direction):
    if name in WHOLE:
        return value + direction
    return math.nextafter(value, direction * INF)


def parse_value(name, text):
    return int(text) if name in WHOLE else float(text)


# The significant digits of a crossing that a stretch's sentence gives.
SENTENCE_DIGITS = 4


def decimal_toward(value, digits, rounding):
    """The decimal of `digits` significant digits nearest the double's exact
    value on the side given, or the value itself where that decimal reads
    back as the same double."""
    exact = Decimal(value)
    if exact == 0:
        return value
    quantum = Decimal(1).scaleb(exact.adjusted() - digits + 1)
    rounded = float(exact.quantize(quantum, rounding=rounding))
    return rounded


def rounded_into(last, crossing, first, direction):
    """Whether last and first are the crossing rounded into their own
    stretches, down before it and up after it in a rising sweep: to
    SENTENCE_DIGITS significant digits, or more where a stretch is too
    short for them."""
    if direction < 0:
        last, first = -last, -first
        crossing = -crossing
    downs = {decimal_toward(crossing, d, ROUND_FLOOR) for d in range(SENTENCE_DIGITS, 18)}
    ups = {decimal_toward(crossing, d, ROUND_CEILING) for d in range(SENTENCE_DIGITS, 18)}
    return last in downs | {crossing} and first in ups | {crossing}


def crossing_between(name, last, first, band_at, before, first_in):
    """The value named as the crossing between two stretches whose ends are
    last and first: bisected down to two adjacent doubles, the first of the
    next stretch where that stretch names it, else the last of this one."""
    if last == first:
        return last
    a, b = last, first
    if band_at(a) != before:
        a = neighbour(name, a, 1 if b > a else -1)
    if band_at(a) != before or band_at(b) == before:
        return None
    while neighbour(name, a, 1 if b > a else -1) != b:
        middle = a + (b - a) / 2
        if middle in (a, b):
            break
        if band_at(middle) == before:
            a = middle
        else:
            b = middle
    return b if first_in else a


def check_stretches(rocket, name, low, high, lines, where, follow):
    """Each stretch's ends against the bands on both sides of them; every
    crossing given by the value on the side nearer the usual aim."""
    problems = []

    def band_at(value):
        return band(with_values(rocket, [name], [value], follow))

    stretches = []
    for line in lines:
        match = STRETCH.match(line)
        if not match or match.group(1) != name:
            problems.append(f"{where}: not a stretch of {name}: {line!r}")
            continue
        words = [b for phrase, b in BAND_WORDS if phrase in match.group(7)]
        if len(words) != 1:
            problems.append(f"{where}: no band in {line!r}")
            continue
        if match.group(6):
            first = last = parse_value(name, match.group(6))
            stretches.append((words[0], first, True, last, True, line))
        else:
            stretches.append(
                (
                    words[0],
                    parse_value(name, match.group(3)),
                    match.group(2) == "from",
                    parse_value(name, match.group(5)),
                    match.group(4) == "to",
                    line,
                )
            )
    if not stretches:
        return problems + [f"{where}: no stretch is said"]
    if stretches[0][1] != low or stretches[-1][3] != high:
        problems.append(f"{where}: the stretches do not span {low} to {high}")
    for b, first, first_in, last, last_in, line in stretches:
        ends = [(first, first_in, +1), (last, last_in, -1)]
        for value, inside, inward in ends:
            if inside and band_at(value) != b:
                problems.append(f"{where}: {line!r}: {value!r} is " f"{band_at(value)}, not {b}")
            if not inside and band_at(neighbour(name, value, inward)) != b:
                problems.append(f"{where}: {line!r}: just beside {value!r} " "the band is not " + b)
    for (b1, _, _, last, last_in, line), (b2, first, first_in, *_) in zip(stretches, stretches[1:]):
        if name in WHOLE:
            # Whole numbers: each stretch from its first to its last, the
            # next from the one after.
            if not (last_in and first_in and first == last + 1) or b1 == b2 != "none":
                problems.append(f"{where}: {line!r} does not meet the next " "stretch at one crossing")
            continue
        # Two stretches without a verdict differ in why.
        if last_in == first_in or b1 == b2 != "none":
            problems.append(f"{where}: {line!r} does not meet the next " "stretch at one crossing")
            continue
        # The crossing, found here to the last bit between the two ends the
        # sentences give, each of which is the crossing rounded into its own
        # stretch.
        crossing = crossing_between(name, last, first, band_at, b1, first_in)
        if crossing is None or not rounded_into(last, crossing, first, first - last):
            problems.append(f"{where}: {line!r} does not meet the next " "stretch at one crossing")
            continue
        named = crossing
        other = b1 if first_in else b2
        outward = -1 if first_in else +1
        if band_at(neighbour(name, named, outward)) != other:
            problems.append(f"{where}: at {named!r} the band beside is not " f"{other}")
        given = b2 if first_in else b1
        near = (NEARNESS[given], -ORDER.index(given))
        far = (NEARNESS[other], -ORDER.index(other))
        # A crossing beside zero is said at zero, on either side: "above 0"
        # and "= 0 alone" are both exact.
        if (b1 != b2) and near > far and named != 0:
            problems.append(f"{where}: {named!r} lies on the side farther " "from the usual aim")
    return problems


def target_problems(rocket, margin, text, where, follow):
    """The rows of --margin: each value found gives at least the margin,
    a value beside it less, and its row the design's own bits (with its L
    and DMAX where they follow)."""
    problems = []
    lines = text.split("\r\n")
    carried = ["L", "DMAX"] if follow else []
    header = ["field", "file_value", "value"] + carried + ["CNF", "XF", "KFB", "CNR", "XCP", "SM", "verdict"]
    if lines[0] != ",".join(header):
        problems.append(f"{where}: header {lines[0]!r}")
    names = [n for n in FIELDS if n != "DMAX"]
    if lines[1:] != [l for l in lines[1:] if l] + [""] or len(lines) != len(names) + 2:
        return problems + [f"{where}: {len(lines) - 2} rows"]
    for name, line in zip(names, lines[1:]):
        cells = line.split(",")
        own = rocket[FIELDS.index(name)]
        if cells[0] != name or cells[1] != number(name, own):
            problems.append(f"{where}: row {line!r}")
            continue
        if cells[2] == "":
            if cells[3:] != [""] * (7 + len(carried)):
                problems.append(f"{where}: row {line!r}")
            continue
        value = parse_value(name, cells[2])
        expected = f"{name},{number(name, own)}," + row(rocket, [name], [value], follow, carried)
        if line + "\r\n" != expected:
            problems.append(f"{where}: {line!r} where {expected!r}")

        def sm(v):
            design = with_values(rocket, [name], [v], follow)
            if band(design) == "none":
                return NAN
            # A rocket without fins' force meets no aim.
            if design[FIELDS.index("N")] == 0 or design[FIELDS.index("S")] == 0:
                return -INF
            return stability_of(design)[5]

        if not sm(value) >= margin:
            problems.append(f"{where}: {name} = {value!r} gives less")
        if sm(value) != margin and not any(sm(neighbour(name, value, d)) < margin for d in (-1, 1)):
            problems.append(f"{where}: beside {name} = {value!r} the margin " "is still at least the one asked for")
    return problems


EXAMPLE = (10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4)
UNSTABLE = (10, 1, 3, 7, 3, 2.5, 4, 4.5, 50, 3.3, 45, 3.3)
# L far from its fin's mid-chord line, 6.708203932499369.
LONG_L = (10, 2, 3, 8, 4, 6, 5, 12, 50, 4, 35, 4)
FRACTIONAL = (28.013, 2, 4, 8.672, 6.52, 6.017, 6.68, 5.148, 50.358, 3.15, 64.8, 3.15)

# (rocket, arguments): each a run of cpstab-sweep.
SWEEPS = [
    (EXAMPLE, "S 2 12 101"),
    (EXAMPLE, "S 12 2 11"),
    (EXAMPLE, "CG 30 50 21"),
    (EXAMPLE, "CG 47.36458689397623 47.36458689397623 3"),
    (EXAMPLE, "D -4 8 25"),
    (EXAMPLE, "N 0 8 9"),
    (EXAMPLE, "N -2 6 3"),
    (EXAMPLE, "T 1 3 3"),
    (EXAMPLE, "LL 0 40 9"),
    (EXAMPLE, "M -30 30 61"),
    (EXAMPLE, "YFO 10 90 17"),
    (EXAMPLE, "A 0.1 20 7"),
    (EXAMPLE, "B 0 8 5"),
    (EXAMPLE, "L 0 30 13"),
    (EXAMPLE, "DMAX 1 2 2"),
    (EXAMPLE, "S 1e-300 1e300 9"),
    (EXAMPLE, "S 2 12 21 CG 30 40 21"),
    (EXAMPLE, "N 1 4 4 T 1 3 3"),
    # The ogive's margin 2 exactly, the cone's and the paraboloid's above.
    (EXAMPLE[:10] + (39.36458689397623, 4), "T 1 3 2"),
    (LONG_L, "S 2 12 11"),
    (LONG_L, "B 0 8 9"),
    (UNSTABLE, "CG 20 50 31"),
    (UNSTABLE, "S 1 10 7"),
    (FRACTIONAL, "YFO 30.1 80.7 50"),
    (FRACTIONAL, "S 0.3 9.9 33 D 1.5 6.5 11"),
]
# The margin dips below -1 from D = 65.5 to 168 and rises again.
DIP = (35, 3, 5, 18.7, 8.8, 44, 16, 44, 270, 15, 240, 15)
TARGETS = [(EXAMPLE, None), (EXAMPLE, "2"), (UNSTABLE, None), (FRACTIONAL, "1"), (LONG_L, None), (DIP, "-1")]
# Values the search must find, with a stretch that holds the crossing: the
# last double with the margin before the dip.
CROSSINGS = {(DIP, "-1"): ("D", 60.0, 70.0)}


def crossing(rocket, name, low, high, margin):
    """The last double from low toward high that keeps the margin."""

    def sm(v):
        return stability_of(with_values(rocket, [name], [v]))[5]

    while True:
        middle = (low + high) / 2
        if middle in (low, high):
            return low
        if sm(middle) >= margin:
            low = middle
        else:
            high = middle


def data_file(rocket):
    return data_file_text([number(name, v) for name, v in zip(FIELDS, rocket)])


# The notes on what follows the swept field, which come before the stretches.
FOLLOWS = ("cpstab-sweep: L follows the fin", "cpstab-sweep: DMAX follows D")


def said_lines(done):
    return [
        line
        for line in done.stderr.decode().splitlines()
        if not line.startswith("cpstab-sweep: warning: ") and not line.startswith(FOLLOWS)
    ]


def run_sweep(command, rocket, arguments):
    with tempfile.TemporaryDirectory(prefix="cpstab-sweep-") as directory:
        with open(os.path.join(directory, "dadoscp.txt"), "w") as f:
            f.write(data_file(rocket))
        done = subprocess.run(
            shlex.split(command) + arguments, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=300
        )
        left = sorted(os.listdir(directory))
    return done, left


def check_sweeps(command):
    """Every sweep and search twice: with the followers, as by default, and
    with --as-written, every other field as the file has it."""
    problems = []
    for follow in (True, False):
        problems += check_sweeps_as(command, follow)
    for problem in problems:
        print(problem)
    print(f"{len(SWEEPS)} sweeps and {len(TARGETS)} margin searches checked twice, " f"{len(problems)} problems")
    return len(problems)


def check_sweeps_as(command, follow):
    problems = []
    option = [] if follow else ["--as-written"]
    for rocket, arguments in SWEEPS:
        words = arguments.split()
        ranges = [tuple(words[i : i + 4]) for i in range(0, len(words), 4)]
        done, left = run_sweep(command, rocket, option + words)
        where = f"{' '.join(option + words)} of {rocket}"
        if done.returncode != 0 or left != ["dadoscp.txt"]:
            problems.append(f"{where}: status {done.returncode}, files " f"{left}, stderr {done.stderr!r}")
            continue
        expected = table(rocket, ranges, follow)
        if done.stdout != expected.encode():
            got = done.stdout.decode(errors="replace").split("\r\n")
            for a, b in zip(got, expected.split("\r\n")):
                if a != b:
                    problems.append(f"{where}: {a!r} where {b!r}")
                    break
            else:
                problems.append(f"{where}: {len(got)} lines where " f"{expected.count(chr(10)) + 1}")
            continue
        # Advice on the data file's own design comes first.
        lines = said_lines(done)
        names = [r[0] for r in ranges]
        notes = [line for line in done.stderr.decode().splitlines() if line.startswith(FOLLOWS)]
        if len(notes) != len(followers(rocket, names, follow)):
            problems.append(f"{where}: notes {notes!r}")
        if len(ranges) == 2:
            if lines:
                problems.append(f"{where}: a grid says {lines!r}")
            continue
        name, a, b, c = ranges[0]
        values = [range_value(name, parse_value(name, a), parse_value(name, b), int(c), i) for i in (0, int(c) - 1)]
        problems += check_stretches(rocket, name, min(values), max(values), lines, where, follow)
    for rocket, margin in TARGETS:
        arguments = option + ["--margin"] + ([margin] if margin else [])
        done, left = run_sweep(command, rocket, arguments)
        where = f"{' '.join(arguments)} of {rocket}"
        said = said_lines(done)
        if done.returncode != 0 or left != ["dadoscp.txt"]:
            problems.append(f"{where}: status {done.returncode}, files " f"{left}, stderr {done.stderr!r}")
            continue
        problems += target_problems(rocket, float(margin or 1.5), done.stdout.decode(), where, follow)
        if (rocket, margin) in CROSSINGS:
            name, low, high = CROSSINGS[(rocket, margin)]
            expected = number(name, crossing(rocket, name, low, high, float(margin)))
            cells = [line.split(",") for line in done.stdout.decode().split("\r\n")]
            if [name, number(name, rocket[FIELDS.index(name)]), expected] not in [c[:3] for c in cells]:
                problems.append(f"{where}: no {name} = {expected}")
        problems += offered_problems(rocket, float(margin or 1.5), done.stdout.decode(), said, where, follow)
    return problems


BEYOND = re.compile(
    r"^cpstab-sweep: (\w+) would have to be (\S+), (.*): no rocket like this one gets (\S+) calibers? from \1 alone$"
)


def rocket_length(design):
    """How far the rocket reaches: its nose, its root chords' ends, its tips'."""
    ll, yfo, a, b, m = (design[FIELDS.index(n)] for n in ("LL", "YFO", "A", "B", "M"))
    return max(ll if ll > 0 else 0, yfo + a, yfo + m + b)


def build_bounds(rocket, name):
    """What a person builds, as the README gives it: 3 to 8 fins; a length
    within a factor 4 of the design's own either way; a semi-span of at most
    3 body diameters; the centre of gravity on the rocket; a sweep of up to
    4 root chords either way; the three nose shapes."""
    own = rocket[FIELDS.index(name)]
    if name == "N":
        return 3, 8
    if name == "T":
        return 1, 3
    if name == "CG":
        return 0, rocket_length(rocket)
    if name == "M":
        reach = 4 * abs(rocket[FIELDS.index("A")])
        return -reach, reach
    low, high = (own / 4, own * 4) if own > 0 else (0, 0)
    if name == "S":
        high = min(high, 3 * rocket[FIELDS.index("D")])
    return low, high


OFFERED = re.compile(r"^cpstab-sweep: (\w+) = (\S+)((?: with \w+ = \S+)*) gives SM (\S+)$")
# A value offered gives the margin asked for, at most this much more.
TOLERANCE = 0.01


def one_digit_fewer(text, toward):
    """The decimal of one significant digit fewer than the text's, on the
    side toward the value given; None for one digit."""
    number = Decimal(text)
    digits = len(number.normalize().as_tuple().digits)
    if digits <= 1:
        return None
    quantum = Decimal(1).scaleb(number.normalize().adjusted() - (digits - 2))
    rounding = ROUND_CEILING if Decimal(toward) > number else ROUND_FLOOR
    return float(number.quantize(quantum, rounding=rounding))


def offered_problems(rocket, margin, table_text, lines, where, follow):
    """Each value offered on standard error, one a row found: on the side of
    the exact value where the margin holds, its design as typed (L within a
    hundredth of its fin's line) within TOLERANCE above the margin, and the
    decimal of a digit fewer on that side outside it."""
    problems = []
    found = [line.split(",") for line in table_text.split("\r\n")[1:] if line and line.split(",")[2]]
    if len(lines) != len(found):
        return [f"{where}: {len(lines)} values offered for {len(found)} found: {lines!r}"]
    for cells, line in zip(found, lines):
        low, high = build_bounds(rocket, cells[0])
        beyond = BEYOND.match(line)
        if beyond and beyond.group(1) == cells[0]:
            value = parse_value(cells[0], beyond.group(2))
            if low <= value <= high:
                problems.append(f"{where}: {line!r}, though within {low!r} to {high!r}")
            continue
        match = OFFERED.match(line)
        if match and not low <= parse_value(cells[0], match.group(2)) <= high:
            problems.append(f"{where}: {line!r} beyond {low!r} to {high!r}")
            problems.append(f"{where}: not the value offered for {cells[0]}: {line!r}")
            continue
        name = cells[0]
        exact = parse_value(name, cells[2])
        own = rocket[FIELDS.index(name)]
        offered = parse_value(name, match.group(2))
        typed = with_values(rocket, [name], [offered], follow)
        for pair in match.group(3).split(" with ")[1:]:
            other, text = pair.split(" = ")
            line_value = typed[FIELDS.index(other)]
            if other == "L" and not abs(float(text) - line_value) <= line_value / 100:
                problems.append(f"{where}: {line!r}: L {text} far from {line_value!r}")
            typed[FIELDS.index(other)] = float(text)
        sm = stability_of(typed)[5]
        # A whole number steps the margin by what it steps.
        top = INF if name in WHOLE else margin + TOLERANCE
        if not (margin <= sm <= top) or band(typed) == "none":
            problems.append(f"{where}: {line!r} gives {sm!r}")
        if name in WHOLE or exact == own:
            continue
        # The safe side: where a value a billionth beyond the exact one
        # still gives the margin asked for.
        step = abs(exact) * 1e-9
        probe = stability_of(with_values(rocket, [name], [exact + step], follow))[5]
        safe = exact + step if probe >= margin else exact - step
        if (offered - exact) * (safe - exact) < 0:
            problems.append(f"{where}: {line!r} lies beyond {exact!r}")
        shorter = one_digit_fewer(match.group(2), safe)
        if shorter is not None:
            design = with_values(rocket, [name], [shorter], follow)
            if margin <= stability_of(design)[5] <= margin + TOLERANCE and band(design) != "none":
                problems.append(f"{where}: {line!r}: {shorter!r} is shorter and as good")
    return problems


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check-sweep":
        sys.exit(1 if check_sweeps(sys.argv[2]) else 0)
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        problems = check(sys.argv[2])
        print(f"{len(ROCKETS)} rockets checked, {problems} differences")
        sys.exit(1 if problems else 0)
    for rocket in ROCKETS:
        *values, note = rocket
        results = stability_of(values)
        inputs = ", ".join(cpp_value(v) for v in values)
        outputs = ", ".join(cpp_double(r) for r in results)
        print(f'    {{{{{inputs}}},\n     {{{outputs}}},\n     "{note}"}},')


if __name__ == "__main__":
    main()
