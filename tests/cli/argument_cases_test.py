#!/usr/bin/env python3
"""Every companion's command line as a user meets it, run on the built
program: for each case the exit status; on a bad argument nothing on standard
output, the fault as "tabrelix COMMAND: ..." and the Try line after it; on any
other failure the fault without the Try line; and the same help, version and
unknown-body wording in every companion.
    argument_cases_test.py BUILD/tabrelix SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TABRELIX = sys.argv[1] if len(sys.argv) > 1 else "build/tabrelix"
SOURCE = sys.argv[2] if len(sys.argv) > 2 else "."
EXAMPLE = os.path.join(SOURCE, "doc", "examples", "sights.csv")
COMPASS_LOG = os.path.join(SOURCE, "doc", "examples", "compass.csv")
AT = "--at=2026-12-24T18:30:15Z"
LONG_PATH = "/" + "e" * 300

BAD = "bad argument"  # status 2, nothing on stdout, the fault and the Try line
FAILED = "failure"    # status 1, nothing on stdout, the fault and no Try line
BAD_DATA = "bad data"  # status 65, nothing on stdout, the fault and no Try line
DONE = "done"         # status 0

# (command words after "tabrelix", outcome, a piece of the first line of
# standard error for a fault, or of standard output when done)
CASES = {
    "almanac": [
        ([], BAD, "missing BODY"),
        (["Sirus"], BAD, "'Sirus' is not a body of the almanac"),
        (["Sun", "--dut1", "1.5"], BAD, "invalid --dut1 '1.5'"),
        (["Sun", "--colour"], BAD, "unrecognized option '--colour'"),
        (["Sun", "--at", "2026-12-24T25:00Z"], BAD, "invalid --at"),
        (["Sun", "--ephemeris", LONG_PATH], BAD, "at most 255 bytes"),
        (["--day", "2026-12-24", "--lat", "100N"], BAD, "invalid --lat"),
        (["Sun", "--format=xml"], BAD, "invalid --format 'xml'"),
        (["Sun", "--ephemeris", "/nonexistent"], FAILED, "no usable ephemeris files"),
        (["Sun", AT, "--dut1", " 0.5"], DONE, "UT1 = UTC +0.500 s"),
        (["Aries", AT, "--format=JSON"], DONE, '"ghaAriesDeg"'),
        (["--list", "--format=CSV"], DONE, "Sun"),
    ],
    "fix": [
        ([], BAD, "missing sight log"),
        ([EXAMPLE, "--colour"], BAD, "unrecognized option '--colour'"),
        ([EXAMPLE, "--sigma=0"], BAD, "invalid --sigma '0'"),
        ([EXAMPLE, "--plot=sheet.txt"], BAD, "invalid --plot 'sheet.txt'"),
        ([EXAMPLE, "--interpolation=maybe"], BAD, "invalid --interpolation"),
        ([EXAMPLE, "--ephemeris", LONG_PATH], BAD, "at most 255 bytes"),
        ([EXAMPLE, "--gpx", EXAMPLE], BAD, "is the sight log"),
        ([EXAMPLE, "--gpx", "-", "--format=json"], BAD, "--gpx - writes the GPX on standard output"),
        ([EXAMPLE, "--plot", "-"], BAD, "invalid --plot '-'"),
        ([EXAMPLE, "--gpx=-"], DONE, "<trk>"),
        (["/nonexistent/sights.csv"], FAILED, "cannot read"),
        ([EXAMPLE, "--plot=/nonexistent/sheet.svg"], FAILED, "/nonexistent/sheet.svg"),
        ([EXAMPLE, "--dut1", " 0.5", "--interpolation=OFF", "--format=Csv"], DONE, "Kochab"),
    ],
    "plan": [
        ([], BAD, "missing --dr"),
        (["--dr", "36 09.0 N"], BAD, "invalid --dr '36 09.0 N'"),
        (["--dr", "36 09.0 N", "140 04.6 W"], BAD, "missing --at TIME or --twilight"),
        (["--dr", "36N", "140W", "--twilight", "noon"], BAD, "invalid --twilight 'noon'"),
        (["--dr", "36N", "140W", "--twilight", "evening"], BAD, "needs --date"),
        (["--dr", "36N", "140W", AT, "--identify", "47 10"], BAD, "needs --bearing"),
        (["--dr", "36N", "140W", AT, "--sky", "sky.txt"], BAD, "invalid --sky 'sky.txt'"),
        (["--dr", "36N", "140W", AT, "--speed", "-1"], BAD, "invalid --speed '-1'"),
        (["--dr", "36N", "140W", AT, "--ephemeris", "/nonexistent"], FAILED,
         "no usable ephemeris files"),
        (["/nonexistent/sights.csv", AT], FAILED, "cannot read"),
        (["log.svg", AT, "--sky", "log.svg"], BAD, "is the sight log"),
        (["--dr", "36 09.0 N", "140 04.6 W", "--twilight", "EVENING", "--date", "2026-06-21"],
         DONE, "Nautical twilight ends"),
        ([EXAMPLE, AT], DONE, "Best sets"),
    ],
    "book": [
        ([], BAD, "missing the PDF file to write"),
        (["b.pdf", "--paper=a5"], BAD, "invalid --paper 'a5': expected a4 or letter"),
        (["b.pdf", "--edition=7"], BAD, "invalid --edition '7': expected 5 or 6"),
        (["-"], BAD, "not written to standard output"),
        # A4 in capitals is taken; a file that cannot be written is status 1.
        (["/nonexistent/b.pdf", "--paper=A4", "--edition=5"], FAILED, "/nonexistent/b.pdf"),
    ],
    "noon": [
        ([], BAD, "missing --dr"),
        (["--dr=40N"], BAD, "invalid --dr '40N'"),
        (["--dr=95N,30W", "--date=2026-03-20"], BAD, "invalid --dr"),
        (["--dr=40N,30W"], BAD, "missing --date"),
        (["--dr=40N,30W", "--date=2026-02-30"], BAD, "invalid --date"),
        (["--dr=40N,30W", "--date=2026-03-20", "--speed=-3"], BAD, "invalid --speed '-3'"),
        (["--dr=40N,30W", "--date=2026-03-20", "--zone=13"], BAD, "invalid --zone '13'"),
        (["--dr=40N,30W", "--date=2026-03-20", "--ie=40 on"], BAD, "invalid --ie"),
        (["--dr=40N,30W", "--date=2026-03-20", "--limb=left"], BAD, "invalid --limb"),
        (["--dr=40N,30W", "--dr-time=yesterday"], BAD, "invalid --dr-time"),
        (["--dr=40N,30W", "--date=2026-03-20", "--ephemeris", "/nonexistent"], FAILED,
         "no usable ephemeris files"),
        (["--dr=40 N,30 W", "--dr-time=2026-03-20 10:00", "--course=180", "--speed=20"], DONE,
         "256 s after the passage"),
        (["--dr=40,-30", "--date=2026-03-20", "--format=json"], DONE, '"passageUtc"'),
        ([EXAMPLE, EXAMPLE], BAD, "expected one sight log"),
        (["/nonexistent/sights.csv"], FAILED, "cannot read"),
        # The log's DR, course and speed; the day from its dr_time; --speed over the log's.
        ([EXAMPLE], DONE, "run 245° at 12.0 kn"),
        ([EXAMPLE, "--speed=6"], DONE, "at 6.0 kn"),
    ],
    "compass": [
        ([], BAD, "missing LOG"),
        (["--dr=41N,65W", "--at=2026-06-21T13:10Z"], BAD, "missing --bearing"),
        (["--dr=41N,65W", "--at=2026-06-21T13:10Z", "--bearing=400"], BAD, "invalid --bearing"),
        (["--dr=41N,65W", "--at=2026-06-21T13:10Z", "--bearing=10", "--variation=east"], BAD,
         "invalid --variation"),
        (["--dr=41N,65W", "--at=2026-06-21T13:10Z", "--bearing=10", "--body=Sirus"], BAD,
         "'Sirus' is not a body of the almanac"),
        (["--dr=41N,65W", "--amplitude=noon", "--date=2026-06-21"], BAD, "invalid --amplitude"),
        (["--dr=41N,65W", "--amplitude=rising"], BAD, "missing --date"),
        ([COMPASS_LOG, "--plot=curve.txt"], BAD, "invalid --plot"),
        ([COMPASS_LOG, "--at=2026-06-21T13:10Z"], BAD, "does not go with a compass log"),
        (["--plot=curve.png", "--dr=41N,65W"], BAD, "--plot goes with a compass log"),
        (["/nonexistent/compass.csv"], FAILED, "cannot read"),
        (["--dr=75N,20E", "--amplitude=setting", "--date=2026-06-21"], DONE,
         "No setting that day at the DR: the Sun stays above the horizon (polar day)"),
        (["--dr=66.58,20", "--amplitude=rising", "--date=2026-12-21", "--eye=15", "--bearing=170"],
         FAILED, "no theoretical rising on 2026-12-21"),
        (["--dr=50N,5W", "--amplitude=rising", "--date=2026-06-21", "--moment=soon"], BAD,
         "invalid --moment 'soon'"),
        ([COMPASS_LOG, "--moment=visible"], BAD, "does not go with a compass log"),
        (["--dr=41N,65W", "--at=2026-06-21T13:10Z", "--bearing=10", "--moment=visible"], BAD,
         "--moment goes with --amplitude"),
        (["--dr=41 20 N,65 30 W", "--at=2026-06-21 13:10", "--bearing=358", "--variation=3E"],
         DONE, "Deviation"),
        ([COMPASS_LOG, "--format=csv"], DONE, "coefficient,"),
    ],
    "drill": [
        ([], BAD, "missing --key"),
        (["--key=k.txt", "--bodies=6"], BAD, "invalid --bodies '6'"),
        (["--key=k.txt", "--region=50,30,0,10"], BAD, "invalid --region '50,30,0,10'"),
        (["--key=k.txt", "--from=2026-05-01", "--to=2026-04-01"], BAD, "is before --from"),
        (["--key=k.txt", "--fix=41N,65W"], BAD, "--fix and --pass go with --grade"),
        (["--grade=k.txt"], BAD, "missing --fix"),
        (["--grade=", "--fix=41N,65W"], BAD, "--grade needs the KEY"),
        (["--grade=k.txt", "--fix=41N,65W", "--seed=3"], BAD, "does not go with --grade"),
        (["--key=/nonexistent/folder/k.txt"], FAILED, "/nonexistent/folder/k.txt"),
        (["--grade=/nonexistent/k.txt", "--fix=41N,65W"], FAILED, "/nonexistent/k.txt"),
        (["s.csv", "--key=s.csv"], BAD, "SHEET 's.csv' and --key 's.csv' are one file"),
        (["--grade=k.txt", "--fix=41N,65W", "w1.txt"], BAD, "give one or the other"),
        (["--grade=-", "-"], BAD, "'-' given twice"),
        (["--grade=" + os.path.join(SOURCE, "fuzz", "corpus", "drill_key", "key_with_sights.txt"),
          "/nonexistent/w1.txt"], FAILED, "/nonexistent/w1.txt"),
        (["--grade=" + os.path.join(SOURCE, "fuzz", "corpus", "drill_key", "key_with_sights.txt"),
          os.path.join(SOURCE, "fuzz", "corpus", "graded_working", "blank.txt")], BAD_DATA,
         "blank.txt: no AP Lat row"),
        (["--grade=" + os.path.join(SOURCE, "fuzz", "corpus", "drill_key", "key_with_sights.txt"),
          os.path.join(SOURCE, "fuzz", "corpus", "graded_working", "filled.txt")], DONE,
         "Sight 1, Arcturus at 2026-07-21 05:58:46 UTC"),
    ],
    "form": [
        ([], BAD, "missing BODY"),
        (["Sun", "--hs=30", "--dr=40N,30W"], BAD, "missing --at"),
        (["Sun", "--at=2026-03-20T12:00Z", "--dr=40N,30W"], BAD, "missing --hs"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=30"], BAD, "missing --dr"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=95", "--dr=40N,30W"], BAD, "invalid --hs '95'"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=50", "--dr=40N,30W", "--horizon=roof"], BAD,
         "invalid --horizon 'roof'"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=50", "--dr=40N,30W", "--horizon=artificial",
          "--eye=2"], BAD, "--eye with --horizon=artificial"),
        (["Sirus", "--at=2026-03-20T12:00Z", "--hs=50", "--dr=40N,30W"], BAD,
         "'Sirus' is not a body of the almanac"),
        (["Sun", "--at=2026-03-20T00:00Z", "--hs=50", "--dr=40N,30W"], BAD,
         "Sun is below the horizon at the DR"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=50", "--dr=40N,30W", "--ephemeris",
          "/nonexistent"], FAILED, "no usable ephemeris files"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=49 40", "--dr=40N,30W"], DONE,
         "Work form: Sun at 2026-03-20 12:00:00 UTC"),
        (["Sun", "--at=2026-03-20T12:00Z", "--hs=49 40", "--dr=40N,30W", "--format=csv"], DONE,
         "body,time_utc,time_zt,dr_lat_deg,dr_lon_deg,gha_deg"),
    ],
}

# A value an option does not take, in every companion: (command words, the
# option, the value as the message shows it, bytes from outside escaped).
# Options that several companions share must say the same "expected ...".
DR = ["--dr=40N,30W"]
INVALID_VALUES = [
    ("almanac", ["Sun", "--at=noon"], "at", "noon"),
    ("almanac", ["--day", "2026-12-24", "--lat", "40N", "--lon", "200W"], "lon", "200W"),
    ("almanac", ["--day", "2026-12-24", "--lat", "40N", "--lon", "20W", "--zone=15"], "zone", "15"),
    ("almanac", ["Sun", "--format=x\x1b[2J"], "format", "x\\x1b[2J"),
    ("fix", [EXAMPLE, "--at=yesterday"], "at", "yesterday"),
    ("fix", [EXAMPLE, "--format=xml"], "format", "xml"),
    ("plan", ["--dr", "36N", "200W", AT], "dr", "36N, 200W"),
    ("plan", [*DR, "--at=yesterday"], "at", "yesterday"),
    ("plan", [*DR, AT, "--dr-time=yesterday"], "dr-time", "yesterday"),
    ("plan", [*DR, AT, "--course=400"], "course", "400"),
    ("plan", [*DR, AT, "--speed=-1"], "speed", "-1"),
    ("plan", [*DR, AT, "--eye=2000"], "eye", "2000"),
    ("plan", [*DR, AT, "--ie=40 on"], "ie", "40 on"),
    ("plan", [*DR, AT, "--limb=left"], "limb", "left"),
    ("plan", [*DR, AT, "--temp=99"], "temp", "99"),
    ("plan", [*DR, AT, "--pressure=5"], "pressure", "5"),
    ("plan", [*DR, "--twilight=morning", "--date=1700-01-01"], "date", "1700-01-01"),
    ("plan", [*DR, "--twilight=morning", "--date=2026-06-22", "--zone=13"], "zone", "13"),
    ("plan", [*DR, AT, "--format=xml"], "format", "xml"),
    ("noon", ["--dr=95N,30W", "--date=2026-03-20"], "dr", "95N,30W"),
    ("noon", [*DR, "--dr-time=yesterday"], "dr-time", "yesterday"),
    ("noon", [*DR, "--date=2026-03-20", "--course=400"], "course", "400"),
    ("noon", [*DR, "--date=2026-03-20", "--speed=-1"], "speed", "-1"),
    ("noon", [*DR, "--date=2026-03-20", "--eye=2000"], "eye", "2000"),
    ("noon", [*DR, "--date=2026-03-20", "--ie=40 on"], "ie", "40 on"),
    ("noon", [*DR, "--date=2026-03-20", "--limb=left"], "limb", "left"),
    ("noon", [*DR, "--date=2026-03-20", "--temp=99"], "temp", "99"),
    ("noon", [*DR, "--date=2026-03-20", "--pressure=5"], "pressure", "5"),
    ("noon", [*DR, "--date=1700-01-01"], "date", "1700-01-01"),
    ("noon", [*DR, "--date=2026-03-20", "--zone=13"], "zone", "13"),
    ("noon", [*DR, "--date=2026-03-20", "--format=xml"], "format", "xml"),
    ("noon", ["--dr=4\x1b0N,30W", "--date=2026-03-20"], "dr", "4\\x1b0N,30W"),
    ("compass", ["--dr=95N,30W", "--at=2026-06-21T13:10Z", "--bearing=10"], "dr", "95N,30W"),
    ("compass", [*DR, "--at=yesterday", "--bearing=10"], "at", "yesterday"),
    ("compass", [*DR, "--at=2026-06-21T13:10Z", "--bearing=10", "--dr-time=x"], "dr-time", "x"),
    ("compass", [*DR, "--at=2026-06-21T13:10Z", "--bearing=10", "--course=400"], "course", "400"),
    ("compass", [*DR, "--at=2026-06-21T13:10Z", "--bearing=10", "--speed=-1"], "speed", "-1"),
    ("compass", [*DR, "--at=2026-06-21T13:10Z", "--bearing=10", "--variation=east"],
     "variation", "east"),
    ("compass", [*DR, "--amplitude=noon", "--date=2026-06-21"], "amplitude", "noon"),
    ("compass", [*DR, "--amplitude=rising", "--date=1700-01-01"], "date", "1700-01-01"),
    ("compass", [*DR, "--amplitude=rising", "--date=2026-06-21", "--eye=2000"], "eye", "2000"),
    ("compass", [*DR, "--amplitude=rising", "--date=2026-06-21", "--temp=99"], "temp", "99"),
    ("compass", [*DR, "--amplitude=rising", "--date=2026-06-21", "--pressure=5"],
     "pressure", "5"),
    ("compass", [COMPASS_LOG, "--plot=curve.txt"], "plot", "curve.txt"),
    ("compass", [*DR, "--at=2026-06-21T13:10Z", "--bearing=10", "--format=xml"], "format", "xml"),
    ("form", ["Sun", "--at=noon", "--hs=30", *DR], "at", "noon"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", "--dr=95N,30W"], "dr", "95N,30W"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--eye=2000"], "eye", "2000"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--ie=40 on"], "ie", "40 on"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--limb=left"], "limb", "left"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--temp=99"], "temp", "99"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--pressure=5"], "pressure", "5"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--zone=13"], "zone", "13"),
    ("form", ["Sun", "--at=2026-03-20T12:00Z", "--hs=30", *DR, "--format=xml"], "format", "xml"),
]

# One position in every form a navigator may type it, for each companion
# that takes --dr: each form gives the same output.
POSITION_FORMS = [["--dr=41 20 N,65 30 W"], ["--dr", "41 20 N, 65 30 W"],
                  ["--dr", "41 20 N", "65 30 W"], ["--dr=41 20 N 65 30 W"],
                  ["--dr", "41.3333333333", "-65.5"], ["--dr=41.3333333333,-65.5"]]
POSITION_CASES = {
    "plan": ["--at=2026-06-21T09:00:00Z"],
    "noon": ["--date=2026-06-21"],
    "compass": ["--at=2026-06-21T13:10:00Z", "--bearing=358"],
    "form": ["Sun", "--at=2026-06-21T13:10:00Z", "--hs=20"],
}

CLOSING = ["Full documentation: man tabrelix",
           "Report bugs to <developers@tabrelix.org>; man tabrelix says what to send."]


def run(words, cwd):
    return subprocess.run([TABRELIX, *words], capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, cwd=cwd, timeout=60)


class ArgumentCases(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_each_companion_case(self):
        for command, cases in CASES.items():
            for words, outcome, piece in cases:
                with self.subTest(command=command, words=words):
                    done = run([command, *words], self.dir.name)
                    lines = done.stderr.splitlines()
                    if outcome == DONE:
                        self.assertEqual(done.returncode, 0, done.stderr)
                        self.assertIn(piece, done.stdout)
                        continue
                    self.assertEqual(done.returncode,
                                     {BAD: 2, BAD_DATA: 65}.get(outcome, 1), done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertTrue(lines[0].startswith(f"tabrelix {command}: "), lines)
                    self.assertIn(piece, lines[0])
                    try_line = f"Try 'tabrelix {command} --help' for more information."
                    self.assertEqual(lines[1:], [try_line] if outcome == BAD else [])
                    self.assertEqual(os.listdir(self.dir.name), [], "no file written")

    def test_an_invalid_value_is_named_with_the_option_and_the_value_typed(self):
        expected = {}  # option -> (command, what it expects)
        for command, words, option, shown in INVALID_VALUES:
            with self.subTest(command=command, words=words):
                done = run([command, *words], self.dir.name)
                self.assertEqual((done.returncode, done.stdout), (2, ""), done.stderr)
                lines = done.stderr.splitlines()
                opening = f"tabrelix {command}: invalid --{option} '{shown}': expected "
                self.assertTrue(lines[0].startswith(opening), lines)
                self.assertEqual(lines[1:], [f"Try 'tabrelix {command} --help' for more information."])
                said = lines[0][len(opening):]
                if command == "almanac" and option == "at":
                    continue  # the almanac's own: ISO 8601 in full, a leap second's too
                if command == "fix" and option == "format":
                    continue  # the fix writes NMEA 0183 too
                first = expected.setdefault(option, (command, said))
                self.assertEqual(said, first[1], f"--{option} as {first[0]} words it")

    def test_a_zone_is_read_alike_by_every_companion_and_the_log(self):
        # One reader and one range: the sight log's zone column's (-14 to
        # +12, whole, half and quarter hours, a sign for any but 0), shown
        # back as it is written.
        place = ["--day=2026-06-21", "--lat=36N", "--lon=140W"]
        noon = ["--dr=36N,140W", "--date=2026-06-21"]
        plan = ["--dr=36N,140W", "--twilight=evening", "--date=2026-06-21"]
        for zone, shown in [("-5:30", "-5:30"), ("-9:45", "-9:45"), ("-13", "-13"),
                            ("+12", "+12"), ("0", "0")]:
            for command, words, piece in [("almanac", place, f"Zone {shown}"),
                                          ("noon", noon, f"(ZD {shown})"),
                                          ("plan", plan, f", zone {shown}:")]:
                with self.subTest(command=command, zone=zone):
                    done = run([command, *words, f"--zone={zone}"], self.dir.name)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertIn(piece, done.stdout)
            log = os.path.join(self.dir.name, "zone.csv")
            with open(log, "w", encoding="utf-8") as f:
                f.write(f"dr_lat,36 N\ndr_lon,140 W\nzone,{zone}\neye_m,3\n"
                        "body,time_zt,hs\nVega,2026-06-21 20:00,40\n")
            with self.subTest(command="fix", zone=zone):
                done = run(["fix", log, "--format=json"], self.dir.name)
                self.assertEqual(done.returncode, 0, done.stderr)
            os.remove(log)
        for zone in ["+13", "-15", "4", "+5.5", "-5:20"]:
            said = set()
            for command, words in [("almanac", place), ("noon", noon), ("plan", plan)]:
                with self.subTest(command=command, zone=zone):
                    done = run([command, *words, f"--zone={zone}"], self.dir.name)
                    self.assertEqual((done.returncode, done.stdout), (2, ""), done.stderr)
                    said.add(done.stderr.splitlines()[0].split(": ", 1)[1])
            self.assertEqual(len(said), 1, said)

    def test_every_form_of_a_position_is_read_alike(self):
        for command, words in POSITION_CASES.items():
            with self.subTest(command=command):
                outputs = [run([command, *form, *words], self.dir.name) for form in POSITION_FORMS]
                for form, done in zip(POSITION_FORMS, outputs):
                    self.assertEqual(done.returncode, 0, (form, done.stderr))
                    self.assertEqual(done.stdout, outputs[0].stdout, form)

    def test_an_output_over_the_log_on_standard_input_is_refused(self):
        # "-" < log: the log is standard input's own file, and an output named
        # as that file (by any spelling) would overwrite it.
        for command, log, words in [
                ("fix", EXAMPLE, ["--gpx"]), ("fix", EXAMPLE, ["--plot"]),
                ("plan", EXAMPLE, [AT, "--sky"]), ("compass", COMPASS_LOG, ["--plot"])]:
            with self.subTest(command=command, words=words):
                mine = os.path.join(self.dir.name, "log.svg")
                shutil.copyfile(log, mine)
                with open(mine, "rb") as given:
                    done = subprocess.run([TABRELIX, command, "-", *words, "./log.svg"],
                                          capture_output=True, text=True, stdin=given,
                                          cwd=self.dir.name, timeout=60)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn("log, expected another file", done.stderr)
                with open(log, "rb") as a, open(mine, "rb") as b:
                    self.assertEqual(a.read(), b.read(), "the log was overwritten")
                os.remove(mine)

    def test_a_log_too_large_is_refused_before_it_fills_the_memory(self):
        # An endless file given as the log (a device, a mistaken path) is read
        # up to the companion's bound and refused as no log: status 65.
        # Every companion that reads a log reads it with the kit's one reader.
        for command, words, piece in [("fix", [], "larger than 256 MB, expected a sight log"),
                                      ("plan", [AT], "larger than 256 MB, expected a sight log"),
                                      ("noon", [], "larger than 256 MB, expected a sight log"),
                                      ("compass", [], "larger than 256 MB, expected a compass log")]:
            with self.subTest(command=command):
                done = run([command, "/dev/zero", *words], self.dir.name)
                self.assertEqual(done.returncode, 65, done.stderr)
                self.assertIn(piece, done.stderr)

    def test_a_log_in_a_wide_encoding_is_named_once_by_every_companion(self):
        # Saved as UTF-16 (with its byte-order mark, as an editor does): one
        # fault that says what to do, not one on every line.
        for command, log, words in [("fix", EXAMPLE, []), ("plan", EXAMPLE, [AT]),
                                    ("noon", EXAMPLE, []), ("compass", COMPASS_LOG, [])]:
            with self.subTest(command=command):
                wide = os.path.join(self.dir.name, "wide.csv")
                with open(log, encoding="utf-8") as given, open(wide, "w", encoding="utf-16") as f:
                    f.write(given.read())
                done = run([command, wide, *words], self.dir.name)
                self.assertEqual((done.returncode, done.stdout), (65, ""), done.stderr)
                self.assertEqual(done.stderr, f"{wide}:1: log: the log is UTF-16, expected UTF-8: "
                                 'save it as UTF-8 (in a spreadsheet, "CSV UTF-8")\n')
                os.remove(wide)

    def test_help_and_version_alike_everywhere(self):
        version = None
        for command in [[], ["almanac"], ["fix"], ["plan"], ["book"], ["noon"], ["compass"], ["form"]]:
            name = " ".join(["tabrelix", *command])
            with self.subTest(name):
                helps = [run([*command, flag], self.dir.name) for flag in ("--help", "-h")]
                for done in helps:
                    self.assertEqual((done.returncode, done.stderr), (0, ""))
                    self.assertTrue(done.stdout.startswith(f"Usage: {name} "), done.stdout)
                    self.assertEqual(done.stdout.splitlines()[-2:], CLOSING)
                    self.assertTrue(all(len(l) <= 80 for l in done.stdout.splitlines()))
                self.assertEqual(helps[0].stdout, helps[1].stdout)
                shown = run([*command, "--version"], self.dir.name)
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                lines = shown.stdout.splitlines()
                self.assertRegex(lines[0], r"^tabrelix \d+\.\d+\.\d+$")
                self.assertTrue(lines[1].startswith("Copyright (C) "), lines)
                self.assertTrue(lines[2].startswith("License AGPLv3+"), lines)
                version = version or shown.stdout
                self.assertEqual(shown.stdout, version, "one version notice")

    def test_every_help_reads_in_the_c_locale(self):
        # Under LC_ALL=C the terminal shows no UTF-8: every help is ASCII there.
        for command in [[], ["almanac"], ["fix"], ["plan"], ["book"], ["noon"], ["compass"], ["form"]]:
            with self.subTest(" ".join(["tabrelix", *command])):
                done = subprocess.run([TABRELIX, *command, "--help"], capture_output=True,
                                      env={**os.environ, "LC_ALL": "C"}, timeout=60)
                self.assertEqual(done.returncode, 0)
                odd = sorted({chr(b) for b in done.stdout if b > 0x7F or b < 0x09})
                self.assertEqual(odd, [], done.stdout.decode("utf-8", "replace"))

    def test_one_bug_address_everywhere(self):
        # The address every --help gives is the one the manual page's
        # REPORTING BUGS, the README's "Reporting bugs" and the package's
        # maintainer field give.
        address = CLOSING[1].split("<", 1)[1].split(">", 1)[0]
        man = open(os.path.join(SOURCE, "doc", "tabrelix.1"), encoding="utf-8").read()
        self.assertIn(address, man.split(".SH REPORTING BUGS", 1)[-1].split(".SH", 1)[0])
        readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
        self.assertIn(address, readme.split("## Reporting bugs", 1)[-1].split("\n## ", 1)[0])
        packaging = open(os.path.join(SOURCE, "cmake", "packaging.cmake"), encoding="utf-8").read()
        self.assertIn(f'set(TABRELIX_CONTACT_ADDRESS "{address}")', packaging)

    def test_a_sight_log_without_a_dr_gives_no_noon(self):
        log = os.path.join(self.dir.name, "log.csv")
        with open(log, "w") as f:
            f.write("eye_m,3\nbody,time_utc,hs\n")
        done = run(["noon", log, "--date=2026-06-21"], self.dir.name)
        self.assertEqual((done.returncode, done.stdout), (65, ""))
        self.assertIn("no dr_lat and dr_lon", done.stderr)
        self.assertEqual(run(["noon", log, "--date=2026-06-21", "--dr=40N,30W"],
                             self.dir.name).returncode, 0)

    def test_bad_data_in_a_compass_log_is_status_65(self):
        log = os.path.join(self.dir.name, "swing.csv")
        with open(log, "w") as f:
            f.write("dr_lat,41 N\ndr_lon,65 W\nvariation_deg,14 W\n"
                    "body,time_utc,compass_deg,head_deg\nSun,2026-06-21 13:00,400,090\n")
        for words in ([log], [log, "--plot", os.path.join(self.dir.name, "curve.png")]):
            done = run(["compass", *words], self.dir.name)
            self.assertEqual((done.returncode, done.stdout), (65, ""), done.stderr)
            self.assertTrue(done.stderr.startswith(f"{log}:5: compass_deg: '400'"), done.stderr)
            self.assertEqual(os.listdir(self.dir.name), ["swing.csv"], "no plot written")
        # A log that reads but is too short for a card: the bearings, and no curve.
        with open(log, "w") as f:
            f.write("dr_lat,41 N\ndr_lon,65 W\nvariation_deg,14 W\n"
                    "body,time_utc,compass_deg,head_deg\nSun,2026-06-21 13:00,110,090\n")
        self.assertEqual(run(["compass", log], self.dir.name).returncode, 0)
        done = run(["compass", log, "--plot=curve.svg"], self.dir.name)
        self.assertEqual((done.returncode, done.stdout), (65, ""))
        self.assertIn("at least 6 observations", done.stderr)

    def test_one_sentence_for_an_unknown_body(self):
        log = os.path.join(self.dir.name, "log.csv")
        with open(log, "w") as f:
            f.write("dr_lat,40 N\ndr_lon,70 W\neye_m,2\nbody,time_utc,hs\n"
                    "Sirus,2026-06-21 03:00,60\nVega,2026-06-21 03:00,30\n")
        fix = run(["fix", log], self.dir.name)
        almanac = run(["almanac", "Sirus"], self.dir.name)
        self.assertEqual((fix.returncode, almanac.returncode), (0, 2))  # Vega alone is used
        said = "'Sirus' is not a body of the almanac, expected the Sun, the Moon, a planet or a star"
        self.assertIn(f"log.csv:5: body: {said}", fix.stderr)
        self.assertIn(f"tabrelix almanac: {said}", almanac.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=1)
