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
braces nowhere else. A message whose words follow a number is marked
NP_("singular", "plural") and has plural forms: msgid_plural in the
template, msgstr[0], msgstr[1]... in a catalog, as many as the header's
Plural-Forms names, whose plural expression (C's, over the whole number n)
the generator writes into the C++ tables. A number with a decimal part
or a minus sign takes the form of the integer part of its magnitude where
the header's X-Plural-Decimals is "integer-part" (Portuguese: "1,5
calibre"), and otherwise the last form, that of many (English: "1.5
calibers", "-1 calibers"). There are no contexts. The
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
        "--keyword=NP_:1,2",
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


# What a plural expression may hold: C's operators over n and numbers,
# nothing that could be code of another kind.
PLURAL_EXPRESSION = re.compile(r"^[n0-9\s()?:<>=!%&|+\-*/]+$")
DECIMALS_PLURAL = {"integer-part": "integer_part", "form-of-many": "form_of_many"}


def plural_forms(header, path):
    """The header's count of plural forms and plural expression, English's
    where it names none."""
    given = header_field(header, "Plural-Forms")
    if given is None:
        return 2, "n != 1"
    found = re.fullmatch(r"\s*nplurals\s*=\s*([0-9]+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*", given)
    if not found or not PLURAL_EXPRESSION.match(found.group(2)) or not 1 <= int(found.group(1)) <= 6:
        raise ValueError(f"{path}: Plural-Forms must be nplurals=1 to 6; plural=a C expression over n")
    return int(found.group(1)), found.group(2)


class Catalog:
    """A language's code, decimal separator, plural forms and translations:
    those that are done (not fuzzy, no form empty), with the places that
    use them."""

    def __init__(self, path):
        messages = entries(path)
        header = next(e for e in messages if e.fields["msgid"] == "").fields["msgstr"]
        self.code = header_field(header, "Language")
        self.separator = header_field(header, "X-Decimal-Separator") or "."
        if not self.code or len(self.separator.encode("utf-8")) != 1:
            raise ValueError(
                f"{path}: the header needs Language, and "
                "X-Decimal-Separator, where it is given, one "
                "ASCII character"
            )
        self.forms, self.rule = plural_forms(header, path)
        decimals = header_field(header, "X-Plural-Decimals") or "form-of-many"
        if decimals not in DECIMALS_PLURAL:
            raise ValueError(f"{path}: X-Plural-Decimals is integer-part or form-of-many")
        self.decimals = DECIMALS_PLURAL[decimals]
        self.messages = []
        self.plurals = []
        for e in messages:
            if e.fields["msgid"] == "":
                continue
            if "msgctxt" in e.fields:
                raise ValueError(f"{path}: {e.fields['msgid']!r}: the wording has no contexts")
            if "fuzzy" in e.flags:
                continue
            if "msgid_plural" in e.fields:
                forms = [e.fields.get(f"msgstr[{i}]", "") for i in range(self.forms)]
                if f"msgstr[{self.forms}]" in e.fields:
                    raise ValueError(f"{path}: {e.fields['msgid']!r} has more forms than {self.forms}")
                if all(forms):
                    self.plurals.append((e.fields["msgid"], forms, e.references))
            elif e.fields.get("msgstr"):
                self.messages.append((e.fields["msgid"], e.fields["msgstr"], e.references))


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


def used_by_programs(messages):
    return sorted(
        (m for m in messages if any(r.startswith("src/") for r in m[2])),
        key=lambda m: m[0].encode("utf-8"),
    )


def cpp_source(languages):
    tables = []
    choices = []
    for language in languages:
        identifier = cpp_identifier(language.code)
        used = used_by_programs(language.messages)
        plurals = used_by_programs(language.plurals)
        catalog = "nullptr, 0"
        if used:
            tables.append(f"constexpr Translation {identifier}[] = {{")
            for message, translation, _ in used:
                tables.append(f"    {{{cpp_string(message)},")
                tables.append(f"     {cpp_string(translation)}}},")
            tables += ["};", ""]
            catalog = f"{identifier}, sizeof {identifier} / sizeof *{identifier}"
        plural_catalog = "nullptr, 0"
        if plurals:
            tables.append(f"constexpr PluralTranslation {identifier}_plurals[] = {{")
            for message, forms, _ in plurals:
                tables.append(f"    {{{cpp_string(message)},")
                tables.append("     {" + ", ".join(cpp_string(f) for f in forms) + "}},")
            tables += ["};", ""]
            plural_catalog = f"{identifier}_plurals, sizeof {identifier}_plurals / sizeof *{identifier}_plurals"
        tables += [
            f"std::size_t {identifier}_plural_form(unsigned long n) {{",
            f"  return static_cast<std::size_t>({language.rule});",
            "}",
            "",
        ]
        choices += [
            f"  if (code == {cpp_string(language.code)}) {{",
            f"    static constexpr Language language{{{catalog}, {cpp_char(language.separator)},",
            f"                                       {plural_catalog}, {language.forms},",
            f"                                       {identifier}_plural_form,",
            f"                                       DecimalsPlural::{language.decimals}}};",
            "    return &language;",
            "  }",
        ]
    lines = (
        [
            "// The catalogs of po/, made by po/catalogs.py: do not edit.",
            '#include "wording/catalogs.h"',
            "",
            "#include <cstddef>",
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
    for language in languages:
        if any(r.startswith("web/") for _, _, refs in language.plurals for r in refs):
            raise ValueError(f"{language.code}: the page's scripts take their plural forms from the core")
        catalogs[language.code] = {
            "decimalSeparator": language.separator,
            "messages": {m: t for m, t, refs in sorted(language.messages) if any(r.startswith("web/") for r in refs)},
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
        languages = [Catalog(po) for po in args.po]
        write_if_changed(args.cpp, cpp_source(languages))
        write_if_changed(args.js, js_module(languages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
