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
| cli | core, console, app | any |
| cli/NAME | cli, core, console/terminal.h | any |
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
    "src/cli/arguments.h": '#include "core/screen.h"\n',
    "src/cli/fix/fix_report.cpp": '#include "cli/fix/fix_report.h"\n#include "cli/arguments.h"\n'
                                  '#include "console/terminal.h"\n#include "core/screen.h"\n',
    "CMakeLists.txt": "tabrelix_companion(fix DEPENDS tabrelix_console)\n",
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

    def test_the_kit_and_each_companion_keep_their_floors(self):
        cases = [
            # a companion reaching into another companion's folder
            ({"src/cli/plan/plan_report.cpp": '#include "cli/fix/fix_report.h"\n'},
             'src/cli/plan/plan_report.cpp:1: cli/plan may not include "cli/fix/fix_report.h"'),
            # the kit standing on a companion
            ({"src/cli/arguments.cpp": '#include "cli/fix/fix_report.h"\n'},
             'src/cli/arguments.cpp:1: cli may not include "cli/fix/fix_report.h"'),
            # a companion including what its row does not give it (and what
            # its library does not link)
            ({"src/cli/fix/gpx.cpp": '#include "app/program.h"\n'},
             ['src/cli/fix/gpx.cpp:1: cli/fix may not include "app/program.h"',
              "CMakeLists.txt: tabrelix_companion(fix): includes app/ but does not name "
              "tabrelix_app"]),
            # a companion's folder with no row for the companions
            ({"CODE-MAP.md": CODE_MAP.replace("| cli/NAME |", "| cli/X |")},
             "src/cli/fix/: a companion's folder, and the layering rule has no row cli/NAME"),
        ]
        for files, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(faults_of(files),
                                 expected if isinstance(expected, list) else [expected])

    def test_a_companion_links_exactly_the_layers_it_includes(self):
        where = "CMakeLists.txt: tabrelix_companion(fix)"
        cases = [
            # chained onto another companion's library
            ("tabrelix_companion(fix DEPENDS tabrelix_console tabrelix_cli_plan)",
             f"{where}: names tabrelix_cli_plan; a companion links the kit alone of the "
             "command line, never another companion"),
            # a layer it includes, left to come by way of another library
            ("tabrelix_companion(fix)", f"{where}: includes console/ but does not name "
             "tabrelix_console"),
            # a layer named that it does not use
            ("tabrelix_companion(fix DEPENDS tabrelix_console\n   tabrelix_app)",
             f"{where}: names tabrelix_app but includes nothing of app/"),
            # sources from outside its folder built into it
            ("tabrelix_companion(fix SOURCES src/cli/extra.cpp)",
             f"{where}: takes DEPENDS and the layers, nothing else"),
        ]
        for line, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(faults_of({"CMakeLists.txt": line + "\n"}), [expected])


if __name__ == "__main__":
    unittest.main()
