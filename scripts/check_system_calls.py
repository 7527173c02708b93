#!/usr/bin/env python3
"""Checks that the library and the CLI make their system calls through the posix seam.

Usage: scripts/check_system_calls.py [--root DIR]

Every source under src/, include/, apps/ and python/ (the module's C++) except src/norv/posix/
(the seam itself) is read with its comments, strings and character literals blanked out, and a
call of a listed system function is refused: `::open(`, `std::signal(`, or an unqualified `open(` where the file declares nothing of
that name itself (a local `write` lambda or an `ioctl` parameter is not the system's). Members
(`x.write(`, `p->open(`) and names of other namespaces (`posix::Close(`) are not calls of the
system. Standard-library streams and std::filesystem are not system calls here.
Exit status: 0 when no such call is found, 1 when one is (each listed as file:line: name).
"""
import argparse
import pathlib
import re
import sys

SCANNED = ("src", "include", "apps", "python")
SEAM = pathlib.PurePosixPath("src/norv/posix")
SOURCES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".inc"}

# The functions that ask the kernel for something (or wrap such a request closely); pure helpers
# on structures (cfmakeraw, sigemptyset, inet_ntop) are not listed.
SYSTEM_CALLS = frozenset("""
    open openat creat close read write pread pwrite readv writev lseek
    fcntl ioctl flock fsync fdatasync fchown fchmod chown chmod umask
    stat lstat fstat fstatat statx access unlink unlinkat link linkat symlink symlinkat readlink
    rename renameat mkdir rmdir mkstemp mkostemp truncate ftruncate
    pipe pipe2 dup dup2 dup3 eventfd eventfd_read eventfd_write signalfd timerfd_create timerfd_settime
    poll ppoll select pselect epoll_create epoll_create1 epoll_ctl epoll_wait
    tcgetattr tcsetattr tcflush tcdrain tcgetpgrp getpgrp isatty ttyname ttyname_r
    posix_openpt grantpt unlockpt ptsname ptsname_r openpty forkpty
    socket socketpair bind listen accept accept4 connect shutdown setsockopt getsockopt
    getsockname getpeername send sendto sendmsg recv recvfrom recvmsg getaddrinfo freeaddrinfo
    sigaction signal sigprocmask pthread_sigmask kill raise prctl fork vfork execv execve execvp
    waitpid nanosleep clock_nanosleep
""".split())

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\S")
KEYWORDS_BEFORE_CALL = {"return", "co_return", "co_yield", "throw", "case", "else", "do", "and",
                        "or", "not", "sizeof", "decltype", "noexcept"}
TAGS = {"struct", "class", "union", "enum"}  # `struct stat` names the type, not a local
IDENTIFIER = re.compile(r"[A-Za-z_]\w*$")
# What ends the declaration of a local name: `auto write = ...`, `IoctlCall ioctl)`, `Lock write(`.
DECLARATION_END = {"=", ")", ",", ";", "{", "(", "["}


def blank(text):
    """text with comments, string and character literals replaced by spaces (newlines kept, so
    line numbers stay)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
                         r"|'(?:\\.|[^'\\\n])*'", re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def tokens(text):
    """(token, line) of text, after blank()."""
    line = 1
    position = 0
    for match in TOKEN.finditer(text):
        line += text.count("\n", position, match.start())
        position = match.start()
        yield match.group(0), line


def declares(previous, following):
    """True when a listed name between these tokens declares something of the file's own."""
    type_before = previous == ">" or (IDENTIFIER.match(previous or "") and
                                      previous not in KEYWORDS_BEFORE_CALL | TAGS)
    return bool(type_before) and following in DECLARATION_END


def calls(text):
    """(line, name) of every direct system call in the source text."""
    found = list(tokens(blank(text)))
    words = [t for t, _ in found]
    local = {words[i] for i in range(1, len(words) - 1)
             if words[i] in SYSTEM_CALLS and declares(words[i - 1], words[i + 1])}
    for i, (word, line) in enumerate(found):
        if word not in SYSTEM_CALLS or i + 1 == len(found) or words[i + 1] != "(":
            continue
        before = words[i - 1] if i > 0 else None
        if before in (".", "->"):
            continue  # a member
        if before == "::":
            scope = words[i - 2] if i > 1 else None
            global_scope = scope is None or scope in KEYWORDS_BEFORE_CALL or \
                not IDENTIFIER.match(scope)
            if global_scope or scope == "std":
                yield line, word  # ::open( or std::signal(
            continue  # another namespace's or class's name
        if word not in local and not declares(before, "("):
            yield line, word


def violations(root):
    """(path relative to root, line, name) of every direct system call outside the seam."""
    for folder in SCANNED:
        for source in sorted((root / folder).rglob("*")):
            relative = source.relative_to(root)
            if source.suffix not in SOURCES or not source.is_file():
                continue
            if pathlib.PurePosixPath(relative.as_posix()).is_relative_to(SEAM):
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for line, name in calls(text):
                yield relative, line, name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[1])
    args = parser.parse_args()
    found = list(violations(args.root))
    for path, line, name in found:
        print(f"{path}:{line}: {name}() called directly; go through posix::SystemCalls()")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
