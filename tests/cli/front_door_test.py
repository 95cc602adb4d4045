#!/usr/bin/env python3
"""The front door `tabrelix` as a user meets it: `tabrelix NAME ...` reaches
the companion with its arguments and the caller's environment unchanged,
anything else reaches the console, and a door with no companion beside it
says which program it could not start, with status 1.

usage: front_door_test.py TABRELIX
"""
import os
import shutil
import subprocess
import sys
import tempfile

AT = "--at=2026-12-24T12:00:00Z"


def run(argv, env, stdin=b""):
    return subprocess.run(argv, input=stdin, env=env, capture_output=True, timeout=60)


def main():
    door = os.path.abspath(sys.argv[1])
    failures = []

    def check(what, ok):
        if not ok:
            failures.append(what)

    # The environment reaches the companion whole: in a UTF-8 locale the
    # almanac writes degrees as the sign, in the C locale as its stand-in.
    utf8 = run([door, "almanac", "sun", AT], {"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    plain = run([door, "almanac", "sun", AT], {"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
    check("almanac through the door, UTF-8", utf8.returncode == 0 and "°".encode() in utf8.stdout)
    check("almanac through the door, C locale",
          plain.returncode == 0 and "°".encode() not in plain.stdout and b"Sun" in plain.stdout)
    # Arguments after the name arrive as typed, an odd one included.
    odd = run([door, "fix", "--format=xml", "x y"], {"PATH": "/usr/bin:/bin"})
    check("arguments reach the companion", odd.returncode == 2 and b"xml" in odd.stderr)
    # Anything else is the console's: its own help.
    console = run([door, "--help"], {"PATH": "/usr/bin:/bin"})
    check("the console's help", console.returncode == 0 and b"Usage:" in console.stdout)

    # The companions are found beside the program itself however it was
    # started: by a path relative to the folder it is run in, or by a link
    # to it from another folder (the companions beside the program, not
    # beside the link).
    here = os.path.dirname(door)
    relative = subprocess.run(["./" + os.path.basename(door), "almanac", "sun", AT], cwd=here,
                              env={"PATH": "/usr/bin:/bin"}, capture_output=True, timeout=60)
    check("the door by a relative path", relative.returncode == 0 and b"Sun" in relative.stdout)
    with tempfile.TemporaryDirectory() as folder:
        link = os.path.join(folder, "tabrelix")
        os.symlink(door, link)
        linked = run([link, "almanac", "sun", AT], {"PATH": "/usr/bin:/bin"})
        check("the door through a link", linked.returncode == 0 and b"Sun" in linked.stdout)
        on_path = run(["tabrelix", "almanac", "sun", AT], {"PATH": folder + ":/usr/bin:/bin"})
        check("the door through a link on PATH", on_path.returncode == 0 and b"Sun" in on_path.stdout)

    # A door alone: one line naming the program, status 1, nothing on stdout.
    with tempfile.TemporaryDirectory() as folder:
        alone = os.path.join(folder, "tabrelix")
        shutil.copy(door, alone)
        for argv, program in (([alone, "fix", "log.csv"], "tabrelix-fix"),
                              ([alone], "tabrelix-console")):
            r = run(argv, {"PATH": "/usr/bin:/bin"})
            expected = ("tabrelix: cannot start %s (beside the program or in "
                        % program).encode()
            check("a door alone, %s" % program,
                  r.returncode == 1 and r.stdout == b"" and r.stderr.startswith(expected)
                  and r.stderr.endswith(b"): No such file or directory\n")
                  and r.stderr.count(b"\n") == 1)

    for f in failures:
        print("FAIL:", f)
    if failures:
        return 1
    print("front door: companions, the console and a door alone as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
