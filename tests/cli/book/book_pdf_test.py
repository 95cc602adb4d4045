#!/usr/bin/env python3
"""The printed book read back by tools that share no code with it.

  book_pdf_test.py path/to/tabrelix

pdfinfo, pdffonts and pdftotext (poppler-utils) read the PDF that
`tabrelix book` writes; the console itself, driven through a pipe in plain
mode, lists the same sample pages. The test checks the page count, the
embedded fonts, the size, that each sample page of the book carries the same
lines of figures as the console's listing of that page (both editions, and
the extra decimal), that the contents point at the right pages, and that bad
arguments and failed writes end as they should and leave an existing file as
it was, and that Ctrl-C stops a shell loop of books. qpdf reads the bookmarks
and the contents' links, and checks the file's structure; pdfinfo its
document information.
"""
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import pdf_structure  # noqa: E402  (qpdf's reading of the outline and the links)

TABRELIX = None
TABLE_I_SAMPLES = (0, 45, 89)        # page angles t of Table I and of Table I-A
TABLE_II_SAMPLES = (0, 44, 45, 89)   # degrees of Table II
PAGES = 275                          # title, contents, 3 x 90 tables, 3 appendix pages


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def book(path, *options, **kwargs):
    return run([TABRELIX, "book", path, *options], **kwargs)


def tokens(line):
    return tuple(line.split())


def console_listings(menu_keys):
    """The listings the console prints in plain mode, for every sample page:
    {(table, angle): [lines]}, table being "I", "I-A" or "II"."""
    keys = "1\n" + menu_keys
    order = []
    for t in TABLE_I_SAMPLES:
        keys += f"1\n{t}\n\n"
        order.append(("I", t))
    for t in TABLE_I_SAMPLES:
        keys += f"2\n{t}\n\n"
        order.append(("I-A", t))
    for n in TABLE_II_SAMPLES:
        keys += f"3\n1\n{n}\n\n"
        order.append(("II", n))
    keys += "6\n6\n"
    done = run([TABRELIX], input=keys, check=True)
    listings = []
    for screen in done.stdout.split("\f\n"):
        if "PRESS ENTER TO CONTINUE" not in screen:
            continue
        lines = screen.split("PRESS ENTER TO CONTINUE")[0].splitlines()
        listings.append([l for l in lines if l.strip()])
    assert len(listings) == len(order), f"{len(listings)} listings for {len(order)} pages"
    return dict(zip(order, listings))


def rows(lines):
    """The table rows among the lines of a page: a whole number first, no degree sign."""
    return [tokens(l) for l in lines if re.match(r"\s*\d+\s", l) and "°" not in l]


