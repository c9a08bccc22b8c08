#!/usr/bin/env python3
"""The documents as a reader meets them: the README within its 200 lines,
and every relative link of each document named resolving to a file of the
tree, and to a heading of it where the link names one (as GitHub makes a
heading's anchor). Says each fault, with its file and line.
Usage: tests/docs/links.py README.md CONTRIBUTING.md docs/*.md"""
import os
import re
import sys

README_LINES = 200


def anchors(path):
    with open(path, encoding="utf-8") as text:
        headings = re.findall(r"^#+ (.*)$", text.read(), re.M)
    return {re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-") for heading in headings}


def faults(path):
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")
    if os.path.basename(path) == "README.md" and len(lines) - 1 > README_LINES:
        yield f"{path}: {len(lines) - 1} lines, more than {README_LINES}"
    for number, line in enumerate(lines, 1):
        for target in re.findall(r"\]\(([^)\s]+)\)", line):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            linked = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
            if not os.path.exists(linked):
                yield f"{path}:{number}: {target}: there is no {linked}"
            elif anchor and linked.endswith(".md") and anchor not in anchors(linked):
                yield f"{path}:{number}: {target}: {linked} has no heading #{anchor}"


found = [fault for path in sys.argv[1:] for fault in faults(path)]
print("\n".join(found) if found else f"every link of {len(sys.argv) - 1} documents resolves")
sys.exit(1 if found else 0)
