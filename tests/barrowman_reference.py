#!/usr/bin/env python3
"""Independent reference values for the stability table tests.

Python's float arithmetic is IEEE binary64 with every operation rounded once
and never fused, so it gives the bits the program must reproduce. Run it and
paste its output into the table of stability_test.cpp; run it with
--check stability_test.cpp to compare that table with what it computes.
"""
import math
import re
import sys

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
    XF = (YFO + div(mul(M, A + (B + B)), mul(3.0, A + B))) + div(
        (mul(A, A) + mul(A, B)) + mul(B, B), mul(6.0, A + B))
    KFB = div(mul(2.0, S + D), (S + S) + D)
    CNR = CNN + mul(KFB, CNF)
    XCP = div(mul(XN, CNN) + mul(mul(XF, KFB), CNF), CNR)
    SM = div(XCP - float(CG), D)
    return (CNF, XF, KFB, CNR, XCP, SM)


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
    table = text[text.index("kCases[] = {"):]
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
            print(f'"{note}": the table\'s rocket differs from the script\'s')
            problems += 1
        results = stability(*values[:11])
        for name, actual, expected in zip(("CNF", "XF", "KFB", "CNR", "XCP", "SM"), table_results, results):
            if not same(actual, expected):
                print(f'"{note}": {name} is {actual.hex()} in the table, {expected.hex()} here')
                problems += 1
    return problems


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        problems = check(sys.argv[2])
        print(f"{len(ROCKETS)} rockets checked, {problems} differences")
        sys.exit(1 if problems else 0)
    for rocket in ROCKETS:
        *values, note = rocket
        results = stability(*values[:11])
        inputs = ", ".join(cpp_value(v) for v in values)
        outputs = ", ".join(cpp_double(r) for r in results)
        print(f"    {{{{{inputs}}},\n     {{{outputs}}},\n     \"{note}\"}},")


if __name__ == "__main__":
    main()
