#!/usr/bin/env python3
"""The companions' text in the user's locale.

  locale_test.py path/to/tabrelix source-dir

In a locale whose character set cannot show a degree sign (C, POSIX, or
none set) the companions' text output and messages use the console's ASCII
stand-in ("49o29'", as the console shows it); in a UTF-8 locale the degree
sign itself. CSV and JSON are UTF-8 whatever the locale, and the same bytes.
"""
import os
import subprocess
import sys

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
EXAMPLE = os.path.join(SOURCE, "doc/examples/sights.csv")
failures = []


def run(locale, *args):
    """Runs with the locale variables given ({name: value}; a plain name is LC_ALL)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LOCPATH")}
    if isinstance(locale, dict):
        env.update(locale)
    elif locale is not None:
        env["LC_ALL"] = locale
    return subprocess.run([TABRELIX, *args], env=env, capture_output=True)


def check(ok, what):
    if not ok:
        failures.append(what)


cases = [
    (["almanac", "Sun", "--at=2026-06-21T12:00:00Z"], "GHA Aries 89{}42.1'"),
    (["fix", EXAMPLE], "DR 36{}09.0'N 140{}04.6'W"),
]
for args, shown in cases:
    for locale in ("C", "POSIX", None):
        out = run(locale, *args).stdout.decode("utf-8")
        check(shown.format("o", "o") in out, f"{args} in {locale}: no ASCII stand-in")
        check("°" not in out, f"{args} in {locale}: a degree sign the terminal cannot show")
    out = run("C.UTF-8", *args).stdout.decode("utf-8")
    check(shown.format("°", "°") in out, f"{args} in C.UTF-8: no degree sign")

# The locale of characters as the C library chooses it: LC_ALL over LC_CTYPE
# over LANG, an empty one passed over; a locale that is not installed shows
# no UTF-8, whatever its name says.
args, shown = cases[0]
for variables, utf8 in [
    ({"LANG": "C.UTF-8"}, True),
    ({"LC_CTYPE": "C.UTF-8"}, True),
    ({"LANG": "C.utf8"}, True),
    ({"LC_CTYPE": "C", "LANG": "C.UTF-8"}, False),
    ({"LC_ALL": "C.UTF-8", "LC_CTYPE": "C"}, True),
    ({"LC_ALL": "", "LC_CTYPE": "", "LANG": "C.UTF-8"}, True),
    ({"LC_ALL": "", "LANG": "C"}, False),
    ({"LANG": "qq_QQ.UTF-8"}, False),
]:
    out = run(variables, *args).stdout.decode("utf-8")
    check(shown.format(*("°°" if utf8 else "oo")) in out, f"{variables}: {'no degree sign' if utf8 else 'no ASCII stand-in'}")

# CSV and JSON stay UTF-8: the same bytes in any locale.
for args in (["almanac", "Sun", "--at=2026-06-21T12:00:00Z", "--format=json"], ["fix", EXAMPLE, "--format=csv"]):
    check(run("C", *args).stdout == run("C.UTF-8", *args).stdout, f"{args}: depends on the locale")

for f in failures:
    print("FAIL:", f)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
