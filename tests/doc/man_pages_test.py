#!/usr/bin/env python3
"""The manual pages as mandoc and man read them.

  man_pages_test.py SOURCE_DIR path/to/tabrelix-accuracy

Every page in doc/ passes `mandoc -Tlint` without a message (a date mandoc
can read, no line over 80 bytes, sections and macros as they should be), and
the accuracy tool's page describes every option its --help lists.
"""
import glob
import os
import re
import subprocess
import sys
import unittest

SOURCE = None
ACCURACY = None


class ManPagesTest(unittest.TestCase):
    def pages(self):
        pages = sorted(glob.glob(os.path.join(SOURCE, "doc", "*.[1-8]")))
        self.assertGreaterEqual(len(pages), 2)
        return pages

    def test_every_page_is_lint_clean(self):
        for page in self.pages():
            with self.subTest(page=os.path.basename(page)):
                done = subprocess.run(["mandoc", "-Tlint", "-Wstyle", page],
                                      capture_output=True, text=True)
                self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))

    def test_accuracy_page_describes_every_option_of_its_help(self):
        help_text = subprocess.run([ACCURACY, "--help"], capture_output=True, text=True,
                                   check=True).stdout
        options = set(re.findall(r"^\s+(--[a-z-]+)", help_text, re.M))
        self.assertIn("--threads", options)
        page = subprocess.run(["mandoc", "-Tutf8", os.path.join(SOURCE, "doc",
                                                                "tabrelix-accuracy.1")],
                              capture_output=True, text=True, check=True).stdout
        page = re.sub(".\b", "", page)  # the overstrikes of bold and underline
        for option in options:
            self.assertIn(option, page)


if __name__ == "__main__":
    ACCURACY = os.path.abspath(sys.argv.pop(2))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
