#!/usr/bin/env python3
"""What every companion does around its work, run on the built program: the
almanac read from the folder asked for, and no output file left by a run
whose standard output fails.
    companion_run_test.py BUILD/tabrelix SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import unittest

TABRELIX = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/tabrelix")
SOURCE = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
EXAMPLE = os.path.join(SOURCE, "doc", "examples", "sights.csv")
COMPASS_LOG = os.path.join(SOURCE, "doc", "examples", "compass.csv")
WORKING = os.path.join(SOURCE, "doc", "examples", "working-from-sextant.txt")
WORKING_GIVEN = os.path.join(SOURCE, "doc", "examples", "working.txt")  # Ho, GHA and Dec given
# The status of a companion's trouble where it is not 1: check's is diff's.
TROUBLE_STATUS = {"check": 2}
DEFAULT_FOLDER = "/usr/share/libswe/ephe"  # the almanac's default, as --help says

# One run of each companion that reads the almanac, done with the default folder.
ALMANAC_RUNS = [
    ["almanac", "Sun", "--at=2026-06-22T04:00Z"],
    ["almanac", "--day=2026-06-22"],
    ["fix", EXAMPLE],
    ["plan", "--dr=36N,140W", "--at=2026-06-22T04:00Z"],
    ["plan", EXAMPLE, "--at=2026-06-22T04:00Z"],
    ["noon", "--dr=40N,30W", "--date=2026-03-20"],
    ["compass", "--dr=41N,65W", "--at=2026-06-21T13:10Z", "--bearing=358"],
    ["compass", COMPASS_LOG],
    ["book", "--polaris=2026", "--format=csv"],
    ["drill", "--key=key.txt"],
    ["form", "Sun", "--at=2026-03-20T12:00Z", "--hs=49 40", "--dr=40N,30W"],
    ["check", WORKING],
]

# Runs that write a file beside standard output: (command words, the files).
FILE_RUNS = [
    (["fix", EXAMPLE, "--plot=sheet.svg"], ["sheet.svg"]),
    (["fix", EXAMPLE, "--gpx=fix.gpx"], ["fix.gpx"]),
    (["fix", EXAMPLE, "--plot=sheet.png", "--gpx=fix.gpx", "--format=csv"],
     ["sheet.png", "fix.gpx"]),
    (["plan", "--dr=36N,140W", "--at=2026-06-22T04:00Z", "--sky", "s.svg"], ["s.svg"]),
    (["compass", COMPASS_LOG, "--plot=curve.svg"], ["curve.svg"]),
    (["drill", "--key=key.txt", "--workings=sight"],
     ["key.txt", "sight1.txt", "sight2.txt", "sight3.txt"]),
]


def run(words, cwd, env=None, closed_stdout=False):
    """The companion's run; with `closed_stdout`, standard output closed (>&-)."""
    command = [TABRELIX, *words]
    if closed_stdout:
        command = ["sh", "-c", 'exec "$@" >&-', "sh", *command]
    return subprocess.run(command, stdout=None if closed_stdout else subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL, cwd=cwd,
                          env=env, timeout=120)


class CompanionRun(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.empty = os.path.join(self.dir.name, "empty")
        os.mkdir(self.empty)
        self.env = dict(os.environ, SE_EPHE_PATH=self.empty)

    def tearDown(self):
        self.dir.cleanup()

    def test_ephemeris_given_wins_over_the_environment(self):
        # SE_EPHE_PATH names an empty folder: --ephemeris naming the default
        # folder is read, whatever the variable says.
        for words in ALMANAC_RUNS:
            with self.subTest(words=words):
                done = run([*words, f"--ephemeris={DEFAULT_FOLDER}"], self.dir.name, self.env)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertNotEqual(done.stdout, "")

    def test_a_failure_names_the_folder_read(self):
        # Without --ephemeris the variable's folder is read, and said to be.
        for words in ALMANAC_RUNS:
            with self.subTest(words=words):
                trouble = TROUBLE_STATUS.get(words[0], 1)
                done = run(words, self.dir.name, self.env)
                self.assertEqual((done.returncode, done.stdout), (trouble, ""), done.stderr)
                self.assertEqual(done.stderr,
                                 f"tabrelix {words[0]}: no usable ephemeris files (sepl_18.se1, "
                                 f"semo_18.se1) in {self.empty} (the folder SE_EPHE_PATH names)\n")
                given = run([*words, f"--ephemeris={self.empty}"], self.dir.name)
                self.assertEqual(given.returncode, trouble, given.stderr)
                self.assertEqual(given.stderr,
                                 f"tabrelix {words[0]}: no usable ephemeris files (sepl_18.se1, "
                                 f"semo_18.se1) in {self.empty}\n")

    def test_a_working_given_its_figures_needs_no_ephemeris(self):
        # check opens the files only to work the almanac's rows.
        done = run(["check", WORKING_GIVEN], self.dir.name, self.env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("No fault", done.stdout)

    def test_standard_output_closed_leaves_no_file(self):
        work = os.path.join(self.dir.name, "out")
        os.mkdir(work)
        for words, files in FILE_RUNS:
            with self.subTest(words=words):
                done = run(words, work, closed_stdout=True)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(done.stderr,
                                 f"tabrelix {words[0]}: write error: Bad file descriptor\n")
                self.assertEqual(os.listdir(work), [], "no file, nor a temporary one")
                # With standard output open the same run writes every file.
                self.assertEqual(run(words, work).returncode, 0)
                self.assertEqual(sorted(os.listdir(work)), sorted(files))
                for name in files:
                    os.remove(os.path.join(work, name))

    def test_a_book_says_nothing_on_standard_output_so_it_needs_none(self):
        done = run(["book", "--polaris=2026", "polaris.pdf"], self.dir.name, closed_stdout=True)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        with open(os.path.join(self.dir.name, "polaris.pdf"), "rb") as book:
            self.assertEqual(book.read(5), b"%PDF-")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=1)
