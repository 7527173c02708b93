#!/usr/bin/env python3
"""Checks the includes of the component, the engine and the program against docs/ARCHITECTURE.md.

Usage: scripts/check_includes.py [--root DIR] [--doc FILE]

Four layers, each above the one before: the component (src/norv and include/norv), the engine
(src/engine and its public headers include/norv/engine), the program (apps/norvgpssim) and the
Python module (python/). Within
a layer, a folder may include its own headers and those of folders on a lower level of the
layer's documented order, nothing else; files directly in a layer's root (the component's
umbrella header, the program's main and runner) may include any folder of their layer. Between
layers:
  - the component includes nothing of the engine or the program;
  - the engine includes the component's public headers only, and nothing of the program; its
    public headers include only public headers;
  - the program includes the engine, the component's public headers and the component's posix
    seam (posix/), no other part of the component's insides;
  - the module includes the public headers of the engine and the component, the component's
    posix seam and the program's outputs/, pacing/ and cli/ (whose errors the outputs raise).
norv/Export.h, the export mark, stands below every folder: any file may include it. Exit status:
0 when every include keeps the order, 1 when one does not or folders include each other in a
cycle (each offending include is listed as file:line: from-folder -> to-folder), 2 when an order
cannot be read from the document.
"""
import argparse
import pathlib
import re
import sys

HEADINGS = {  # layer -> the heading of its numbered list of folders
    "component": "## Folders, lowest first",
    "engine": "## The engine's folders, lowest first",
    "program": "## The program's folders, lowest first",
    "module": "## The Python module's folders, lowest first",
}
LEVEL_LINE = re.compile(r"^\d+\.\s+((?:`[\w-]+/`[\s,]*)+)")
FOLDER_NAME = re.compile(r"`([\w-]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<(norv/[^>]+)>)')
SOURCES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".inc"}
UMBRELLA = ""  # the files directly in a layer's root: above every folder of the layer
BASE = {"norv/Export.h"}  # ...except these, below every folder
ENGINE_API = "api"  # the engine's public headers, below every folder of the engine
SEAM = "posix"  # the component's one inside the program may use
MODULE_USES = {"outputs", "pacing", "cli"}  # the program's folders the module runs on


class Place:
    """Where a file stands: its layer, its folder in the layer, and for the component whether it
    is a public header."""

    def __init__(self, layer, folder, public=False):
        self.layer, self.folder, self.public = layer, folder, public

    def name(self):
        prefix = "" if self.layer == "component" else self.layer + "/"
        return prefix + (self.folder or ("norv/" if self.layer == "component" else ""))


class Tree:
    def __init__(self, root):
        self.root = root
        self.component = [root / "src" / "norv", root / "include" / "norv"]
        self.engine_api = root / "include" / "norv" / "engine"
        self.engine = root / "src" / "engine"
        self.program = root / "apps" / "norvgpssim"
        self.module = root / "python"

    def place(self, path):
        """The Place of a path, None outside every layer."""
        for top, layer in ((self.engine_api, "engine"), (self.engine, "engine"),
                           (self.program, "program"), (self.module, "module"),
                           *((c, "component") for c in self.component)):
            try:
                parts = path.relative_to(top).parts
            except ValueError:
                continue
            if top == self.engine_api:
                return Place("engine", ENGINE_API, public=True)
            folder = parts[0] if len(parts) > 1 else UMBRELLA
            return Place(layer, folder, public=top == self.component[1])
        return None

    def sources(self):
        for top in (*self.component, self.engine, self.program, self.module):
            if top.is_dir():
                for source in sorted(top.rglob("*")):
                    if source.suffix in SOURCES and source.is_file():
                        yield source

    def resolve(self, text, source, origin):
        """The file an include names, as the compiler finds it for a file of origin's layer:
        beside the including file, then the include folders; None when not in the tree (a
        system or third-party header)."""
        if text in BASE:
            return None
        beside = [source.parent / text]
        include, src = self.root / "include", self.root / "src"
        # The layer's own include folders first; then the others, so that an include of a
        # higher layer is found and reported even where the build would not find it.
        folders = {"component": [include, src], "engine": [self.engine, include, src],
                   "program": [self.program, self.engine, include, src],
                   "module": [self.program, include, src]}[origin.layer]
        folders += [f for f in (self.program, self.engine) if f not in folders]
        if text.startswith("norv/"):
            beside = []
        for candidate in beside + [f / text for f in folders]:
            if candidate.is_file():
                return candidate.resolve()
        return None


