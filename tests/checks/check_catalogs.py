#!/usr/bin/env python3
"""Checks of the translation catalogs in po/, one a command:

  msgfmt       every catalog passes msgfmt --check, and its statistics name
               no fuzzy or untranslated message
  template     po/cpstab.pot is what xgettext makes of the sources now,
               but for its date
  complete     every catalog translates every message of the template,
               none fuzzy, and holds no message that the template lacks
  placeholders every translation has the placeholders of its template, no
               more and no fewer, and braces only in placeholders
  programs     the programs given hold no translated text: the console
               programs speak English and link no catalog
  holds        the programs given hold every translation, as the one that
               links the catalogs does

usage: check_catalogs.py --source DIR COMMAND [PROGRAM...]
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

PLACEHOLDER = re.compile(r"\{[A-Za-z_]+\}")


def catalogs(source):
    return sorted((source / "po").glob("*.po"))


def po_strings(text, places=False):
    """The active messages of a PO file's text, as (msgid, msgstr, flags),
    and with places the files that use each after them: its own small
    reading, apart from the build's generator."""
    messages = []
    for block in re.split(r"\n\s*\n", text):
        lines = [line for line in block.splitlines() if line.strip() and not line.startswith("#~")]
        if not lines:
            continue
        flags = set()
        files = set()
        fields = {}
        key = None
        for line in lines:
            if line.startswith("#,"):
                flags.update(flag.strip() for flag in line[2:].split(","))
            elif line.startswith("#:"):
                files.update(line[2:].split())
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                fields[key] += line
            else:
                key, _, rest = line.partition(" ")
                fields[key] = rest
        if "msgid" not in fields:
            continue

        def value(name):
            parts = re.findall(r'"((?:[^"\\]|\\.)*)"', fields.get(name, ""))
            return "".join(parts).encode().decode("unicode_escape").encode("latin-1").decode("utf-8")

        # A message with plural forms has a msgstr[i] for each; its
        # translation is their texts, none empty, joined by a NUL.
        forms = sorted((k for k in fields if k.startswith("msgstr[")), key=lambda k: int(k[7:-1]))
        msgstr = value("msgstr")
        if forms:
            texts = [value(k) for k in forms]
            msgstr = "\0".join(texts) if all(texts) else ""
        message = (value("msgid"), msgstr, flags)
        messages.append(message + (files,) if places else message)
    return messages


def without_date(text):
    return re.sub(r'"POT-Creation-Date: [^"]*"', "", text)


def check_msgfmt(source):
    failures = []
    for po in catalogs(source):
        done = subprocess.run(
            ["msgfmt", "--check", "--statistics", "-o", "/dev/null", str(po)], capture_output=True, text=True
        )
        said = (done.stdout + done.stderr).strip()
        print(f"{po.name}: {said}")
        if done.returncode != 0 or "fuzzy" in said or "untranslated" in said:
            failures.append(f"{po.name}: {said}")
    return failures


def check_template(source):
    with tempfile.TemporaryDirectory() as scratch:
        fresh = pathlib.Path(scratch) / "cpstab.pot"
        subprocess.run([sys.executable, str(source / "po" / "catalogs.py"), "template", str(fresh)], check=True)
        made = fresh.read_text(encoding="utf-8")
    kept = (source / "po" / "cpstab.pot").read_text(encoding="utf-8")
    if without_date(made) == without_date(kept):
        return []
    return ["po/cpstab.pot is not what the sources give: run " "po/catalogs.py update and translate what it marks"]


def check_complete(source):
    template = po_strings((source / "po" / "cpstab.pot").read_text("utf-8"))
    wanted = {msgid for msgid, _, _ in template if msgid}
    failures = []
    for po in catalogs(source):
        messages = po_strings(po.read_text("utf-8"))
        have = {msgid for msgid, _, _ in messages if msgid}
        for msgid in sorted(wanted - have):
            failures.append(f"{po.name}: no translation of {msgid!r}")
        for msgid in sorted(have - wanted):
            failures.append(f"{po.name}: {msgid!r} is not in the template")
        for msgid, msgstr, flags in messages:
            if not msgid:
                continue
            if not msgstr:
                failures.append(f"{po.name}: {msgid!r} is not translated")
            if "fuzzy" in flags:
                failures.append(f"{po.name}: {msgid!r} is fuzzy")
    return failures


def check_placeholders(source):
    failures = []
    for po in catalogs(source):
        for msgid, msgstr, _ in po_strings(po.read_text("utf-8")):
            if not msgid or not msgstr:
                continue
            wanted = set(PLACEHOLDER.findall(msgid))
            for form in msgstr.split("\0"):
                given = set(PLACEHOLDER.findall(form))
                if wanted != given:
                    failures.append(
                        f"{po.name}: {msgid!r}: placeholders "
                        f"{sorted(given)} where the template has {sorted(wanted)}"
                    )
            for text in [msgid] + msgstr.split("\0"):
                if "{" in PLACEHOLDER.sub("", text) or "}" in PLACEHOLDER.sub("", text):
                    failures.append(f"{po.name}: a brace outside a " f"placeholder in {text!r}")
    return failures


def translations(source):
    """The translations of the programs' messages (those of src/; the page's
    scripts hold their own words) that differ from their English templates,
    as bytes; short ones could be in a program by chance."""
    found = []
    for po in catalogs(source):
        for msgid, msgstr, _, files in po_strings(po.read_text("utf-8"), places=True):
            if not any(f.startswith("src/") for f in files):
                continue
            for form in msgstr.split("\0") if msgid else []:
                if form != msgid and len(form.encode()) >= 12:
                    found.append(form.encode())
    return found


def check_programs(source, programs, holding):
    texts = translations(source)
    failures = []
    if not texts or not programs:
        failures.append("no translations or no programs to look at")
    for program in programs:
        data = pathlib.Path(program).read_bytes()
        held = [t for t in texts if t in data]
        missing = [t for t in texts if t not in data]
        print(f"{program}: {len(held)} of {len(texts)} translations")
        if holding and missing:
            failures.append(f"{program} lacks {missing[0].decode()!r}")
        if not holding and held:
            failures.append(f"{program} holds {held[0].decode()!r}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("command", choices=["msgfmt", "template", "complete", "placeholders", "programs", "holds"])
    parser.add_argument("programs", nargs="*")
    args = parser.parse_args()
    if not catalogs(args.source):
        print("no catalogs in po/")
        return 1
    if args.command in ("programs", "holds"):
        failures = check_programs(args.source, args.programs, args.command == "holds")
    else:
        failures = globals()["check_" + args.command](args.source)
    for failure in failures:
        print(failure)
    print(f"{args.command}: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
