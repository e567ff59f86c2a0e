#!/usr/bin/env python3
"""Every link to a file in the README, HACKING.md and docs/page.md resolves
in the source tree, and every link in the README that an installation
holds resolves beside it: a reader who follows one finds the file.

With --install BUILD, installs that build with cmake into a fresh temporary
prefix and checks the README found below its share/doc/cpstab. With
--document FILE --root DIR, checks that one document, whose links must stay
within DIR, as the package checks do for a package's README.

usage: check_links.py --source DIR [--install BUILD --cmake CMAKE]
       check_links.py --document FILE --root DIR
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

# [text](target) and ![alt](target); the target ends at a blank or ")".
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
# A target with a scheme, or one within the same document, is no file.
NOT_A_FILE = re.compile(r"^(?:[a-z][a-z0-9+.-]*:|#)", re.IGNORECASE)


def file_targets(text):
    """The file links of a Markdown text outside its code blocks, with the
    line each stands on."""
    in_code = False
    for number, line in enumerate(text.splitlines(), start=1):
        if line.lstrip().startswith("```"):
            in_code = not in_code
            continue
        if in_code:
            continue
        for match in LINK.finditer(line):
            target = match.group(1)
            if not NOT_A_FILE.match(target):
                yield number, target.split("#", 1)[0]


def broken_links(document, root):
    """The links of `document` that name no file or folder below `root`."""
    base = document.parent
    for number, target in file_targets(document.read_text(encoding="utf-8")):
        resolved = (base / target).resolve()
        inside = resolved == root or root in resolved.parents
        if not inside or not resolved.exists():
            yield f"{document}:{number}: {target} does not resolve"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path)
    parser.add_argument("--document", type=pathlib.Path)
    parser.add_argument("--root", type=pathlib.Path)
    parser.add_argument("--install", type=pathlib.Path)
    parser.add_argument("--cmake", default="cmake")
    args = parser.parse_args()
    problems = []
    if args.document:
        problems += broken_links(args.document.resolve(), args.root.resolve())
    if args.source:
        source = args.source.resolve()
        for name in ("README.md", "HACKING.md", "docs/page.md", "docs/result-files.md", "docs/validation.md"):
            problems += broken_links(source / name, source)
    if args.install:
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(
                [args.cmake, "--install", str(args.install), "--prefix", prefix],
                check=True,
                stdout=subprocess.DEVNULL,
            )
            root = pathlib.Path(prefix).resolve()
            readme = root / "share" / "doc" / "cpstab" / "README.md"
            if not readme.exists():
                problems.append(f"the installation holds no {readme}")
            else:
                problems += broken_links(readme, root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
