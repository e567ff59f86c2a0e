#!/usr/bin/env python3
"""The Windows program on a console window, under Wine, which gives a
program whose standard streams are a terminal a console of its own, as
Explorer does for a double-click:

- accented letters of a folder and a value show as they are (the program
  writes through the console's wide-character API), not as the bytes of
  their UTF-8 read in another code page;
- a console of its own keeps its window open: a run ends by saying what it
  wrote where and "Press Enter to close this window.", and exits only once
  Enter is pressed, after a line longer than the program reads at once too;
- a console shared with cmd, as when the program is run from a shell,
  shows the run as before, with no such line and no wait.

usage: check_windows_console.py "RUNNER... CPSTAB.EXE"
"""
import fcntl
import os
import pty
import re
import select
import shlex
import signal
import shutil
import struct
import sys
import tempfile
import termios
import time

FOLDER = "Jo\u00e3o foguete"
VALUE = "\u00e3\u00e9"
PROMPT = "Press Enter to close this window."
EXAMPLE = "10\n2 3\n8 4 6 5 7 50 4 35 4\n"
REPORT = "10.6442082057438 53.7777777777778 1.25 15.3052602571798 " "47.3645868939762 3.09114672349406"


def run_on_a_terminal(command, directory, answer=b"\r"):
    """All the program writes on a terminal, escape sequences removed, and
    whether it still ran after it asked for Enter (the answer is then typed,
    Enter at its end). A program still running a minute after it is
    answered is ended, and did not wait."""
    pid, terminal = pty.fork()
    if pid == 0:
        # Wide enough that the console wraps no line of the program's.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 1000, 0, 0))
        os.chdir(directory)
        os.execvp(command[0], command)
    output = b""
    waited = False
    answered = None
    while True:
        if answered is not None:
            if time.monotonic() - answered > 60:
                os.kill(pid, signal.SIGKILL)
                waited = False
                break
            if not select.select([terminal], [], [], 1)[0]:
                continue
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
        if PROMPT.encode() in output and answered is None:
            time.sleep(0.5)
            waited = os.waitpid(pid, os.WNOHANG) == (0, 0)
            os.write(terminal, answer)
            answered = time.monotonic()
    os.waitpid(pid, 0)
    output = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07", b"", output)
    return output.decode("utf-8", "backslashreplace"), waited


def main():
    command = shlex.split(sys.argv[1])
    failures = []

    def expect(condition, what, shown):
        if not condition:
            failures.append(f"{what}: {shown!r}")

    with tempfile.TemporaryDirectory(prefix="cpstab-console-") as scratch:
        directory = os.path.join(scratch, FOLDER)
        os.mkdir(directory)
        data = os.path.join(directory, "dadoscp.txt")

        with open(data, "w", encoding="utf-8") as file:
            file.write(VALUE + "\n2 3\n8 4 6 5 7 50 4 35 4\n")
        shown, waited = run_on_a_terminal(command, directory)
        expect(
            "cpstab: dadoscp.txt:1: LL (nose cone length) must be a " f'number, found "{VALUE}"' in shown,
            "the value as it is",
            shown,
        )
        expect(shown.count(PROMPT) == 1 and waited, "a failed run in a window of its own waits for Enter", shown)

        os.remove(data)
        shown, _ = run_on_a_terminal(command, directory)
        expect(f"\\{FOLDER}; write the rocket's 12 values there" in shown, "the folder as it is", shown)

        with open(data, "w", encoding="utf-8") as file:
            file.write(EXAMPLE)
        shown, waited = run_on_a_terminal(command, directory)
        expect(
            REPORT in shown
            and re.search(r"resposta\.txt and resposta1\.txt written in " rf"\S*\\{re.escape(FOLDER)}\r*\n", shown)
            and shown.count(PROMPT) == 1
            and waited,
            "a run in a window of its own says what it wrote where and " "waits for Enter",
            shown,
        )

        # A line longer than the program reads at once is one line too.
        shown, waited = run_on_a_terminal(command, directory, b"x" * 200 + b"\r")
        expect(shown.count(PROMPT) == 1 and waited, "a long line typed at the prompt closes the window", shown)

        # From cmd, which shares its console with the program.
        shutil.copy(command[-1], directory)
        shown, waited = run_on_a_terminal(command[:-1] + ["cmd", "/c", os.path.basename(command[-1])], directory)
        expect(
            REPORT in shown and PROMPT not in shown and "written in" not in shown and not waited,
            "a run from cmd is as before",
            shown,
        )
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
