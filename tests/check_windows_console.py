#!/usr/bin/env python3
"""The Windows program writing to a console of its own: Wine gives one to a
program whose standard output and error are a terminal. A diagnostic that
holds a folder's and a value's accented letters must show them as they are
(through the console's wide-character API), not as the bytes of their UTF-8
read in another code page.

usage: check_windows_console.py "RUNNER... CPSTAB.EXE"
"""
import fcntl
import os
import pty
import re
import shlex
import struct
import sys
import tempfile
import termios

FOLDER = "Jo\u00e3o foguete"
VALUE = "\u00e3\u00e9"


def run_on_a_terminal(command, directory):
    """All that the program writes on a terminal, escape sequences removed."""
    pid, terminal = pty.fork()
    if pid == 0:
        # Wide enough that the console wraps no line of the program's.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 1000, 0, 0))
        os.chdir(directory)
        os.execvp(command[0], command)
    output = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.waitpid(pid, 0)
    output = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07", b"",
                    output)
    return output.decode("utf-8", "backslashreplace")


def main():
    command = shlex.split(sys.argv[1])
    failures = 0
    with tempfile.TemporaryDirectory(prefix="cpstab-console-") as scratch:
        directory = os.path.join(scratch, FOLDER)
        os.mkdir(directory)
        data = os.path.join(directory, "dadoscp.txt")
        with open(data, "w", encoding="utf-8") as file:
            file.write(VALUE + "\n2 3\n8 4 6 5 7 50 4 35 4\n")
        expected = ('cpstab: dadoscp.txt:1: LL (nose cone length) must be a '
                    f'number, found "{VALUE}"')
        shown = run_on_a_terminal(command, directory)
        if expected not in shown:
            failures += 1
            print(f"the value is not shown as {expected!r}: {shown!r}")
        os.remove(data)
        expected = f"\\{FOLDER}; write the rocket's 12 values there"
        shown = run_on_a_terminal(command, directory)
        if expected not in shown:
            failures += 1
            print(f"the folder is not shown as {expected!r}: {shown!r}")
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
