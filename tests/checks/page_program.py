#!/usr/bin/env python3
"""The browser page's own program, cpstab-page, run as the page runs it: in
a fresh directory holding its request (and an opened file), it prints one
JSON object with what the page shows and leaves the data file that Save
writes. Each case checks the answer as data: the fields' checks, the
results, the verdict's class, reason, field, rounded margin and words, the
advice with the field each line is about, and what Save does.

Explore's crossings are checked against the bands the Python reference
finds on a fine grid of each field's range, L following the fin.

With the sweep program and the native cpstab it also checks Explore: the
crossings are cpstab-sweep's for the same design and range, and each value
of the table gives at least the margin asked for by cpstab's own results,
the value beside it less.

usage: page_program.py "RUNNER... CPSTAB-PAGE" ["RUNNER... CPSTAB-SWEEP" CPSTAB]
"""
import decimal
import json
import math
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import barrowman_reference as reference  # noqa: E402
from fields import EXPLORED, NAMES  # noqa: E402

EXAMPLE = "10 2 3 8 4 6 5 7 50 4 35 4".split()
EXAMPLE_FILE = b"10\n2 3\n8 4 6 5 7 50 4 35 4\n"
# The worked example as cpstab-draw draws it; the end-to-end tests check
# that docs/rocket.svg is that.
DOCS_DRAWING = (pathlib.Path(__file__).resolve().parents[2] / "docs" / "rocket.svg").read_bytes()
CONICAL = (
    b"10              LL: conical nose cone, 10 cm long\n"
    b"1 3             T N: shape 1 (conical), three fins\n"
    b"7 3 5.5 4 5.85 50 3.3 43 3.3    A B S M L YFO D CG DMAX, in cm\n"
)


def parts(value):
    """A request's bytes, as the page writes them: a text as it is; a dict
    as its names and values in turn, and a list of (name, text) pairs as
    those, each written as its length in bytes, a colon and its bytes; none
    for None."""
    if isinstance(value, str):
        return value.encode("utf-8")
    pairs = value.items() if isinstance(value, dict) else (value or [])
    out = b""
    for item in pairs:
        for data in map(parts, item):
            out += str(len(data)).encode() + b":" + data
    return out


def request(source, pairs, opened_name="", unit="", width="0"):
    return parts({"source": source, "opened": opened_name, "unit": unit, "width": width, "pairs": pairs})


def example(**changes):
    return [(name, changes.get(name, value)) for name, value in zip(NAMES, EXAMPLE)]


def explore_request(field, margin, width, kept=None):
    return parts(
        {"field": field, "margin": margin, "width": width, "range": kept and dict(zip(("from", "to", "count"), kept))}
    )


