#!/usr/bin/env python3
"""The translation catalogs of cpstab's messages.

Every sentence that the core words is an English template with named
placeholders ("{field} must be a number, found {found}"), marked N_("...")
in src/core. GNU gettext's xgettext collects them into po/cpstab.pot, the
template that translators start from; po/LANG.po holds one language's
translations, which msgfmt --check reads as any PO file.

  catalogs.py template OUT.pot
      the template as the sources give it now (xgettext)
  catalogs.py update
      rewrites po/cpstab.pot and merges it into every po/*.po (msgmerge),
      after a message is added or changed in the sources
  catalogs.py generate --cpp OUT.cpp --js OUT.js LANG.po...
      the tables that the build compiles: a C++ source with each language's
      messages that a program of src/ uses, and a JavaScript module with
      those that the page's own scripts (web/src) use

A message's placeholders are "{name}", the name of letters and underscores;
a translation has the same placeholders as its template, in any order, and
braces nowhere else. There are no contexts or plural forms: each form of a
sentence is a template of its own. The
decimal separator of a language is the PO header's X-Decimal-Separator
(a point where it has none).
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATE = ROOT / "po" / "cpstab.pot"
ADDRESS = "maintainers@users.noreply.c-seed-369c4a52.example"
# The sources that xgettext reads: the core's, and the page's scripts,
# whose own words (marked N_ too) the generator gives to the JavaScript
# module.
SOURCE_GLOBS = ("src/core/**/*.h", "src/core/**/*.cpp")
SCRIPT_GLOBS = ("web/src/*.js",)


def sources(globs=SOURCE_GLOBS):
    files = set()
    for pattern in globs:
        files.update(ROOT.glob(pattern))
    return sorted(str(f.relative_to(ROOT)) for f in files)


def version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(cpstab VERSION ([0-9.]+)", text).group(1)


def write_template(out):
    """xgettext over the sources, in a fixed order, file names without line
    numbers so that the template changes only with the messages: the
    core's first, then the page's scripts joined to them."""
    common = [
        "--keyword=",
        "--keyword=N_",
        "--from-code=UTF-8",
        "--add-comments=TRANSLATORS:",
        "--add-location=file",
        "--package-name=cpstab",
        "--package-version=" + version(),
        "--msgid-bugs-address=" + ADDRESS,
        "--copyright-holder=the cpstab authors",
        "--output=" + str(out),
    ]
    subprocess.run(["xgettext", "--language=C++"] + common + sources(), cwd=ROOT, check=True)
    subprocess.run(
        ["xgettext", "--language=JavaScript", "--join-existing"] + common + sources(SCRIPT_GLOBS), cwd=ROOT, check=True
    )
    text = out.read_text(encoding="utf-8")
    out.write_text(text.replace("# SOME DESCRIPTIVE TITLE.", "# The messages of cpstab.", 1), encoding="utf-8")


def without_date(text):
    return re.sub(r'"POT-Creation-Date: [^"]*"', "", text)


def update():
    """The template, where its messages changed, and the catalogs merged
    with it."""
    with tempfile.TemporaryDirectory() as scratch:
        fresh = pathlib.Path(scratch) / "cpstab.pot"
        write_template(fresh)
        text = fresh.read_text(encoding="utf-8")
    if not TEMPLATE.exists() or without_date(text) != without_date(TEMPLATE.read_text(encoding="utf-8")):
        TEMPLATE.write_text(text, encoding="utf-8")
    for po in sorted((ROOT / "po").glob("*.po")):
        subprocess.run(
            ["msgmerge", "--quiet", "--update", "--backup=none", "--add-location=file", str(po), str(TEMPLATE)],
            check=True,
        )


def unquote(text):
    """A PO string's text between its quotes, its C escapes undone."""
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            i += 1
            if text[i] not in escapes:
                raise ValueError("unknown escape \\" + text[i])
            out.append(escapes[text[i]])
        else:
            out.append(c)
        i += 1
    return "".join(out)


class Entry:
    def __init__(self):
        self.flags = set()
        self.references = []
        self.fields = {}


def entries(path):
    """The PO file's messages, obsolete ones left out."""
    found = []
    entry = Entry()
    key = None

    def finish():
        nonlocal entry, key
        if "msgid" in entry.fields:
            found.append(entry)
        entry = Entry()
        key = None

    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line:
            finish()
        elif line.startswith("#~"):
            continue
        elif line.startswith("#,"):
            if key is not None:
                finish()
            entry.flags.update(f.strip() for f in line[2:].split(","))
        elif line.startswith("#:"):
            if key is not None:
                finish()
            entry.references.extend(line[2:].split())
        elif line.startswith("#"):
            if key is not None:
                finish()
        elif line.startswith('"'):
            if key is None:
                raise ValueError(f"{path}:{number}: a string without a keyword")
            entry.fields[key] += unquote(line[1:-1])
        else:
            word, _, rest = line.partition(" ")
            if word in entry.fields or (word == "msgid" and key is not None):
                finish()
            if not rest.startswith('"') or not rest.endswith('"'):
                raise ValueError(f"{path}:{number}: {line}")
            key = word
            entry.fields[key] = unquote(rest[1:-1])
    finish()
    return found


