#!/usr/bin/env python3
"""Writes a C++ program that takes the address of every name the public headers promise.

  public_names.py INCLUDE_DIR OUTPUT.cpp

Reads every header under INCLUDE_DIR/norv and finds what a program links against: functions
and variables declared at namespace scope, and the member functions, constructors and
destructors of classes that a header declares but does not define inline (public and
protected: a subclass reaches the protected ones). Templates, inline definitions, deleted and
defaulted members and constants defined in the header need nothing from the library and are
left out. Built and linked against the installed shared library, the program fails to link on
any such name that the library does not export. Virtual members are reached through the
vtable, which the library exports with the class; a member pointer to them needs no symbol.
A construct it cannot read (an anonymous namespace, a class head with attributes, a constructor
with an initializer list, a trailing return type, a conversion operator, a pointer to function,
a friend function declared only in a class...) stops it with the header and the statement,
rather than leaving a name out unseen.
"""
import pathlib
import re
import sys

ACCESS = re.compile(r"^(public|protected|private)\s*:(?!:)\s*")
CLASS_HEAD = re.compile(r"^(template\s*<.*>\s*)?(class|struct|union)\s+(?:NORV_(?:ENGINE_)?API\s+)?(\w+)\b")
SPECIFIERS = re.compile(r'extern\s*"C"|\[\[.*?\]\]'
                        r"|\b(NORV_API|NORV_ENGINE_API|explicit|virtual|static|extern|inline|constexpr)\b")


class Unreadable(Exception):
    """A header construct the generator cannot read: it stops rather than miss a name."""


def refuse(what, text):
    raise Unreadable(f"{what}: {' '.join(text.split())}")


def strip_comments(text):
    """The text without comments and preprocessor lines; string literals kept as they are."""
    out, i = [], 0
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', re.S)
    for m in pattern.finditer(text):
        out.append(text[i:m.start()])
        out.append(m.group() if m.group()[0] in "\"'" else " ")
        i = m.end()
    out.append(text[i:])
    return "\n".join(line for line in "".join(out).split("\n") if not line.lstrip().startswith("#"))


def balanced(text, start, open_char, close_char):
    """Index just past the bracket that closes the one at text[start]."""
    depth = 0
    for i in range(start, len(text)):
        depth += {open_char: 1, close_char: -1}.get(text[i], 0)
        if depth == 0:
            return i + 1
    raise ValueError(f"unbalanced {open_char} at {start}")


class Scope:
    def __init__(self, kind, name="", access="public", template=False):
        self.kind, self.name, self.access, self.template = kind, name, access, template


def statements(text):
    """(scope stack, statement) for each declaration that ends in ';' outside any body."""
    scopes, current, i = [Scope("namespace")], "", 0
    while i < len(text):
        c = text[i]
        if c == "(":
            end = balanced(text, i, "(", ")")
            current, i = current + text[i:end], end
            continue
        if c == "{":
            head = ACCESS.sub("", current.strip())
            while ACCESS.match(head):
                head = ACCESS.sub("", head)
            m = CLASS_HEAD.match(head)
            if re.fullmatch(r"namespace\s+[\w:]+", head) or head == 'extern "C"':
                scopes.append(Scope("namespace", head.split()[1] if head.startswith("namespace") else ""))
                current, i = "", i + 1
                continue
            if m and "(" not in head:
                take_access(scopes[-1], current)
                template = bool(m.group(1)) or any(s.template for s in scopes)
                scopes.append(Scope("class", m.group(3), "private" if m.group(2) == "class" else "public",
                                    template))
                current, i = "", i + 1
                continue
            if re.match(r"^(template\s*<.*>\s*)?(class|struct|union)\b|.*\bnamespace\b", head):
                refuse("a class or namespace head it cannot read", head)
            end = balanced(text, i, "{", "}")
            if re.search(r"\)\s*(const|noexcept|override|final|&|\s)*$", head) or head.startswith("enum"):
                if head.startswith("enum"):  # an enumeration: its body, then up to ';'
                    current += text[i:end]
                    i = end
                    continue
                take_access(scopes[-1], current)
                current, i = "", end  # a function defined here: needs nothing from the library
                continue
            if re.search(r"\)\s*(const|noexcept|&|\s)*(:(?!:)|->)", head) \
                    or not re.search(r"[\w\]>=]$", head):
                refuse("a body or initializer it cannot read", head)
            current, i = current + text[i:end], end  # a brace initializer
            continue
        if c == "}":
            scopes.pop()
            current, i = "", i + 1
            if i < len(text) and text[i:].lstrip().startswith(";"):
                i = text.index(";", i) + 1
            continue
        if c == ";":
            yield scopes, take_access(scopes[-1], current)
            current, i = "", i + 1
            continue
        current, i = current + c, i + 1


