#!/usr/bin/env python3
"""The page's own program, cpstab-page, words its answer in the language
that its first argument names, English without one, and refuses a language
it has no catalog for: the verdict, the field checks, the advice, the
diagnostics, the drawing and its caption in Portuguese with a decimal comma,
while the values, the results as data, the data file and the drawing's
numbers keep their points and bits in every language.

usage: check_page_language.py "RUNNER... CPSTAB-PAGE"
"""
import json
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

# The request's form and the worked example's fields, as the page program's
# check writes them.
from page_program import example, request


def run(program, arguments, request_bytes, opened=None):
    """Status, standard output and error, and the files left."""
    with tempfile.TemporaryDirectory(prefix="cpstab-page-") as directory:
        directory = pathlib.Path(directory)
        (directory / "request").write_bytes(request_bytes)
        if opened is not None:
            (directory / "opened").write_bytes(opened)
        done = subprocess.run(
            program + arguments, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=120
        )
        files = {p.name: p.read_bytes() for p in directory.iterdir() if p.name not in ("request", "opened")}
        return (done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8"), files)


failures = []


def expect(name, actual, expected):
    if actual != expected:
        failures.append(name)
        print(f"{name}:\n  got      {actual!r}\n  expected {expected!r}")


def answer(program, arguments, request_bytes, opened=None):
    status, out, err, files = run(program, arguments, request_bytes, opened)
    expect(f"{arguments} {request_bytes[:40]!r}: status", (status, err), (0, ""))
    return json.loads(out), files


def without_words(svg):
    """The drawing without the text of its title and text elements, and
    without its caption, whose lines are as many as its words take, and the
    height that they give the picture."""
    svg = re.sub(rb"(<(title|text)[^>]*>)[^<]*(</\2>)", rb"\1\3", svg)
    svg = re.sub(rb'<g id="caption">.*?</g>', b"", svg, flags=re.S)
    return re.sub(rb' (height|viewBox)="[^"]*"', b"", svg)


def check_same_design(program):
    english, english_files = answer(program, [], request("fields", example()))
    named, named_files = answer(program, ["en"], request("fields", example()))
    expect("en is the default", (named, named_files), (english, english_files))
    pt, pt_files = answer(program, ["pt_BR"], request("fields", example()))
    expect(
        "verdict in Portuguese", pt["verdict"]["text"], "Estável: a margem é de 3,09 calibres (21 % do comprimento)."
    )
    expect(
        "verdict in English", english["verdict"]["text"], "Stable: the margin is 3.09 calibers (21 % of the length)."
    )
    expect("summary in Portuguese", pt["verdict"]["summary"], "Estável: 3,09 calibres, 21 % do comprimento.")
    # The results and values as data are the same texts; as shown, with a
    # decimal comma.
    expect("results as data", [r["value"] for r in pt["results"]], [r["value"] for r in english["results"]])
    expect(
        "results shown", [r["shown"] for r in pt["results"]], [r["value"].replace(".", ",") for r in english["results"]]
    )
    expect("values as data", [f["value"] for f in pt["fields"]], [f["value"] for f in english["fields"]])
    expect(
        "margin as data",
        (pt["verdict"]["margin"], pt["verdict"]["percent"]),
        (english["verdict"]["margin"], english["verdict"]["percent"]),
    )
    expect("data file", pt_files["dadoscp.txt"], english_files["dadoscp.txt"])
    expect(
        "the drawing saved differs only in its words",
        without_words(pt_files["rocket.svg"]),
        without_words(english_files["rocket.svg"]),
    )
    expect("the drawing saved in Portuguese", b"SM = 3,09 calibres" in pt_files["rocket.svg"], True)
    expect("the drawing shown in Portuguese", "SM = 3,09 calibres" in pt["drawing"]["svg"], True)
    expect(
        "caption in Portuguese",
        pt["drawing"]["caption"][0],
        "O foguete de dadoscp.txt em escala, na sua própria unidade de " "comprimento: 3 aletas, coifa ogival.",
    )


def check_words(program):
    pt, _ = answer(program, ["pt_BR"], request("fields", example(CG="60"), unit="cm"))
    expect("unstable in Portuguese", pt["verdict"]["summary"], "Instável: -3,16 calibres, -21,4 % do comprimento.")
    expect("length in Portuguese", pt["verdict"]["length"], "O comprimento é 59 cm, da ponta da coifa ao fim do corpo.")
    for code, length in (("pt_BR", "O comprimento é 59 pol, da ponta"), ("en", "The length is 59 in, from the nose")):
        inches, _ = answer(program, [code], request("fields", example(), unit="in"))
        expect(f"the inch in {code}", inches["verdict"]["length"].startswith(length), True)
    expect(
        "advice in Portuguese",
        [line["text"] for line in pt["advice"]][1],
        "SM é -3,16: o centro de pressão fica à frente do centro de gravidade, e o foguete é estaticamente instável",
    )
    pt, _ = answer(program, ["pt_BR"], request("fields", example(YFO="50.5"), unit="cm"))
    expect(
        "a length with a decimal comma",
        pt["verdict"]["length"],
        "O comprimento é 59,5 cm, da ponta da coifa ao fim do corpo.",
    )
    pt, _ = answer(program, ["pt_BR"], request("fields", example(S="12 5")))
    expect(
        "field check in Portuguese", pt["fields"][5]["error"], 'S deve ser um único número: "12 5" contém dois números'
    )
    expect(
        "no results in Portuguese",
        pt["verdict"]["text"],
        'Sem resultados: S deve ser um único número: "12 5" contém dois números.',
    )
    expect(
        "not saved in Portuguese",
        pt["save"]["refused"],
        'dadoscp.txt não foi salvo: S deve ser um único número: "12 5" ' "contém dois números.",
    )
    pt, _ = answer(program, ["pt_BR"], request("fields", example(A="3,5")))
    expect(
        "a decimal comma read",
        (pt["fields"][3]["note"], pt["fields"][3]["value"], pt["fields"][3]["shown"]),
        ("", "3.5", "3,5"),
    )
    # The line is 7.9726093595509875; 8 lies within 1 % of it and moves SM
    # by 0.0033 calibers (barrowman_reference.py), so it is the L offered.
    expect("L computed", (pt["midChordLine"], pt["midChordLineShown"]), ("8", "8"))
    pt, _ = answer(program, ["pt_BR"], request("fields", example(A="1.234,5")))
    expect(
        "thousands set apart by points",
        (pt["fields"][3]["note"], pt["fields"][3]["value"], pt["fields"][3]["text"]),
        ("lido como 1234,5", "1234.5", "1234.5"),
    )
    pt, _ = answer(program, ["pt_BR"], request("fields", example(A="1.500")))
    expect(
        "a point before three digits asked",
        pt["fields"][3]["error"],
        'A deve ser um único número: "1.500" é 1,5 com ponto decimal, mas 1500 com ponto separando milhares; '
        "escreva 1,5 ou 1500",
    )
    pt, _ = answer(program, ["pt_BR"], request("link", example()[:-1]))
    expect(
        "a link refused in Portuguese",
        pt,
        {"loaded": False, "message": "Este link não foi carregado: ele não tem valor para " "DMAX."},
    )
    pt, _ = answer(program, ["pt_BR"], request("open", [], "rocket.txt"), b"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n")
    expect(
        "a file refused in Portuguese",
        pt["message"],
        "rocket.txt:2: N (número de aletas) deve ser um número inteiro, "
        'mas foi encontrado "3.5". Os campos ficaram como estavam.',
    )


def check_refused(program):
    status, out, err, files = run(program, ["pt"], request("fields", example()))
    expect("a language without a catalog", (status, out, err, files), (2, "", "cpstab-page: no language pt\n", {}))


def main():
    program = shlex.split(sys.argv[1])
    check_same_design(program)
    check_words(program)
    check_refused(program)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