def header_field(header, name):
    for line in header.splitlines():
        if line.startswith(name + ":"):
            return line[len(name) + 1 :].strip()
    return None


def language_of(path):
    """The language's code, decimal separator and translations: those that
    are done (not fuzzy, not empty), with the places that use them."""
    messages = entries(path)
    header = next(e for e in messages if e.fields["msgid"] == "")
    code = header_field(header.fields["msgstr"], "Language")
    separator = header_field(header.fields["msgstr"], "X-Decimal-Separator") or "."
    if not code or len(separator.encode("utf-8")) != 1:
        raise ValueError(
            f"{path}: the header needs Language, and " "X-Decimal-Separator, where it is given, one " "ASCII character"
        )
    done = []
    for e in messages:
        if e.fields["msgid"] == "":
            continue
        if "msgctxt" in e.fields or "msgid_plural" in e.fields:
            raise ValueError(
                f"{path}: {e.fields['msgid']!r}: the wording has "
                "no contexts or plural forms; give each form a "
                "template of its own"
            )
        if "fuzzy" in e.flags or not e.fields.get("msgstr"):
            continue
        done.append((e.fields["msgid"], e.fields["msgstr"], e.references))
    return code, separator, done


def cpp_string(text):
    """A C++ string literal of the text, its UTF-8 as it stands."""
    out = ['"']
    for c in text:
        if c in '"\\?':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def cpp_identifier(code):
    return "k" + re.sub(r"[^A-Za-z0-9]", "_", code)


def cpp_char(c):
    return "'" + ("\\" + c if c in "'\\" else c) + "'"


def cpp_source(languages):
    tables = []
    choices = []
    for code, separator, messages in languages:
        used = sorted(
            ((m, t) for m, t, refs in messages if any(r.startswith("src/") for r in refs)),
            key=lambda pair: pair[0].encode("utf-8"),
        )
        identifier = cpp_identifier(code)
        catalog = "nullptr, 0"
        if used:
            tables.append(f"constexpr Translation {identifier}[] = {{")
            for message, translation in used:
                tables.append(f"    {{{cpp_string(message)},")
                tables.append(f"     {cpp_string(translation)}}},")
            tables += ["};", ""]
            catalog = f"{identifier}, sizeof {identifier} / sizeof *{identifier}"
        choices += [
            f"  if (code == {cpp_string(code)}) {{",
            f"    static constexpr Language language{{{catalog},",
            f"                                       " f"{cpp_char(separator)}}};",
            "    return &language;",
            "  }",
        ]
    lines = (
        [
            "// The catalogs of po/, made by po/catalogs.py: do not edit.",
            '#include "wording/catalogs.h"',
            "",
            "namespace cpstab {",
            "",
        ]
        + (["namespace {", ""] + tables + ["}  // namespace", ""] if tables else [])
        + ["const Language* language_named(std::string_view code) {", '  if (code == "en") return &kEnglish;']
        + choices
        + ["  return nullptr;", "}", "", "}  // namespace cpstab"]
    )
    return "\n".join(lines) + "\n"


def js_module(languages):
    catalogs = {}
    for code, separator, messages in languages:
        catalogs[code] = {
            "decimalSeparator": separator,
            "messages": {m: t for m, t, refs in sorted(messages) if any(r.startswith("web/") for r in refs)},
        }
    return (
        "// The catalogs of po/ for the page's own words, made by "
        "po/catalogs.py: do not edit.\n"
        "export const CATALOGS = " + json.dumps(catalogs, ensure_ascii=False, indent=1, sort_keys=True) + ";\n"
    )


def write_if_changed(path, text):
    path = pathlib.Path(path)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    template = commands.add_parser("template")
    template.add_argument("out")
    commands.add_parser("update")
    generate = commands.add_parser("generate")
    generate.add_argument("--cpp", required=True)
    generate.add_argument("--js", required=True)
    generate.add_argument("po", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    if args.command == "template":
        write_template(pathlib.Path(args.out).resolve())
    elif args.command == "update":
        update()
    else:
        languages = [language_of(po) for po in args.po]
        write_if_changed(args.cpp, cpp_source(languages))
        write_if_changed(args.js, js_module(languages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
