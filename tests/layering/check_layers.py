#!/usr/bin/env python3
"""Checks every #include of src/ against the layering rule of CODE-MAP.md.

The rule is the table between the "layering rule: begin" and "end" markers
at the top of CODE-MAP.md: for each folder of src/ (a layer), the other
layers (or single headers, like console/terminal.h) its files may include,
and whether they may include headers from outside the project or only the
C++ standard library. A layer may always include its own headers.

The command line is two floors: the kit (row `cli`, the files of src/cli/
itself) and each companion (row `cli/NAME`, one folder src/cli/NAME/ each).
A companion may include its own folder and the kit (`cli` in its row), never
another companion's folder; the kit includes no companion. In CMakeLists.txt
each `tabrelix_companion(NAME DEPENDS ...)` names exactly the layers its
folder includes (the kit and core come with the kit), and never another
companion's library.

Usage: check_layers.py [ROOT]   (ROOT holds CODE-MAP.md and src/; default .)
Prints one line per fault and exits 1 if there is any, 0 otherwise.
"""
import pathlib
import re
import sys

BEGIN = "<!-- layering rule: begin -->"
END = "<!-- layering rule: end -->"

# The headers of the C++ standard library (C++20), including the C headers
# in their <cxxx> form.
STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare
complex concepts condition_variable coroutine deque exception execution
expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits
list locale map memory memory_resource mutex new numbers numeric optional
ostream queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span sstream stack stdexcept stop_token
streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray
variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp
csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Rule:
    """One row of the table: what a layer may include."""

    def __init__(self, layer, allowed, outside):
        self.layer = layer
        self.allowed = allowed  # layer names, "folder/file.h" headers, or "*"
        self.standard_only = outside.lower().startswith("standard library only")

    def permits(self, target, own):
        """True if a file of the layer `own` (this row's layer, or a companion
        NAME for the row cli/NAME) may include the project header `target`."""
        folder = layer_of(target)
        if folder == own:
            return True
        if folder.startswith(COMPANION):
            return False  # another companion's folder, whatever the row says
        return "*" in self.allowed or folder in self.allowed or target in self.allowed


# The row of every companion's folder, src/cli/NAME/.
COMPANION = "cli/"
COMPANION_ROW = "cli/NAME"


def layer_of(path):
    """The layer a path under src/ belongs to: its first folder, or cli/NAME
    for a companion's folder (`cli/fix/fix_report.h` is the companion cli/fix,
    `cli/arguments.h` the kit)."""
    parts = path.split("/")
    if parts[0] == "cli" and len(parts) > 2:
        return COMPANION + parts[1]
    return parts[0]


def read_rules(code_map):
    """The rules from the table in CODE-MAP.md, by layer name."""
    text = code_map.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        raise SystemExit(f"{code_map}: no layering rule between {BEGIN} and {END}")
    rules = {}
    for line in text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines():
        cells = [cell.strip().strip("`") for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("layer", "") or set(cells[0]) <= set("-: "):
            continue
        allowed = {a.strip().strip("`") for a in cells[1].split(",")} - {"", "—", "-"}
        rules[cells[0]] = Rule(cells[0], allowed, cells[2])
    if not rules:
        raise SystemExit(f"{code_map}: the layering rule has no rows")
    return rules


def check(root):
    """Every fault of the tree under `root`, as printable lines."""
    rules = read_rules(root / "CODE-MAP.md")
    src = root / "src"
    faults = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in rules:
            faults.append(f"src/{folder.name}/: a folder the layering rule does not name")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        name = path.relative_to(root).as_posix()
        parts = path.relative_to(src).parts
        if len(parts) < 2:
            faults.append(f"{name}: a source file outside every layer")
            continue
        own = layer_of(path.relative_to(src).as_posix())
        rule = rules.get(COMPANION_ROW if own.startswith(COMPANION) else own)
        if rule is None:
            fault = f"src/{own}/: a companion's folder, and the layering rule has no row {COMPANION_ROW}"
            if own.startswith(COMPANION) and fault not in faults:
                faults.append(fault)
            continue  # otherwise reported once for its folder
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            where = f"{name}:{number}"
            if kind == "<":
                if rule.standard_only and target not in STANDARD_HEADERS:
                    faults.append(f"{where}: {rule.layer} may include only the standard "
                                  f"library, not <{target}>")
            elif "/" not in target or target.split("/", 1)[0] not in rules:
                faults.append(f'{where}: "{target}" does not name a layer\'s folder')
            elif not rule.permits(target, own):
                faults.append(f'{where}: {own} may not include "{target}"')
    return faults + check_companion_links(root)


COMPANION_LINE = re.compile(r"^\s*tabrelix_companion\(([^)]*)\)", re.M)


def included_layers(folder):
    """The layers the sources of `folder` include, by the includes' folders."""
    layers = set()
    for path in folder.rglob("*"):
        if path.suffix in (".h", ".cpp") and path.is_file():
            for line in path.read_text(encoding="utf-8").splitlines():
                match = INCLUDE.match(line)
                if match and match.group(1) == '"' and "/" in match.group(2):
                    layers.add(layer_of(match.group(2)))
    return layers


def check_companion_links(root):
    """Faults of CMakeLists.txt's companion lines: a companion's library links
    the kit and exactly the layers its folder includes, none of another
    companion's libraries."""
    cmake = root / "CMakeLists.txt"
    if not cmake.is_file():
        return []
    faults = []
    for match in COMPANION_LINE.finditer(cmake.read_text(encoding="utf-8")):
        words = match.group(1).split()
        name, rest = words[0], words[1:]
        where = f"CMakeLists.txt: tabrelix_companion({name})"
        if (rest and rest[0] != "DEPENDS") or any(w.isupper() for w in rest[1:]):
            faults.append(f"{where}: takes DEPENDS and the layers, nothing else")
            continue
        named = set()
        for word in rest[1:]:
            if word.startswith("tabrelix_cli"):
                faults.append(f"{where}: names {word}; a companion links the kit alone "
                              f"of the command line, never another companion")
            elif not word.startswith("tabrelix_"):
                faults.append(f"{where}: {word} is not a layer's library")
            else:
                named.add(word[len("tabrelix_"):])
        used = {layer for layer in included_layers(root / "src" / "cli" / name)
                if layer not in ("core", "cli") and not layer.startswith(COMPANION)}
        for layer in sorted(used - named):
            faults.append(f"{where}: includes {layer}/ but does not name tabrelix_{layer}")
        for layer in sorted(named - used):
            faults.append(f"{where}: names tabrelix_{layer} but includes nothing of {layer}/")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the layering rule of CODE-MAP.md")
        return 1
    print("layering: every include of src/ keeps the rule of CODE-MAP.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