def read_levels(doc):
    """Layer -> {folder -> level (0 the lowest)}, from the numbered list under each layer's
    heading."""
    found, layer = {}, None
    headings = {heading: name for name, heading in HEADINGS.items()}
    for line in doc.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            layer = headings.get(line.strip())
            continue
        match = LEVEL_LINE.match(line) if layer else None
        if match:
            levels = found.setdefault(layer, {})
            level = len(set(levels.values()))
            for name in FOLDER_NAME.findall(match.group(1)):
                levels[name] = level
    return found


def between_layers(origin, target):
    """Why an include from one layer to another breaks the layering, or None."""
    if origin.layer == "component":
        return "the component includes nothing of the engine or the program above it"
    if origin.layer == "engine":
        if target.layer == "program":
            return "the engine includes nothing of the program above it"
        if not target.public:
            return "the engine uses the component's public headers only"
        return None
    if target.layer == "component" and not target.public and target.folder != SEAM:
        return f"the {origin.layer} uses the component's public headers and its posix seam only"
    if origin.layer == "module":
        if target.layer == "engine" and not target.public:
            return "the module uses the engine's public headers only"
        if target.layer == "program" and target.folder not in MODULE_USES:
            return "the module uses the program's outputs/, pacing/ and cli/ only"
    return None


def within_layer(origin, target, levels):
    """Why an include between two folders of one layer breaks its order, or None."""
    if origin.folder == UMBRELLA:
        return None
    if origin.layer == "engine" and origin.public:
        return "a public header includes only public headers"
    if target.folder == ENGINE_API and target.layer == "engine":
        return None
    for name in (origin.folder, target.folder):
        if name != UMBRELLA and name not in levels:
            return f"folder {name}/ is not in the documented order"
    if target.folder == UMBRELLA:
        return "the files at the root of a layer stand above every folder"
    if levels[target.folder] == levels[origin.folder]:
        return "folders on one level do not include each other"
    if levels[target.folder] > levels[origin.folder]:
        return "a folder includes only folders below it"
    return None


def against_order(origin, target, levels):
    if origin.layer != target.layer:
        return between_layers(origin, target)
    return within_layer(origin, target, levels.get(origin.layer, {}))


def includes(tree):
    """(source, line number, origin Place, target Place, include text) of every include between
    folders."""
    for source in tree.sources():
        origin = tree.place(source)
        lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            text = match and (match.group(1) or match.group(2))
            path = text and tree.resolve(text, source, origin)
            target = path and tree.place(path)
            if target and (target.layer, target.folder) != (origin.layer, origin.folder):
                yield source, number, origin, target, text


def cycles(graph):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--root", type=pathlib.Path, default=here, help="the project's root")
    parser.add_argument("--doc", type=pathlib.Path, help="default: ROOT/docs/ARCHITECTURE.md")
    args = parser.parse_args()
    root = args.root.resolve()
    doc = args.doc or root / "docs" / "ARCHITECTURE.md"
    try:
        levels = read_levels(doc)
    except OSError as error:
        print(f"check_includes: cannot read the order: {error}", file=sys.stderr)
        return 2
    tree = Tree(root)
    present = {tree.place(s).layer for s in tree.sources()}
    for layer in sorted(present - set(levels)):
        print(f"check_includes: no numbered folder list under '{HEADINGS[layer]}' in {doc}",
              file=sys.stderr)
        return 2

    offences, graph, count = [], {}, 0
    for source, number, origin, target, text in includes(tree):
        count += 1
        graph.setdefault(origin.name(), set()).add(target.name())
        reason = against_order(origin, target, levels)
        if reason:
            where = source.relative_to(root)
            offences.append(f"  {where}:{number}: {origin.name()} -> {target.name()} "
                            f"(#include \"{text}\"): {reason}")
    groups = cycles(graph)
    if not offences and not groups:
        print(f"check_includes: {count} includes between folders keep the order of {doc.name}")
        return 0
    if offences:
        print(f"check_includes: {len(offences)} includes go against the order in {doc}:")
        print("\n".join(offences))
    for group in groups:
        print(f"check_includes: the folders {', '.join(group)} include each other in a cycle")
    return 1


if __name__ == "__main__":
    sys.exit(main())