def pdf_pages(path):
    """Every page of the PDF as pdftotext -layout lays it out, blank lines dropped."""
    text = run(["pdftotext", "-layout", path, "-"], check=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [[l for l in p.splitlines() if l.strip()] for p in pages]


def running_head(table, angle):
    """The running head of a table page as the contents and a reader name it."""
    if table == "II":
        return ("TABLE", "II", "d+b", "=", f"{angle}°", "down,", f"{179 - angle}°", "up")
    lats = "0° to 65°" if table == "I" else "66° to 90°"
    return ("TABLE", table, "Latitudes", *lats.split(), "t", "=", f"{angle}°")


class BookTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write_book(self, *options):
        path = self.path("book.pdf")
        done = book(path, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "", "no progress bar when standard error is not a terminal")
        return path

    def test_every_page_fonts_embedded_and_small(self):
        for options in ([], ["--edition", "5", "--paper", "letter"], ["--extra-decimal"]):
            with self.subTest(options=options):
                path = self.write_book(*options)
                info = run(["pdfinfo", path], check=True).stdout
                self.assertRegex(info, rf"Pages:\s+{PAGES}\n")
                self.assertLess(os.path.getsize(path), 2 * 1024 * 1024)
                fonts = run(["pdffonts", path], check=True).stdout.splitlines()[2:]
                self.assertTrue(fonts)
                for font in fonts:
                    self.assertIn("DejaVuSansMono", font)
                    emb, sub = font.split()[-5:-3]
                    self.assertEqual((emb, sub), ("yes", "yes"), font)

    def check_samples(self, menu_keys, options):
        listings = console_listings(menu_keys)
        pages = pdf_pages(self.write_book(*options))
        heads = {tokens(p[0]): p for p in pages if p}
        for (table, angle), listing in listings.items():
            with self.subTest(table=table, angle=angle):
                page = heads.get(running_head(table, angle))
                self.assertIsNotNone(page, f"no page with the head of Table {table} {angle}")
                body = page[1:-1]  # without the running head and the page number
                self.assertEqual(sorted(map(tokens, body)), sorted(map(tokens, listing)))
                # The rows (a latitude or a minute first, no degree sign) in the same order.
                self.assertEqual(rows(body), rows(listing))

    def test_sample_pages_sixth_edition_match_the_console(self):
        self.check_samples("", [])

    def test_sample_pages_fifth_edition_match_the_console(self):
        self.check_samples("4\nO\n", ["--edition=5"])

    def test_sample_pages_extra_decimal_match_the_console(self):
        self.check_samples("5\nY\n", ["--extra-decimal", "--paper", "letter"])

    def test_contents_point_at_the_pages_they_name(self):
        pages = pdf_pages(self.write_book())
        self.assertEqual(len(pages), PAGES)
        tables = [("I", a) for a in range(90)] + [("I-A", a) for a in range(90)]
        tables += [("II", n) for n in range(90)]
        for number, (table, angle) in enumerate(tables, start=3):
            self.assertEqual(tokens(pages[number - 1][0]), running_head(table, angle))
            self.assertEqual(pages[number - 1][-1].strip(), str(number))
        contents = pages[1]
        table = None
        entries = 0
        for line in contents:
            found = re.match(r"\s*(TABLE (I-A|II|I))?\s*(t|d\+b) = (\d+)° to (\d+)°.* (\d+)$", line)
            if line.startswith("TABLE"):
                table = line.split()[1]
            if not found:
                continue
            first, page_number = int(found.group(4)), int(found.group(6))
            self.assertEqual(tokens(pages[page_number - 1][0]), running_head(table, first), line)
            self.assertEqual(pages[page_number - 1][-1].strip(), str(page_number))
            entries += 1
        self.assertEqual(entries, 27)
        appendix = [l for l in contents if l.startswith("APPENDIX")]
        self.assertEqual(len(appendix), 2)
        for line in appendix:
            number = int(line.split()[-1])
            self.assertIn(line.split(".")[1].strip().rstrip(". 0123456789"),
                          " ".join(pages[number - 1][:2]))

    def test_outline_has_every_part_and_every_page_under_its_run(self):
        path = self.write_book()
        check = run(["qpdf", "--check", path])
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        pages = pdf_pages(path)
        outline = pdf_structure.outline(path)
        top = [(page, title) for level, page, title in outline if level == 0]
        self.assertEqual(top, [(2, "Contents"),
                               (3, "Table I, latitudes 0° to 65°"),
                               (93, "Table I-A, latitudes 66° to 90°"),
                               (183, "Table II, d+b 0° to 179°"),
                               (273, "Appendix A. The rules of the method"),
                               (274, "Appendix B. Accuracy of the tables")])
        self.assertEqual(pages[1][0], "CONTENTS")
        for page, title in top[4:]:
            self.assertIn(title.split(". ")[1], " ".join(pages[page - 1][:2]))
        # Under each table, its runs of ten; under each run, its ten pages,
        # each opening the page whose running head names it.
        tables = {"Table I,": "I", "Table I-A": "I-A", "Table II": "II"}
        table = None
        runs = []
        for level, page, title in outline:
            if level == 0:
                table = next((t for prefix, t in tables.items() if title.startswith(prefix)), None)
            elif level == 1:
                first, last = map(int, re.findall(r"(\d+)°", title))
                self.assertEqual(last - first, 9, title)
                runs.append((table, first, []))
            else:
                angle = int(re.match(r"(t|d\+b) = (\d+)°", title).group(2))
                self.assertEqual(tokens(pages[page - 1][0]), running_head(table, angle), title)
                self.assertEqual(tokens(title), running_head(table, angle)[-len(tokens(title)):])
                runs[-1][2].append(angle)
        self.assertEqual(len(runs), 27)
        for table, first, angles in runs:
            self.assertEqual(angles, list(range(first, first + 10)), (table, first))

    def test_contents_lines_open_the_pages_they_name(self):
        path = self.write_book("--paper", "letter")
        pages = pdf_pages(path)
        links = pdf_structure.links(path)
        self.assertEqual(len(links), 3 + 27 + 2)
        height = 11 * 72
        linked = []
        for page, (left, bottom, right, top), target in links:
            self.assertEqual(page, 2)
            # The text under the link's area, read by pdftotext alone, ends
            # in the page number that the link opens.
            under = run(["pdftotext", "-layout", "-f", "2", "-l", "2", "-x", str(int(left)),
                         "-y", str(int(height - top) + 1), "-W", str(int(right - left)),
                         "-H", str(int(top - bottom) - 2), path, "-"], check=True).stdout
            self.assertEqual(len(under.strip().splitlines()), 1, under)
            self.assertEqual(under.split()[-1], str(target), under)
            linked.append(tokens(under))
        # Every entry of the contents is linked, each once.
        entries = [tokens(l) for l in pages[1] if re.search(r"\.\. +\d+$", l)]
        self.assertEqual(linked, entries)

    def test_document_information(self):
        version = run([TABRELIX, "--version"], check=True).stdout.splitlines()[0].strip()
        for options, layout in (([], "6th edition layout"),
                                (["--edition=5", "--extra-decimal"], "5th edition layout, one")):
            with self.subTest(options=options):
                info = run(["pdfinfo", self.write_book(*options)], check=True).stdout
                fields = dict(re.findall(r"^(\w+):\s+(.*)$", info, re.M))
                self.assertEqual(fields["Title"], f"The H.O. 208 Tables, computed by {version}")
                self.assertEqual(fields["Author"], "The TABRELIX developers")
                self.assertEqual(fields["Creator"], version)
                self.assertIn("Tables I, I-A and II", fields["Subject"])
                self.assertIn(layout, fields["Subject"])
                self.assertIn("celestial navigation", fields["Keywords"])

    def test_title_and_appendix(self):
        pages = pdf_pages(self.write_book())
        version = run([TABRELIX, "--version"], check=True).stdout.splitlines()[0]
        self.assertIn(f"computed by {version}", "\n".join(pages[0]))
        # The first page says what the book holds, and what a navigator with
        # the book alone still has to find elsewhere.
        title = " ".join(" ".join(pages[0]).split())
        holds, lacks = title.split("What it does not hold:")
        self.assertIn("What this book holds: Tables I, I-A and II", holds)
        for missing in ("daily pages", "increments and corrections", "altitude corrections"):
            self.assertIn(missing, lacks)
        appendix = "\n".join(l for p in pages[-3:] for l in p)
        self.assertIn("If value of C+D exceeds 10000 then 10000 is subtracted from C+D.", appendix)
        self.assertIn("Accuracy of the table method (Tables I and II) against the exact triangle",
                      appendix)

    def test_bad_arguments_get_status_2_and_write_nothing(self):
        target = self.path("book.pdf")
        cases = {
            "unknown option": ([target, "--foo"], "unrecognized option '--foo'"),
            "unknown paper": ([target, "--paper", "a5"], "invalid --paper 'a5': expected a4 or letter"),
            "unknown edition": ([target, "--edition=7"], "invalid --edition '7': expected 5 or 6"),
            "no file": ([], "missing the PDF file to write"),
            "two files": ([target, target], "extra operand"),
            # A file that cannot be written is no bad argument: status 1, no Try line.
            "directory missing": ([self.path("no/such/dir/book.pdf")], "cannot write"),
            "a directory": ([self.dir.name], "Is a directory"),
        }
        for name, (args, fault) in cases.items():
            with self.subTest(name):
                done = run([TABRELIX, "book", *args])
                unwritable = name in ("directory missing", "a directory")
                self.assertEqual(done.returncode, 1 if unwritable else 2)
                self.assertEqual(done.stdout, "")
                lines = done.stderr.splitlines()
                self.assertTrue(lines[0].startswith("tabrelix book: "), lines[0])
                self.assertIn(fault, lines[0])
                try_line = ["Try 'tabrelix book --help' for more information."]
                self.assertEqual(lines[1:], [] if unwritable else try_line)
                self.assertFalse(os.path.exists(target))

    def test_ctrl_c_stops_a_shell_loop_of_books(self):
        # Ctrl-C reaches the whole foreground group: the shell as well as the
        # book being written. A shell goes on with its loop when the command
        # merely exited (status 130), and stops when it ended by the signal.
        script = ('for i in 1 2 3; do "$0" book "$1/b$i.pdf"; done; echo "loop went on"')
        child = subprocess.Popen(["bash", "-c", script, TABRELIX, self.dir.name],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                 start_new_session=True)
        while not any(n.startswith(".b1.pdf.") for n in os.listdir(self.dir.name)):
            if child.poll() is not None:
                break
        os.killpg(child.pid, signal.SIGINT)
        out, _ = child.communicate(timeout=60)
        if os.path.exists(self.path("b1.pdf")):
            self.skipTest("the first book was done before the signal came")
        self.assertEqual(out, "", "the loop went on after Ctrl-C")
        self.assertEqual(os.listdir(self.dir.name), [], "no book, no temporary file")

    def test_interrupted_run_leaves_the_existing_file_and_no_temporary(self):
        target = self.path("book.pdf")
        with open(target, "w") as f:
            f.write("the old book\n")
        child = subprocess.Popen([TABRELIX, "book", target], stderr=subprocess.PIPE, text=True)
        # Once the temporary file is there the run is under way: interrupt it.
        while len(os.listdir(self.dir.name)) < 2 and child.poll() is None:
            pass
        child.send_signal(signal.SIGINT)
        _, stderr = child.communicate(timeout=30)
        if child.returncode == 0:
            self.skipTest("the book was done before the signal came")
        # Ended by the signal itself, as a shell loop around it expects.
        self.assertEqual(child.returncode, -signal.SIGINT, stderr)
        with open(target) as f:
            self.assertEqual(f.read(), "the old book\n")
        self.assertEqual(os.listdir(self.dir.name), ["book.pdf"], "no temporary file left")

    def test_help_on_standard_output(self):
        done = run([TABRELIX, "book", "--help"])
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertTrue(done.stdout.startswith("Usage: tabrelix book "), done.stdout)

    def test_failed_write_leaves_the_existing_file_untouched(self):
        target = self.path("book.pdf")
        with open(target, "w") as f:
            f.write("the old book\n")

        def small_files():  # the PDF cannot grow past 64 kB: the write fails part way
            resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        done = book(target, preexec_fn=small_files)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
        self.assertIn("tabrelix book: ", done.stderr)
        with open(target) as f:
            self.assertEqual(f.read(), "the old book\n")
        self.assertEqual(os.listdir(self.dir.name), ["book.pdf"], "no temporary file left")
        # The same command with room to write replaces it.
        self.assertEqual(book(target).returncode, 0)
        self.assertEqual(run(["pdfinfo", target]).returncode, 0)


if __name__ == "__main__":
    TABRELIX = os.path.abspath(sys.argv.pop(1))
    unittest.main()