def run(program, request_bytes, opened=None, explore=None, language=None):
    with tempfile.TemporaryDirectory(prefix="cpstab-page-") as directory:
        directory = pathlib.Path(directory)
        (directory / "request").write_bytes(request_bytes)
        if opened is not None:
            (directory / "opened").write_bytes(opened)
        if explore is not None:
            (directory / "explore").write_bytes(explore)
        command = shlex.split(program) + ([language] if language else [])
        done = subprocess.run(command, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        saved = directory / "dadoscp.txt"
        drawing = directory / "rocket.svg"
        drawings.append(drawing.read_bytes() if drawing.exists() else None)
        return (
            done.returncode,
            done.stdout.decode("utf-8"),
            done.stderr.decode("utf-8"),
            saved.read_bytes() if saved.exists() else None,
        )


# The rocket.svg of each run, in turn.
drawings = []


failures = []


def expect(name, actual, expected):
    if actual != expected:
        failures.append(f"{name}:\n  {actual!r}\nwhere\n  {expected!r}")


def answer_of(program, name, request_bytes, opened=None, language=None):
    status, out, err, saved = run(program, request_bytes, opened, language=language)
    expect(f"{name}: exit status", (status, err), (0, ""))
    return (json.loads(out) if status == 0 else {}), saved


def field(name, given, text=None, value=None, error="", note="", incomplete=False):
    # In English a value is shown as the data holds it.
    value = given if value is None else value
    return {
        "name": name,
        "given": given,
        "text": given if text is None else text,
        "value": value,
        "shown": value,
        "error": error,
        "note": note,
        "incomplete": incomplete,
    }


EXAMPLE_CAPTION = [
    "The rocket of dadoscp.txt to scale, in its own unit of length: 3 fins, " "ogive nose cone.",
    "CNF XF KFB CNR XCP SM: 10.6442082057438 53.7777777777778 1.25 "
    "15.3052602571798 47.3645868939762 3.09114672349406",
    "The margin, 3.09 calibers, is 21 % of the length from the nose tip to " "the end of the body, 59.",
    "Quartered circle: the centre of gravity, CG = 35. Circle with a dot: the "
    "centre of pressure, XCP = 47.36. Ticks: the nose's own "
    "centre of pressure XN and the fins' XF.",
]


def check_worked_example(program):
    answer, saved = answer_of(program, "the worked example", request("fields", example()))
    drawing = answer.pop("drawing", {})
    expect("the worked example: the drawing's caption", drawing.get("caption"), EXAMPLE_CAPTION)
    svg = drawing.get("svg", "")
    expect(
        "the worked example: a drawing without its caption",
        (svg.startswith("<?xml"), 'id="caption"' in svg, "SM = 3.09 calibers, 21 % of the length" in svg),
        (True, False, True),
    )
    expect(
        "the worked example",
        answer,
        {
            "loaded": True,
            "message": "",
            "fields": [field(n, v) for n, v in zip(NAMES, EXAMPLE)],
            "valid": True,
            "file": EXAMPLE_FILE.decode(),
            "save": {"keeps": False, "note": "", "refused": ""},
            "drawingRefused": "",
            "results": [
                {"name": n, "value": v, "shown": v}
                for n, v in zip(
                    ["CNF", "XF", "KFB", "CNR", "XCP", "SM"],
                    [
                        "10.6442082057438",
                        "53.7777777777778",
                        "1.25",
                        "15.3052602571798",
                        "47.3645868939762",
                        "3.09114672349406",
                    ],
                )
            ],
            "verdict": {
                "class": "stable",
                "reason": "none",
                "field": -1,
                "margin": "3.09",
                "percent": "21",
                "share": "21 % of the length",
                "length": "The length is 59, from the nose tip to the " "end of the body.",
                # ((47.36458689397623 - 35) / 59) * 100, by Python's floats.
                "shareExact": "20.956926938942765 % of the length",
                "lengthExact": "The length is 59, from the nose tip to the " "end of the body.",
                "text": "Stable: the margin is 3.09 calibers (21 % of " "the length).",
                "summary": "Stable: 3.09 calibers, 21 % of the length.",
            },
            # sqrt((M + B/2 - A/2)^2 + S^2) = sqrt(45), from Python's floats.
            # The line 6.708203932499369 (7 is 4 % off); 6.7 moves SM by
            # 0.0006 calibers (barrowman_reference.py).
            "midChordLine": "6.7",
            "midChordLineShown": "6.7",
            "advice": [],
            "diagnostic": None,
        },
    )
    expect("the worked example: its data file", saved, EXAMPLE_FILE)
    expect("the worked example: cpstab-draw's drawing, as docs/ holds it", drawings[-1], DOCS_DRAWING)


def check_verdicts(program):
    # CG = XCP - 4 D with XCP = 47.36458689397623 (from
    # barrowman_reference.py) puts SM at 4 exactly.
    cases = [
        (
            "SM exactly 4",
            example(CG="31.36458689397623"),
            {
                "class": "stable",
                "reason": "none",
                "field": -1,
                "margin": "4",
                "percent": "27.1",
                "text": "Stable: the margin is 4 calibers (27.1 % of the length).",
            },
        ),
        ("A = 0", example(A="0"), {"class": "none", "reason": "not_positive", "field": 3, "percent": "", "length": ""}),
        ("N < 0", example(N="-3"), {"class": "none", "reason": "negative", "field": 2}),
        (
            "a NaN margin",
            example(CG="1.7e308", D="1e-300"),
            {
                "class": "none",
                "reason": "margin_not_finite",
                "field": -1,
                "margin": "NaN",
                "text": "No verdict: the margin SM cannot be worked out from these values.",
                "summary": "No verdict: the margin SM cannot be worked out from these values.",
            },
        ),
    ]
    for name, pairs, verdict in cases:
        answer, _ = answer_of(program, name, request("fields", pairs))
        shown = {key: answer["verdict"][key] for key in verdict}
        expect(f"{name}: the verdict", shown, verdict)
    # The advice names its field; a result's advice none.
    answer, _ = answer_of(program, "A = 0", request("fields", example(A="0")))
    expect(
        "A = 0: the advice on A",
        answer["advice"][0],
        {
            "field": 3,
            "text": "A is 0: the fin root chord must be greater than 0 for the " "equations to mean anything",
            "exact": "A is 0: the fin root chord must be greater than 0 for the " "equations to mean anything",
        },
    )
    answer, _ = answer_of(program, "a decimal comma", request("fields", example(S="12,5")))
    expect("a decimal comma: the field", answer["fields"][5], field("S", "12,5", "12.5", "12.5", note="read as 12.5"))
    expect("a decimal comma: the margin", answer["verdict"]["margin"], "4.24")
    expect("a decimal comma: the advice's fields", [line["field"] for line in answer["advice"]], [7, -1])


def check_exact_texts(program):
    """A sentence's rounded numbers come with every digit beside them, for
    the page to give on request; a number quoted from the fields is the
    same in both."""
    # The tips end at YFO + M + B = 59.123456; the margin's share is
    # ((XCP - CG) / length) * 100, XCP from barrowman_reference.py.
    answer, _ = answer_of(program, "a length of 59.123456", request("fields", example(B="4.123456")))
    verdict = answer["verdict"]
    expect(
        "a length of 59.123456: the length",
        (verdict["length"], verdict["lengthExact"]),
        (
            "The length is 59.12, from the nose tip to the end of the body.",
            "The length is 59.123456, from the nose tip to the end of the body.",
        ),
    )
    caption = answer["drawing"]["caption"]
    exact = answer["drawing"]["captionExact"]
    expect("a length of 59.123456: the caption's lines", len(exact), len(caption))
    expect("a length of 59.123456: the caption's length", caption[2].endswith(", 59.12."), True)
    expect("a length of 59.123456: its exact length", exact[2].endswith(", 59.123456."), True)
    answer, _ = answer_of(program, "the worked example", request("fields", example()))
    expect(
        "the worked example: the caption's exact centre of pressure",
        answer["drawing"]["captionExact"][2:4],
        [
            "The margin, 3.09 calibers, is 20.956926938942765 % of the length from the nose tip to the end of the "
            "body, 59.",
            "Quartered circle: the centre of gravity, CG = 35. Circle with a dot: the centre of pressure, XCP = "
            "47.36458689397623. Ticks: the nose's own centre of pressure XN and the fins' XF.",
        ],
    )
    # XCP - D = 47.36458689397623 - 4 = 43.36458689397623, said rounded
    # down where the advice gives it.
    answer, _ = answer_of(program, "CG = 60", request("fields", example(CG="60")))
    line = answer["advice"][-1]
    expect(
        "CG = 60: the advice's target, rounded and exact",
        ("forward to 43.36 (XCP - D)" in line["text"], "forward to 43.36458689397623 (XCP - D)" in line["exact"]),
        (True, True),
    )
    expect(
        "CG = 60: the rest of the line is the same",
        line["exact"].replace("43.36458689397623", "43.36"),
        line["text"],
    )
    answer, _ = answer_of(program, "CG = 60 in Portuguese", request("fields", example(CG="60")), language="pt_BR")
    expect(
        "CG = 60 in Portuguese: the exact target keeps the decimal comma",
        "até 43,36458689397623 (XCP - D)" in answer["advice"][-1]["exact"],
        True,
    )


def check_shortest_digits(program):
    """A field's value is the double it reads as, in the shortest digits
    that read back as it: 0.30000000000000004 is not 0.3."""
    digits = "0.30000000000000004"
    answer, saved = answer_of(program, "seventeen digits", request("fields", example(B=digits)))
    expect("seventeen digits: the field", answer["fields"][4], field("B", digits))
    expect("seventeen digits: the data file", saved, EXAMPLE_FILE.replace(b"8 4 6", b"8 " + digits.encode() + b" 6"))
    comma = digits.replace(".", ",")
    answer, _ = answer_of(program, "seventeen digits after a decimal comma", request("fields", example(B=comma)))
    expect(
        "seventeen digits after a decimal comma: the field",
        answer["fields"][4],
        field("B", comma, digits, digits, note="read as " + digits),
    )


def check_field_errors(program):
    status, out, err, saved = run(program, request("fields", example(S="12 5")))
    answer = json.loads(out)
    error = 'S must be one number: "12 5" holds two'
    expect("two values in S: the field", answer["fields"][5], field("S", "12 5", "", "", error=error))
    # A number half typed holds no value yet, and says so beside its error.
    for text, why, incomplete in [
        ("12,", 'S must be one number: "12," holds a comma, which in a data file separates values', True),
        ("1e", 'S must be a number, found "1e"', True),
        ("1e400", None, False),
    ]:
        status, out, err, saved = run(program, request("fields", example(S=text)))
        checked = json.loads(out)["fields"][5]
        expect(f"{text} in S: being typed", checked["incomplete"], incomplete)
        if why:
            expect(f"{text} in S: the error for later", checked["error"], why)
    # A link or a kept design takes a typed value that does not read, as
    # typed, with its error.
    status, out, err, saved = run(program, request("link", example(S="12\n5")))
    expect(
        "a link with a line end in S",
        json.loads(out),
        {"loaded": False, "message": 'This link was not loaded: S must be one number: "12\\n5" holds two.'},
    )
    for source in ("link", "kept"):
        status, out, err, saved = run(program, request(source, example(S="12 5")))
        taken = json.loads(out)
        expect(
            f"a {source} with two values in S",
            (taken["loaded"], taken["fields"][5]),
            (True, field("S", "12 5", "", "", error=error)),
        )
    expect(
        "two values in S: the rest",
        {
            key: answer[key]
            for key in (
                "valid",
                "file",
                "save",
                "drawingRefused",
                "results",
                "verdict",
                "drawing",
                "midChordLine",
                "advice",
                "diagnostic",
            )
        },
        {
            "valid": False,
            "file": "",
            "save": {"keeps": False, "note": "", "refused": f"dadoscp.txt was not saved: {error}."},
            "drawingRefused": f"There is no drawing to save: {error}.",
            "results": [],
            "verdict": {
                "class": "none",
                "reason": "none",
                "field": 5,
                "margin": "",
                "percent": "",
                "share": "",
                "length": "",
                "shareExact": "",
                "lengthExact": "",
                "text": f"No results: {error}.",
                "summary": f"No results: {error}.",
            },
            "drawing": {"svg": "", "caption": [], "captionExact": []},
            # The mid-chord line needs S.
            "midChordLine": "",
            "advice": [],
            "diagnostic": None,
        },
    )
    expect("two values in S: no data file", saved, None)
    expect("two values in S: no drawing", drawings[-1], None)


def check_links_and_kept_designs(program):
    pairs = [pair for pair in example() if pair[0] != "CG"]
    cases = [
        ("a link without CG", request("link", pairs), "This link was not loaded: it has no value for CG."),
        (
            "a kept design with T = 4",
            request("kept", example(T="4")),
            "The design kept from your last visit was not loaded: T must be 1 "
            "(conical), 2 (ogive) or 3 (parabolic), found 4.",
        ),
    ]
    for name, request_bytes, message in cases:
        status, out, err, saved = run(program, request_bytes)
        expect(name, (status, json.loads(out), saved), (0, {"loaded": False, "message": message}, None))


def check_opened_files(program):
    answer, saved = answer_of(program, "an opened file", request("open", [], "rocket.txt"), CONICAL)
    expect("an opened file: the message", answer["message"], "Opened rocket.txt.")
    expect(
        "an opened file: the fields",
        [f["given"] for f in answer["fields"]],
        "10 1 3 7 3 5.5 4 5.85 50 3.3 43 3.3".split(),
    )
    expect(
        "an opened file: Save",
        answer["save"],
        {
            "keeps": True,
            "refused": "",
            "note": "Save dadoscp.txt keeps the text of rocket.txt, its notes and "
            "line ends included, and writes only the values that "
            "changed.",
        },
    )
    expect("an opened file: its data file", saved, CONICAL)
    changed = [(f["name"], f["given"]) for f in answer["fields"]]
    changed[10] = ("CG", "44.5")
    answer, saved = answer_of(program, "an opened file, changed", request("fields", changed, "rocket.txt"), CONICAL)
    expect("an opened file, changed: its data file", saved, CONICAL.replace(b" 43 ", b" 44.5 "))
    status, out, err, saved = run(program, request("open", [], "rocket.txt"), EXAMPLE_FILE.replace(b"8 4", b"8cm 4"))
    expect(
        "a refused file",
        (status, json.loads(out), saved),
        (
            0,
            {
                "loaded": False,
                "message": "rocket.txt:3: A (fin root chord) must be a number, found "
                '"8cm"; the file takes plain numbers, all lengths in one unit that '
                "it does not name: write 8. The fields are as they were.",
            },
            None,
        ),
    )


def check_unit_and_width(program):
    """The unit follows each length of the caption and the length of the
    verdict's share; the drawing's text is at least 13 CSS pixels high at
    the width given (358: a phone's 390 less the page's margins)."""
    answer, saved = answer_of(program, "in cm, 358 pixels wide", request("fields", example(), "", "cm", "358"))
    caption = answer["drawing"]["caption"]
    expect(
        "in cm: the caption",
        (caption[0], caption[2], caption[3][:52]),
        (
            "The rocket of dadoscp.txt to scale, in cm: 3 fins, ogive nose cone.",
            "The margin, 3.09 calibers, is 21 % of the length from the nose tip " "to the end of the body, 59 cm.",
            "Quartered circle: the centre of gravity, CG = 35 cm.",
        ),
    )
    expect(
        "in cm: the length",
        answer["verdict"]["length"],
        "The length is 59 cm, from the nose tip to the end of the body.",
    )
    expect("in cm: the data file holds no unit", saved, EXAMPLE_FILE)
    svg = answer["drawing"]["svg"]
    view_box = svg.split('viewBox="')[1].split('"')[0].split()
    sizes = [float(part.split('"')[0]) for part in svg.split('font-size="')[1:]]
    smallest = min(sizes) * 358 / float(view_box[2])
    expect("358 pixels wide: the smallest text", smallest >= 13 - 1e-9, True)
    for unit, width in (("c m", "358"), ("centimetre", "358"), ("cm", "3.5"), ("cm", ""), ("cm", "123456")):
        status, out, err, saved = run(program, request("fields", example(), "", unit, width))
        expect(f"unit {unit!r}, width {width!r}", (status, out, saved), (1, "", None))


def check_bad_request(program):
    """Bytes that are no list, and a list that does not name each part
    once and nothing else."""
    named = [("source", "fields"), ("opened", ""), ("unit", ""), ("width", "0"), ("pairs", example())]
    for name, request_bytes in (
        ("a request cut short", b"9:fields"),
        ("no pairs", parts(named[:-1])),
        ("the unit twice, no opened file", parts([named[0], named[2], named[2]] + named[3:])),
        ("a colour for the opened file", parts([named[0], ("colour", "")] + named[2:])),
        ("a value's name alone", parts(named[:-1] + [("pairs", example() + [("LL",)])])),
    ):
        status, out, err, saved = run(program, request_bytes)
        expect(name, (status, out, err, saved), (1, "", "cpstab-page: cannot read request: unknown error\n", None))


def explore_of(program, name, pairs, field, margin="1.5", width="358", kept=None, language=None):
    status, out, err, _ = run(
        program, request("fields", pairs), explore=explore_request(field, margin, width, kept), language=language
    )
    expect(f"{name}: exit status", (status, err), (0, ""))
    return json.loads(out).get("explore", {}) if status == 0 else {}


def sweep_stretches(sweep, values, field, low, high, count):
    """cpstab-sweep's words on the stretches of the range, for the design."""
    with tempfile.TemporaryDirectory(prefix="cpstab-sweep-") as directory:
        directory = pathlib.Path(directory)
        (directory / "dadoscp.txt").write_text(reference.data_file(values), encoding="utf-8")
        done = subprocess.run(
            shlex.split(sweep) + [field, low, high, count],
            cwd=directory,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=120,
        )
        return [line.removeprefix("cpstab-sweep: ") for line in done.stderr.decode("utf-8").splitlines()]


def native_margin(cpstab, values):
    """SM as cpstab leaves it in resposta1.txt for the design, every digit
    of the double, or None for no results."""
    with tempfile.TemporaryDirectory(prefix="cpstab-") as directory:
        directory = pathlib.Path(directory)
        (directory / "dadoscp.txt").write_text(reference.data_file(values), encoding="utf-8")
        done = subprocess.run([cpstab], cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        margin = directory / "resposta1.txt"
        if done.returncode != 0 or not margin.exists():
            return None
        return float(margin.read_text(encoding="utf-8"))


EXAMPLE_VALUES = (10, 2, 3, 8.0, 4.0, 6.0, 5.0, 7.0, 50.0, 4.0, 35.0, 4.0)


def with_field(values, name, value):
    changed = list(values)
    changed[NAMES.index(name)] = value
    return tuple(changed)


NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:e[-+]?\d+)?")


def check_exact_crossings(name, explore):
    """Each crossing said for a person has its words with every digit beside
    it: the same words, each number of them within a rounding to 4
    significant digits of the exact one, and no more digits."""
    shown, exact = explore["crossings"], explore.get("crossingsExact", [])
    expect(f"{name}: a crossing with every digit for each", len(exact), len(shown))
    for line, full in zip(shown, exact):
        expect(f"{name}: the words of {line!r}", NUMBER.split(line), NUMBER.split(full))
        for rounded, every in zip(NUMBER.findall(line), NUMBER.findall(full)):
            near = abs(float(rounded) - float(every)) <= abs(float(every)) * 1e-3
            expect(f"{name}: {rounded} for {every}", near and len(rounded) <= len(every), True)


def check_explore_crossings(program, sweep):
    """The crossings are cpstab-sweep's words for the same range, for every
    field that Explore offers; the range holds the design's value and every
    crossing of 0, 1, 2 and 4 that the worked example has for CG, S and D;
    the grid is even in decimal."""
    for field in EXPLORED:
        name = f"explore {field}"
        explore = explore_of(program, name, example(), field)
        span = explore.get("range", {})
        if not span.get("count"):
            failures.append(f"{name}: no range in {explore!r}")
            continue
        words = sweep_stretches(sweep, EXAMPLE_VALUES, field, span["from"], span["to"], span["count"])
        expect(f"{name}: the crossings are cpstab-sweep's", explore["crossings"], words)
        check_exact_crossings(name, explore)
        values = [decimal.Decimal(v) for v in explore["values"]]
        steps = {b - a for a, b in zip(values, values[1:])}
        expect(
            f"{name}: the grid",
            (
                len(values) == int(span["count"]),
                str(values[0]) == span["from"],
                str(values[-1]) == span["to"],
                len(steps),
            ),
            (True, True, True, 1),
        )
        own = decimal.Decimal(EXAMPLE[NAMES.index(field)])
        expect(f"{name}: the range holds the value", values[0] <= own <= values[-1], True)
        below = [v for v in values if v < own]
        above = [v for v in values if v > own]
        keys = explore["keys"]
        expect(
            f"{name}: the keys",
            keys,
            {
                "down": str(below[-1]) if below else "",
                "up": str(above[0]) if above else "",
                "pageDown": str(below[max(0, len(below) - 10)]) if below else "",
                "pageUp": str(above[min(len(above) - 1, 9)]) if above else "",
                "home": str(values[0]) if below else "",
                "end": str(values[-1]) if above else "",
            },
        )
    # CG's crossings are XCP - k D for k = 0, 1, 2, 4: all inside.
    explore = explore_of(program, "explore CG", example(), "CG")
    xcp = reference.stability_of(EXAMPLE_VALUES)[4]
    ends = [line for line in explore["crossingsExact"]]
    for k in (0, 1, 2, 4):
        crossing = reference.shortest(xcp - k * 4.0)
        expect(f"explore CG: the crossing of SM {k} is shown", any(crossing in line for line in ends), True)


def reference_runs(values, name, low, high):
    """The bands over low to high as the reference computes them on a fine
    grid, L following the fin: each run of one band with the grid's last
    value before it ends and its first after, which bracket the crossing of
    0, 1, 2 or 4 calibers (or of a verdict) between them."""
    if name in reference.WHOLE:
        grid = list(range(int(low), int(high) + 1))
    else:
        steps = 20000
        grid = [low + (high - low) * i / steps for i in range(steps)] + [high]
    runs = []
    for value in grid:
        band = reference.band(reference.with_values(values, [name], [value], True))
        if runs and runs[-1][0] == band:
            runs[-1][2] = value
        else:
            runs.append([band, value, value])
    return runs


def explore_runs(name, lines):
    """Explore's stretches as bands and their last values, those without a
    verdict for different reasons as one; the lines on what follows the
    field are passed over."""
    runs = []
    for line in lines:
        match = reference.STRETCH.match("cpstab-sweep: " + line)
        if not match or match.group(1) != name:
            continue
        bands = [b for phrase, b in reference.BAND_WORDS if phrase in match.group(7)]
        if len(bands) != 1:
            return None
        last = reference.parse_value(name, match.group(6) or match.group(5))
        if runs and runs[-1][0] == bands[0]:
            runs[-1][1] = last
        else:
            runs.append([bands[0], last])
    return runs


def check_explore_against_the_reference(program):
    """Explore's crossings with every digit, each field over the range it shows first, lie
    where the reference's bands change on a fine grid of that range, with
    the same bands in the same order: a check that shares no code with the
    sweep's search."""
    for name in EXPLORED:
        where = f"explore {name} against the reference"
        explore = explore_of(program, where, example(), name)
        span = explore.get("range", {})
        if not span.get("count"):
            failures.append(f"{where}: no range in {explore!r}")
            continue
        low = reference.parse_value(name, span["from"])
        high = reference.parse_value(name, span["to"])
        expected = reference_runs(EXAMPLE_VALUES, name, low, high)
        given = explore_runs(name, explore["crossingsExact"])
        if given is None:
            failures.append(f"{where}: stretches not understood: {explore['crossings']!r}")
            continue
        # The reference's designs take the fin's line as L, as Explore's do.
        follows = any(line.startswith("L follows the fin") for line in explore["crossings"])
        expect(f"{where}: L follows", follows, name in ("S", "A", "B", "M"))
        expect(f"{where}: the bands in turn", [run[0] for run in given], [run[0] for run in expected])
        for (band, last), (_, _, before), following in zip(given, expected, expected[1:]):
            expect(
                f"{where}: the end of {band} at {last!r} between {before!r} and {following[1]!r}",
                before <= last <= following[1],
                True,
            )


def with_following(values, name, value, follow=None):
    """The design with the field's value and what follows it: as the row
    gives it, each within a hundredth of the fin's line (or D), else the
    fin's line (or D) as the reference computes it."""
    design = list(reference.with_values(values, [name], [value], True))
    kept = reference.followers(values, [name], True)
    if follow is None:
        return tuple(design)
    given = {f["name"]: float(f["value"]) for f in follow}
    expect(f"{name} = {value!r}: what follows", sorted(given), sorted(kept))
    for other in kept:
        computed = design[NAMES.index(other)]
        near = abs(given.get(other, math.nan) - computed) <= computed / 100
        expect(f"{name} = {value!r}: its {other} {given.get(other)!r} near {computed!r}", near, True)
        design[NAMES.index(other)] = given.get(other, computed)
    return tuple(design)


def shorter_on_the_safe_side(text, toward):
    """The decimal of one significant digit fewer than the text's, on the
    side toward the value given, or None for a text of one digit."""
    number = decimal.Decimal(text)
    digits = len(number.normalize().as_tuple().digits)
    if digits <= 1:
        return None
    exponent = number.normalize().adjusted() - (digits - 2)
    quantum = decimal.Decimal(1).scaleb(exponent)
    rounding = decimal.ROUND_CEILING if toward > number else decimal.ROUND_FLOOR
    return float(number.quantize(quantum, rounding=rounding))


def reference_margin(design):
    return reference.stability_of(design)[5]


def check_explore_table(program, cpstab):
    """Each exact value found, with its fin's L, gives at least the margin
    asked for, by cpstab's own results, and the value beyond it less; the
    value offered, typed with the L (or DMAX) that the row gives, gives the
    margin within a hundredth of a caliber above it, and one digit fewer on
    the same side would not; CG's is XCP - 1.5 D to the bit."""
    for margin in ("1.5", "2", "0.25"):
        explore = explore_of(program, f"table for {margin}", example(), "S", margin)
        rows = explore.get("table", [])
        expect(f"table for {margin}: its fields", [row["name"] for row in rows], [n for n in NAMES if n != "DMAX"])
        for row in rows:
            name = row["name"]
            where = f"table for {margin}, {name}"
            if not row["found"]:
                beyond = re.match(rf"^{name} would have to be (\S+), .*: no rocket like this one gets", row["text"])
                if beyond:
                    # Said, not offered: beyond what a person builds.
                    low, high = reference.build_bounds(EXAMPLE_VALUES, name)
                    said = reference.parse_value(name, beyond.group(1))
                    expect(f"{where}: {said!r} beyond {low!r} to {high!r}", low <= said <= high, False)
                    continue
                expect(where, row["text"], f"No value of {name} alone gives a margin of {margin} " "calibers")
                continue
            value = reference.parse_value(name, row["value"])
            own = EXAMPLE_VALUES[NAMES.index(name)]
            sm = native_margin(cpstab, with_following(EXAMPLE_VALUES, name, value))
            expect(f"{where}: {value!r} gives at least the margin", sm is not None and sm >= float(margin), True)
            offered = reference.parse_value(name, row["offered"])
            typed = native_margin(cpstab, with_following(EXAMPLE_VALUES, name, offered, row["follow"]))
            low, high = reference.build_bounds(EXAMPLE_VALUES, name)
            expect(f"{where}: {offered!r} within {low!r} to {high!r}", low <= offered <= high, True)
            # A whole number steps the margin by what it steps.
            top = math.inf if name in ("N", "T") else float(margin) + 0.01
            expect(
                f"{where}: {offered!r} as typed gives {typed!r}, within a hundredth above",
                typed is not None and float(margin) <= typed <= top,
                True,
            )
            said = float(row["margin"])
            expect(
                f"{where}: the margin said, {said!r}, is the one typed",
                typed is not None and abs(said - typed) <= 1e-12 * abs(typed),
                True,
            )
            shorter = None if name in ("N", "T") or offered == own else shorter_on_the_safe_side(row["offered"], own)
            if shorter is not None:
                other = reference_margin(with_following(EXAMPLE_VALUES, name, shorter))
                expect(
                    f"{where}: {shorter!r}, a digit shorter, leaves the window",
                    float(margin) <= other <= float(margin) + 0.01,
                    False,
                )
            if value != own:
                away = 1 if value > own else -1
                next_value = reference.neighbour(name, value, away)
                beyond = native_margin(cpstab, with_following(EXAMPLE_VALUES, name, next_value))
                expect(f"{where}: beyond {value!r} the margin is less", beyond is None or beyond < float(margin), True)
    explore = explore_of(program, "table for 1.5", example(), "S")
    xcp = reference.stability_of(EXAMPLE_VALUES)[4]
    cg = [row for row in explore["table"] if row["name"] == "CG"][0]
    expect("table for 1.5: CG to the bit", cg["value"], reference.shortest(xcp - 1.5 * 4.0))


def check_explore_use(program):
    """The range kept while a person works on the plot, a new one once the
    value leaves it; the plot readable at the width it is shown at; the
    margin's errors; the words in Portuguese; a design without results;
    bad requests."""
    first = explore_of(program, "S at 6", example(), "S")
    kept = (first["range"]["from"], first["range"]["to"], first["range"]["count"])
    moved = explore_of(program, "S at 5.9, the range kept", example(S="5.9"), "S", kept=kept)
    expect("S at 5.9: the range kept", (moved["range"], moved["value"]), (first["range"], "5.9"))
    # Any grid of even decimal steps is kept as given, but no other.
    given = explore_of(program, "S at 6, from 3 to 9 kept", example(), "S", kept=("3", "9", "61"))
    expect(
        "S at 6, from 3 to 9 kept",
        (given["range"], given["values"][:3]),
        ({"from": "3", "to": "9", "count": "61"}, ["3", "3.1", "3.2"]),
    )
    # A range typed, its ends in either order, is the plot's, the value
    # outside it or not.
    typed = explore_of(program, "S at 6, typed 30 to 20", example(), "S", kept=("30", "20", ""))
    expect(
        "S at 6, typed 30 to 20",
        (typed["range"]["from"], typed["range"]["to"], typed["value"]),
        ("20", "30", "6"),
    )
    uneven = explore_of(program, "S at 6, from 3 to 9 in 60", example(), "S", kept=("3", "9", "60"))
    expect("S at 6, from 3 to 9 in 60: a range chosen anew", uneven["range"], first["range"])
    away = explore_of(program, "S at 40, outside the range kept", example(S="40"), "S", kept=kept)
    expect("S at 40: a range around it", float(away["range"]["from"]) <= 40 <= float(away["range"]["to"]), True)
    for width in ("358", "600"):
        explore = explore_of(program, f"S at {width} px", example(), "S", width=width)
        plot = explore["plot"]
        root = ElementTree.fromstring(plot["svg"].split("?>", 1)[1])
        view_width = float(root.get("viewBox").split()[2])
        sizes = [float(e.get("font-size")) for e in root.iter() if e.get("font-size")]
        expect(
            f"S at {width} px: the layout",
            (
                view_width,
                plot["width"],
                float(plot["left"]) > 0,
                float(plot["right"]) < view_width,
                min(sizes) * float(width) / view_width >= 12,
                any(e.tag.endswith("polyline") for e in root.iter()),
                len(plot["notes"]) >= 3,
            ),
            (float(width), width, True, True, True, True, True),
        )
    for margin, error in (
        ("1,5", ""),
        ("abc", "The margin asked for must be one number of calibers, " 'found "abc"'),
        ("inf", "The margin asked for must be one number of calibers, " 'found "inf"'),
    ):
        explore = explore_of(program, f"margin {margin!r}", example(), "CG", margin)
        expect(f"margin {margin!r}", (explore["marginError"], len(explore["table"])), (error, 0 if error else 11))
    english = explore_of(program, "S in English", example(), "S")
    portuguese = explore_of(program, "S in Portuguese", example(), "S", language="pt_BR")
    expect(
        "S in Portuguese: the same range, other words",
        (
            portuguese["range"],
            len(portuguese["crossings"]),
            portuguese["crossings"][0] != english["crossings"][0],
            # The first stretch's end, with a decimal comma.
            english["crossings"][1].split()[5].replace(".", ",") in portuguese["crossings"][1],
            portuguese["label"],
            english["marginShown"],
            portuguese["marginShown"],
        ),
        (english["range"], len(english["crossings"]), True, True, "S (semienvergadura da aleta)", "1.5", "1,5"),
    )
    none = explore_of(program, "S with no results", example(S="12 5"), "S")
    expect(
        "S with no results", (none["plot"]["svg"], none["values"], none["crossings"], none["table"]), ("", [], [], [])
    )
    for name, explore in (
        ("DMAX", explore_request("DMAX", "1.5", "358")),
        ("L", explore_request("L", "1.5", "358")),
        ("a width of letters", explore_request("S", "1.5", "x")),
        ("one end", explore_request("S", "1.5", "358", ("2", "", ""))),
        ("a count of letters", explore_request("S", "1.5", "358", ("2", "3", "x"))),
        ("a typed end of letters", explore_request("S", "1.5", "358", ("2", "x", ""))),
        ("no range", parts({"field": "S", "margin": "1.5", "width": "358"})),
        ("the margin twice, no range", parts([("field", "S"), ("margin", "1.5"), ("margin", "2"), ("width", "358")])),
        (
            "a range without its count",
            parts({"field": "S", "margin": "1.5", "width": "358", "range": {"from": "3", "to": "9"}}),
        ),
        ("a part of no name", explore_request("S", "1.5", "358") + b"0:0:"),
    ):
        status, out, err, _ = run(program, request("fields", example()), explore=explore)
        expect(f"explore, {name}", (status, out, err), (1, "", "cpstab-page: cannot read explore: unknown error\n"))


def main():
    program = sys.argv[1]
    for check in (
        check_worked_example,
        check_verdicts,
        check_shortest_digits,
        check_exact_texts,
        check_field_errors,
        check_links_and_kept_designs,
        check_opened_files,
        check_unit_and_width,
        check_bad_request,
        check_explore_use,
        check_explore_against_the_reference,
    ):
        check(program)
    if len(sys.argv) > 3:
        check_explore_crossings(program, sys.argv[2])
        check_explore_table(program, sys.argv[3])
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
