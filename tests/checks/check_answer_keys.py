#!/usr/bin/env python3
"""The page's scripts and the page program agree on the answer's keys
(src/edge/page/answer.h): every key that web/src/*.js reads of an answer is
one that cpstab-page writes, and every key it writes is read by the page,
but for those written as data for the tests alone.

The answers are the program's own, for a design with results and one
without, each with Explore, and for a design refused. In the scripts, an
answer is reached through the names of ROOTS, and each chain of keys read
after one is followed through the answer: a key of an object must be
written, an index of a list goes to its items, and whatever follows a text
or a list's own property (as .length or .map) is no key.

usage: check_answer_keys.py SOURCE_DIR "RUNNER... CPSTAB-PAGE"
"""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from page_program import example, explore_request, request, run  # noqa: E402

# The names through which each script reaches an answer, and where in the
# answer each stands: a path of keys, "[]" for a list's items. The item of
# a list that a callback gets (answer.fields.forEach((field) => ...)) is
# found in the script itself.
ROOTS = {
    "main.js": {"answer": (), "reply.answer": (), "state.answer": ()},
    "sharing.js": {"state.answer": ()},
    "state.js": {"state.answer": (), "answer": ()},
    "view.js": {"answer": (), "verdict": ("verdict",)},
    "explore.js": {"answer": ("explore",), "state.answer": ("explore",)},
    "explore_view.js": {"answer": ("explore",), "rows": ("explore", "table")},
}

# Keys written for the tests to read, which the page does not show.
FOR_TESTS = {
    ("fields", "[]", "name"),
    ("results", "[]", "value"),
    ("verdict", "reason"),
    ("verdict", "margin"),
    ("verdict", "percent"),
    ("save", "keeps"),
    # The exact value of a row of Explore's table, beside the one offered.
    ("explore", "table", "[]", "value"),
}

NAME = r"[A-Za-z_$][\w$]*"
CHAIN = re.compile(rf"(?:\??\.{NAME}|\[[^\[\]]*\])*")


def merged(a, b):
    """One shape of two answers: the keys of both, null giving way."""
    if a is None:
        return b
    if isinstance(a, dict) and isinstance(b, dict):
        return {k: merged(a.get(k), b.get(k)) for k in {**a, **b}}
    if isinstance(a, list) and isinstance(b, list):
        items = [x for x in a + b if x is not None]
        shape = None
        for item in items:
            shape = merged(shape, item)
        return [] if shape is None else [shape]
    return a


def written_keys(shape, path=()):
    if isinstance(shape, dict):
        for key, value in shape.items():
            yield path + (key,)
            yield from written_keys(value, path + (key,))
    elif isinstance(shape, list) and shape:
        yield from written_keys(shape[0], path + ("[]",))


def answers(program):
    # With results and advice, and without results.
    design_cases = [example(CG="60"), example(S="12 5")]
    for pairs in design_cases:
        status, out, err, _ = run(program, request("fields", pairs), explore=explore_request("S", "1.5", "358"))
        yield status, out, err
    yield run(program, request("kept", example(T="4")))[:3]


def follow(shape, path, chain, where, reads, failures):
    """Follows a chain of keys read from the place path of the answer: the
    list and its place where the chain goes on with a list's own property,
    else None."""
    for segment in re.finditer(rf"\??\.({NAME})|\[([^\[\]]*)\]", chain):
        key, index = segment.groups()
        if isinstance(shape, dict):
            if key or re.fullmatch(r"\"\w+\"", index):
                key = key or index.strip('"')
                if key not in shape:
                    failures.append(
                        f"{where} reads {'.'.join(path + (key,))}, " "which the page program does not write"
                    )
                    return None
                path, shape = path + (key,), shape[key]
                reads.add(path)
            else:
                # Any key of the object, picked at run time.
                reads.update(path + (k,) for k in shape)
                return None
        elif isinstance(shape, list) and shape:
            if key:
                return shape, path, segment.start()
            path, shape = path + ("[]",), shape[0]
        else:
            return None
    return None


CALLBACK = re.compile(rf"\.(?:forEach|map|find|findIndex|filter|some|every)" rf"\(\s*\(?\s*({NAME})")


def extent(script, opening):
    """Where the parenthesis at opening closes."""
    depth = 0
    for i in range(opening, len(script)):
        depth += {"(": 1, ")": -1}.get(script[i], 0)
        if depth == 0:
            return i
    return len(script)


def scan(script, span, roots, name, reads, failures):
    """Follows every chain read from the roots within the span of the
    script, and from each item that a callback gets of a list."""
    for root, (at, path) in roots.items():
        pattern = rf"(?<![\w$.]){re.escape(root)}(?![\w$])({CHAIN.pattern})"
        found = list(re.finditer(pattern, script[span[0] : span[1]]))
        for match in found:
            start = span[0] + match.start(1)
            line = script.count("\n", 0, start) + 1
            stop = follow(at, path, match.group(1), f"{name}:{line}", reads, failures)
            if stop is None:
                continue
            items, place, offset = stop
            call = CALLBACK.match(script, start + offset)
            if call:
                opening = script.index("(", call.start())
                scan(
                    script,
                    (call.end(), extent(script, opening)),
                    {call.group(1): (items[0], place + ("[]",))},
                    name,
                    reads,
                    failures,
                )
        if root in roots and not found and span == (0, len(script)):
            failures.append(f"{name} holds no {root}: ROOTS is out of date")


def main():
    source, program = pathlib.Path(sys.argv[1]), sys.argv[2]
    failures = []
    shape = None
    for status, out, err in answers(program):
        if status != 0:
            failures.append(f"cpstab-page failed: {err}")
            continue
        shape = merged(shape, json.loads(out))
    if shape is None:
        print("\n".join(failures))
        print("1 failures")
        return 1
    reads = set()
    for name, names in ROOTS.items():
        script = (source / "web" / "src" / name).read_text(encoding="utf-8")
        roots = {}
        for root, path in names.items():
            at = shape
            for key in path:
                at = (at[0] if at else None) if key == "[]" else at.get(key)
            if at is None:
                failures.append(f"no answer holds {'.'.join(path)}")
            else:
                roots[root] = (at, path)
        scan(script, (0, len(script)), roots, name, reads, failures)
    for key in sorted(set(written_keys(shape)) - reads - FOR_TESTS):
        if not any(read[: len(key)] == key for read in reads):
            failures.append(f"the page program writes {'.'.join(key)}, which " "the page does not read")
    for key in sorted(FOR_TESTS & reads):
        failures.append(f"{'.'.join(key)} is read by the page: not only " "for the tests")
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