def take_access(scope, statement):
    """The statement without leading access labels, which set the scope's access."""
    statement = statement.strip()
    while m := ACCESS.match(statement):
        scope.access = m.group(1)
        statement = statement[m.end():]
    return " ".join(statement.split())


def without_defaults(params):
    """A parameter list without its default arguments."""
    parts, depth, piece = [], 0, ""
    for c in params:
        depth += c in "(<{[" and 1 or c in ")>}]" and -1 or 0
        if c == "," and depth == 0:
            parts.append(piece)
            piece = ""
        else:
            piece += c
    parts.append(piece)
    kept = []
    for p in parts:
        depth, cut = 0, len(p)
        for k, c in enumerate(p):
            depth += c in "(<{[" and 1 or c in ")>}]" and -1 or 0
            if c == "=" and depth == 0:
                cut = k
                break
        kept.append(p[:cut].strip())
    return ", ".join(p for p in kept if p)


def declaration(statement):
    """(kind, return type, name, params, qualifiers, static) of a declaration, or None."""
    if not statement or re.match(r"^(using|typedef|static_assert|enum|namespace|template\s*<\s*\w)",
                                 statement):
        return None
    if re.match(r"^friend\s+(class|struct)\b", statement):
        return None
    if re.search(r"\bfriend\b", statement) and not re.search(r"=\s*default$", statement):
        refuse("a friend function declared in a class", statement)
    if re.match(r"^(class|struct|union)\s+\w+$", statement):
        return None
    if re.search(r"=\s*(default|delete|0)$", statement):
        return None
    static = bool(re.search(r"\bstatic\b", statement))
    defined_here = bool(re.search(r"\b(constexpr|inline)\b", statement))
    text = SPECIFIERS.sub(" ", re.sub(r"^template\s*<\s*>", "", statement)).strip()
    depth, open_at = 0, None
    for k, c in enumerate(text):
        if c in "<>" and re.search(r"\boperator\s*[<>=-]*$", text[:k]):
            continue  # the name of operator<, operator<< ...
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            open_at = k
            break
    if open_at is not None and re.search(r"=", text[:open_at].replace("operator=", "")):
        return None  # a variable initialized here, or a data member
    if open_at is None:  # a variable
        if defined_here or "=" in text or "{" in text:
            return None
        m = re.search(r"(\w+)\s*(\[[^\]]*\]\s*)*$", text)
        if not m:
            refuse("a variable it cannot name", statement)
        return ("variable", text[: m.start()].strip(), m.group(1), "", "", static)
    if defined_here:
        return None
    close = balanced(text, open_at, "(", ")")
    before = text[:open_at].rstrip()
    m = re.search(r"(~?\w+(?:<[^()]*>)?|operator\W+)$", before)
    if not m or m.group(1) == "operator" or re.search(r"\boperator\s*$", before[: m.start()]) \
            or re.match(r"\(\s*[*&]", text[open_at:]) or "->" in text[close:]:
        refuse("a function it cannot name", statement)
    name, returns = m.group(1), before[: m.start()].strip()
    qualifiers = re.sub(r"\b(override|final)\b", "", text[close:]).strip()
    kind = "function" if returns else ("destructor" if name.startswith("~") else "constructor")
    return (kind, returns, name, without_defaults(text[open_at + 1: close - 1]), qualifiers, static)


