#!/usr/bin/env python3
"""The page's own program words its diagnostics in the language that its
first argument names, English without one, and refuses a language it has
no catalog for; the values it reads keep their points in every language.

usage: check_page_language.py PROGRAM (a command line, such as
       "node wasi-run.mjs cpstab-values.wasm")
"""
import pathlib
import shlex
import subprocess
import sys
import tempfile

BAD = b"10\n2 3.5\n8 4 6.5 5 7 50 4 35 4\n"
GOOD = b"10\n2 3\n8 4 6.5 5 7 50 4 35 4\n"
CASES = [
    # arguments, data file, status, standard output, standard error
    (["pt_BR"], BAD, 1, "",
     'cpstab: dadoscp.txt:2: N (número de aletas) deve ser um número '
     'inteiro, mas foi encontrado "3.5"\n'),
    ([], BAD, 1, "",
     'cpstab: dadoscp.txt:2: N (number of fins) must be a whole number, '
     'found "3.5"\n'),
    (["en"], BAD, 1, "",
     'cpstab: dadoscp.txt:2: N (number of fins) must be a whole number, '
     'found "3.5"\n'),
    (["pt_BR"], GOOD, 0, "10\n2\n3\n8\n4\n6.5\n5\n7\n50\n4\n35\n4\n", ""),
    (["pt_BR"], None, 1, "",
     "cpstab: não foi possível encontrar dadoscp.txt na pasta de trabalho /; "
     "crie-o ali com os 12 valores do foguete: LL na linha 1; T N na linha "
     "2; A B S M L YFO D CG DMAX na linha 3\n"),
    (["pt"], GOOD, 2, "", "cpstab: no language pt\n"),
]


def main():
    program = shlex.split(sys.argv[1])
    failures = 0
    for arguments, data, status, out, err in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            if data is not None:
                (pathlib.Path(scratch) / "dadoscp.txt").write_bytes(data)
            done = subprocess.run(program + arguments, cwd=scratch,
                                  stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=120)
        got = (done.returncode, done.stdout.decode(), done.stderr.decode())
        if got != (status, out, err):
            failures += 1
            print(f"{arguments} {data!r}: {got!r}, not {(status, out, err)!r}")
    print(f"{len(CASES)} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
