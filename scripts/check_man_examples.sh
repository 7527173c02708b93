#!/usr/bin/env bash
# Checks the EXAMPLES section of norvgpssim's man page as man renders it: each example of the
# program's --help is a paragraph of its own, its command line followed by its description,
# and the section names where the example scenarios are.
#   scripts/check_man_examples.sh PROGRAM [MANPAGE]   (no MANPAGE: the installed page)
set -euo pipefail
program=$1
if [ $# -ge 2 ]; then page=(-l "$2"); else page=(norvgpssim); fi
# Wide enough that no command or description is wrapped.
rendered=$(MANWIDTH=250 man -P cat "${page[@]}" 2>/dev/null)
# The section runs to the next heading or the page's footer: the next line indented less.
section=$(awk '/^EXAMPLES/ { on = 1; next } on && NF && match($0, /[^ ]/) < 8 { exit } on' <<<"$rendered")
[ -n "$section" ] || { echo "the man page has no EXAMPLES section"; exit 1; }

# An example paragraph: a command at the section's indent, its description below, deeper.
report=$(awk '
  /^$/ { if (want) bad = bad "\n  no description: " command; n = 0; want = 0; next }
  { n++; indent = match($0, /[^ ]/) - 1; text = substr($0, indent + 1) }
  n == 1 && text ~ /^norvgpssim( |$)/ {
    if (indent != 7) bad = bad "\n  not a paragraph of its own: " text
    else { examples++; command = text; want = 1 }
    next
  }
  n == 2 && want { if (indent <= 7 || text ~ /^norvgpssim /) bad = bad "\n  no description: " command; want = 0; next }
  n >= 2 && text ~ /^norvgpssim / { bad = bad "\n  run into the paragraph before: " text }
  END { if (want) bad = bad "\n  no description: " command; printf "%d%s", examples, bad }
' <<<"$section")
count=${report%%$'\n'*}
problems=${report#"$count"}
expected=$("$program" --help | awk '/^Examples:/ { on = 1; next } on && /^[^ ]/ { exit } on && /^  norvgpssim/' | wc -l)
[ -z "$problems" ] || { echo "man page examples:$problems"; exit 1; }
[ "$count" -eq "$expected" ] ||
  { echo "the man page shows $count examples as paragraphs, --help has $expected"; exit 1; }
grep -q "norvgpssim/examples/" <<<"$section" ||
  { echo "the man page's examples do not say where the example scenarios are"; exit 1; }
echo "man page examples: $count, each its own paragraph"
