#!/usr/bin/env python3
"""The layering check on small trees built for each case: it passes a tree
that keeps the rule and names every include that breaks it."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

CODE_MAP = """# Code map
<!-- layering rule: begin -->
| layer | may include | outside headers |
|---|---|---|
| core | — | standard library only |
| console | core | any |
| app | core, console/terminal.h | standard library only |
| cli | * | any |
<!-- layering rule: end -->
"""

CLEAN = {
    "src/core/screen.h": '#include <string>\n#include <cstdint>\n',
    "src/core/trig.cpp": '#include "core/trig.h"\n#include "core/screen.h"\n',
    "src/console/terminal.h": '#include "core/screen.h"\n',
    "src/console/curses_terminal.cpp": '#include <curses.h>\n#include "console/terminal.h"\n',
    "src/app/program.cpp": '#include "console/terminal.h"\n#include <vector>\n',
    "src/cli/main.cpp": '#include <unistd.h>\n#include "console/curses_terminal.h"\n'
                        '#include "app/program.h"\n',
}


def faults_of(extra_files):
    """The faults the check finds in the clean tree with `extra_files` added or replaced."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "CODE-MAP.md").write_text(CODE_MAP)
        for name, text in {**CLEAN, **extra_files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return check_layers.check(root)


class LayeringCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_rule_passes(self):
        self.assertEqual(faults_of({}), [])

    def test_each_stray_include_is_named_with_its_line(self):
        cases = [
            # a lower layer reaching up
            ({"src/core/trig.cpp": '#include <cmath>\n#include "app/program.h"\n'},
             'src/core/trig.cpp:2: core may not include "app/program.h"'),
            # a layer allowed one header of another, not the rest of it
            ({"src/app/program.cpp": '#include "console/curses_terminal.h"\n'},
             'src/app/program.cpp:1: app may not include "console/curses_terminal.h"'),
            # an outside library in a standard-library-only layer
            ({"src/core/screen.h": '#include <curses.h>\n'},
             "src/core/screen.h:1: core may include only the standard library, not <curses.h>"),
            # an include that does not say which layer it comes from
            ({"src/app/menu.cpp": '#include "screen.h"\n'},
             'src/app/menu.cpp:1: "screen.h" does not name a layer\'s folder'),
            # a folder the rule does not know, and a file outside every folder
            ({"src/extra/x.cpp": ""}, "src/extra/: a folder the layering rule does not name"),
            ({"src/main.cpp": ""}, "src/main.cpp: a source file outside every layer"),
        ]
        for files, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(faults_of(files), [expected])


if __name__ == "__main__":
    unittest.main()
