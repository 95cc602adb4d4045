#!/usr/bin/env bash
# NO_COLOR: on a terminal that erases in the background colour (xterm), the
# console normally sets white on black; with NO_COLOR set and not empty it
# sends no colour sequence at all and keeps the terminal's own colours. An
# empty NO_COLOR is as if unset. The program runs on a pseudo-terminal, its
# output read raw, and ends at choice 6 of the main menu.
set -euo pipefail
program="$1"
python3 - "$program" <<'PY'
import os, pty, re, select, sys, time

def run(no_color):
    env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("NO_COLOR", None)
    if no_color is not None:
        env["NO_COLOR"] = no_color
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(sys.argv[1], [sys.argv[1]], env)
    import fcntl, struct, termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    os.kill(pid, 28)  # SIGWINCH: the size set after the start
    out = b""
    def read_until(pattern, limit=10.0):
        nonlocal out
        end = time.time() + limit
        while pattern not in out and time.time() < end:
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                try:
                    out += os.read(fd, 65536)
                except OSError:
                    break
        return pattern in out
    if not read_until(b"ENTER CHOICE"):
        sys.exit("no main menu; output: %r" % out[-300:])
    os.write(fd, b"6\r")
    read_until(b"\x00never", 2.0)
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("the program did not end with status 0 (%r)" % status)
    return out

# Colour sequences: SGR setting a foreground or background colour (30-38,
# 40-48); 39 and 49, the terminal's own colours, are no colour.
sgr = re.compile(rb"\x1b\[([0-9;]*)m")
def sets_colour(output):
    return any(re.fullmatch(rb"[34][0-8]", p)
               for params in sgr.findall(output) for p in params.split(b";"))
cases = [(None, True), ("", True), ("1", False)]
for value, expect_colour in cases:
    has = sets_colour(run(value))
    if has != expect_colour:
        sys.exit("NO_COLOR=%r: colour sequences %s" % (value, "sent" if has else "missing"))
print("ok: colours without NO_COLOR, none with NO_COLOR=1, an empty NO_COLOR ignored")
PY