def uses(headers):
    """C++ lines that use every name of the headers, grouped by the class that reaches them, and
    the namespaces that declare them (their declarations name their own types unqualified)."""
    free, members, namespaces = [], {}, set()
    for header in headers:
        try:
            for scopes, statement in statements(strip_comments(header.read_text())):
                use(scopes, statement, free, members)
                namespaces.add("::".join(s.name for s in scopes if s.kind == "namespace" and s.name))
        except Unreadable as e:
            raise Unreadable(f"{header}: {e}") from None
    return free, members, namespaces


def use(scopes, statement, free, members):
    """Adds to free, or to members under its class, the line that uses what a statement declares."""
    scope = scopes[-1]
    if any(s.template for s in scopes):
        return
    if scope.access == "private" and not statement.startswith("friend"):  # a friend is public
        return
    found = declaration(statement)
    if not found:
        return
    kind, returns, name, params, qualifiers, static = found
    if kind in ("constructor", "destructor") and name.lstrip("~") != scope.name:
        refuse("a function without a return type", statement)
    path = "::".join(s.name for s in scopes if s.name)
    if scope.kind == "namespace":
        qualified = f"::{path}::{name}" if path else f"::{name}"
        if kind == "variable":
            free.append(f"Keep(&{qualified});")
        else:
            free.append(f"Keep(static_cast<{returns} (*)({params}) {qualifiers}>(&{qualified}));")
        return
    cls = f"::{path}"
    reach = members.setdefault(cls, [])
    if kind == "variable":
        if static:
            reach.append(f"Keep(&Reach::{name});")
    elif kind == "constructor":
        reach.append(f"Keep(BuildFrom<{cls}>(static_cast<void (*)({params})>(nullptr)));")
    elif kind == "destructor":
        reach.append(f"Keep(&Destroy<{cls}>);")
    elif static:
        reach.append(f"Keep(static_cast<{returns} (*)({params})>(&Reach::{name}));")
    else:
        reach.append(f"Keep(static_cast<{returns} ({cls}::*)({params}) {qualifiers}>(&Reach::{name}));")


PROLOGUE = """\
// Generated by tests/install/public_names.py: takes the address of every name that the public
// headers declare and the library must export. Linking this program is the test.
#include <cstdio>
#include <utility>

{includes}

namespace {{

int used = 0;

// Keeps P in memory, so that the program refers to what it points to.
template <class P>
void Keep(P p) {{
  asm volatile("" : : "m"(p) : "memory");
  ++used;
}}

// A constructor and the destructor, called as a program calls them.
template <class C, class... A>
void Build(A... a) {{
  C made(std::forward<A>(a)...);
}}
template <class C, class... A>
auto BuildFrom(void (*)(A...)) {{
  return &Build<C, A...>;
}}
template <class C>
void Destroy(C* c) {{
  c->C::~C();
}}

}}  // namespace

using namespace norv;
"""


def program(include_dir):
    headers = sorted((include_dir / "norv").rglob("*.h"))
    free, members, namespaces = uses(headers)
    lines = [PROLOGUE.format(includes="\n".join(
        f'#include "{h.relative_to(include_dir)}"' for h in headers))]
    lines += [f"using namespace {n};" for n in sorted(namespaces) if n.startswith("norv::")]
    members = {cls: reach for cls, reach in members.items() if reach}
    for n, (cls, reach) in enumerate(sorted(members.items())):
        lines.append(f"struct Reach{n} : {cls} {{\n  using Reach = Reach{n};\n  static void Use() {{")
        lines += [f"    {line}" for line in reach]
        lines.append("  }\n};\n")
    lines.append("int main() {")
    lines += [f"  {line}" for line in free]
    lines += [f"  Reach{n}::Use();" for n in range(len(members))]
    lines.append('  std::printf("%d public names linked\\n", used);\n}')
    return "\n".join(lines) + "\n", len(free) + sum(len(r) for r in members.values())


def main():
    include_dir, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    try:
        text, count = program(include_dir)
    except Unreadable as e:
        sys.exit(f"public_names.py cannot read {e}")
    if count == 0:
        sys.exit("no public names found")
    output.write_text(text)


if __name__ == "__main__":
    main()
