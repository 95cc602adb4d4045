#!/usr/bin/env python3
"""Every list of the companions names them all, as `tabrelix --help` does.

  companion_lists_test.py path/to/tabrelix SOURCE_DIR

The README's introduction and its paragraph of the companions' common rules,
the manual page's DESCRIPTION, FILES and CSV AND JSON, the Debian package's
description and the CHANGELOG are held to the commands `tabrelix --help`
lists, so that a companion added later is added to each of them too (and a
count of them written in words is the count there is).
"""
import os
import re
import subprocess
import sys
import unittest

TABRELIX = None
SOURCE = None

NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve"]


def companions_of_help(help_text):
    """The command names of `tabrelix --help`'s "Commands" list, in order."""
    block = help_text.split("Commands, each with its own --help:\n", 1)[1].split("\n\n", 1)[0]
    return [line.split()[0] for line in block.splitlines() if line.strip()]


def read(*parts):
    with open(os.path.join(SOURCE, *parts), encoding="utf-8") as f:
        return f.read()


def man_section(page, title):
    """The text of the manual page's section `title`, its roff escapes for a
    hyphen and its quotes taken out, so that names read as words."""
    match = re.search(r"^\.SH " + re.escape(title) + r"\n(.*?)(?=^\.SH )", page, re.M | re.S)
    if match is None:
        raise AssertionError(f"the manual page has no section {title}")
    return match.group(1).replace("\\-", "-").replace('"', "")


class CompanionLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        done = subprocess.run([TABRELIX, "--help"], capture_output=True, text=True, check=True)
        cls.names = companions_of_help(done.stdout)

    def assertNamesAll(self, text, pattern, where):
        """Every companion found in `text` as `pattern` with NAME filled in."""
        missing = [n for n in self.names
                   if not re.search(pattern.replace("NAME", re.escape(n)), text)]
        self.assertEqual(missing, [], f"{where} leaves out {', '.join(missing)}")

    def assertCountInWords(self, text, where):
        """A count of the companions written in words is the count there is."""
        for word in re.findall(r"\b(\w+) (?:command-line )?companions\b", text):
            if word.lower() in NUMBER_WORDS:
                self.assertEqual(word.lower(), NUMBER_WORDS[len(self.names)],
                                 f"{where} counts {word} companions")

    def test_the_help_lists_the_companions(self):
        self.assertIn("almanac", self.names)
        self.assertIn("fix", self.names)

    def test_the_readme(self):
        readme = read("README.md")
        intro = readme.split("\n## ", 1)[0]
        self.assertNamesAll(intro, r"\*\*`tabrelix NAME`\*\*", "the README's introduction")
        self.assertCountInWords(intro, "the README's introduction")
        rules = re.search(r"^The companions \((.*?)\)\s+keep\s+the\s+same\s+rules", readme,
                          re.M | re.S)
        self.assertIsNotNone(rules, "the README's paragraph of the companions' rules")
        self.assertNamesAll(rules.group(1), r"`NAME`", "the README's companions' rules")

    def test_the_manual_page(self):
        page = read("doc", "tabrelix.1")
        for title, pattern in [("DESCRIPTION", r"\bNAME\b"), ("FILES", r"\btabrelix-NAME\b"),
                               ("CSV AND JSON", r"\bNAME\b")]:
            with self.subTest(section=title):
                self.assertNamesAll(man_section(page, title), pattern,
                                    f"the manual page's {title}")

    def test_the_package_description(self):
        packaging = read("cmake", "packaging.cmake")
        match = re.search(r'CPACK_DEBIAN_PACKAGE_DESCRIPTION "(.*?)"\)', packaging, re.S)
        self.assertIsNotNone(match, "the package's description")
        description = match.group(1).replace("\\n\\\n", " ")
        self.assertNamesAll(description, r"\bNAME\b", "the package's description")
        self.assertCountInWords(description, "the package's description")

    def test_the_changelog(self):
        self.assertNamesAll(read("CHANGELOG"), r"\btabrelix NAME\b", "the CHANGELOG")


if __name__ == "__main__":
    TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
