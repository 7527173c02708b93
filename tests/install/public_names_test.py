#!/usr/bin/env python3
"""Shows that tests/install/public_names.py uses each name a header declares for the library to
define, leaves out what the header defines itself, and stops on a construct it cannot read."""
import importlib.util
import pathlib
import tempfile
import unittest

found = importlib.util.spec_from_file_location(
    "public_names", pathlib.Path(__file__).resolve().with_name("public_names.py"))
public_names = importlib.util.module_from_spec(found)
found.loader.exec_module(public_names)

# A header's text inside namespace norv, and what the generated program must and must not use.
READ = [
    ("int Count(double x = 1.0);", ["int (*)(double x) >(&::norv::Count)"], []),
    ("extern int Level;", ["Keep(&::norv::Level);"], []),
    ("extern const char* Names[];", ["Keep(&::norv::Names);"], []),
    ("bool operator<(const T&, const T&);", ["(&::norv::operator<)"], []),
    ('extern "C" void Hook();', ["void (*)() >(&::norv::Hook)"], []),
    ("class NORV_API T { public: T(int a); ~T(); void A() const; static int S; };",
     ["BuildFrom<::norv::T>(static_cast<void (*)(int a)>", "Destroy<::norv::T>",
      "void (::norv::T::*)() const>(&Reach::A)", "Keep(&Reach::S);"], []),
    ("class T { void Hidden(); protected: void Reached(); };", ["&Reach::Reached"], ["Hidden"]),
    ("namespace engine { class NORV_ENGINE_API S { public: S(E e); E Next(); }; }",
     ["using namespace norv::engine;", "BuildFrom<::norv::engine::S>(static_cast<void (*)(E e)>",
      "E (::norv::engine::S::*)() >(&Reach::Next)"], []),
    ("inline int Here() { return 1; } constexpr int Two = 2; int Same() = delete;"
     " template <class X> void Generic(X); struct U { void Made() {} int Data; };",
     [], ["Here", "Two", "Same", "Generic", "Made", "Data"]),
]

# Constructs the generator cannot read; each would otherwise leave a name out unseen.
REFUSED = [
    "namespace { void F(); }",
    "inline namespace v2 { void F(); }",
    "struct [[nodiscard]] T { void F(); };",
    "class T { public: T() : a{1} {} int a; void F(); };",
    "auto F() -> int;",
    "class T { public: operator bool() const; };",
    "class T { public: bool operator()(int) const; };",
    "void (*Hook)(int);",
    "class T { friend void F(T); };",
    "class T { public: DECLARE_SOMETHING(T); };",
]


def generated(body):
    with tempfile.TemporaryDirectory(prefix="norv-public-names-") as root:
        header = pathlib.Path(root) / "norv" / "Header.h"
        header.parent.mkdir()
        header.write_text(f"#pragma once\n// a header\nnamespace norv {{\n{body}\n}}\n")
        return public_names.program(pathlib.Path(root))[0]


class PublicNamesTest(unittest.TestCase):
    def test_uses_what_the_library_defines_and_nothing_else(self):
        for body, used, left_out in READ:
            with self.subTest(body):
                text = generated(body)
                for use in used:
                    self.assertIn(use, text)
                for name in left_out:
                    self.assertNotIn(name, text.split("using namespace norv;")[1])

    def test_stops_on_what_it_cannot_read(self):
        for body in REFUSED:
            with self.subTest(body), self.assertRaises(public_names.Unreadable):
                generated(body)


if __name__ == "__main__":
    unittest.main()
