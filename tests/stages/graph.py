"""The test command's graph as CTest holds it, for this machine: every stage
(graph.txt) and every other test that makes a fixture (the Windows and web
tests' set-ups), with the fixtures that it needs and makes, the tests it
waits for besides, whether it is heavy, and what a stage needs of the
machine (found out as it starts). Reads CTest's list of the tests.
Usage: ctest --test-dir build-test --show-only=json-v1 | python3 tests/stages/graph.py"""

import json
import sys


def main():
    tests = json.load(sys.stdin)["tests"]
    properties = {test["name"]: {p["name"]: p["value"] for p in test.get("properties", [])} for test in tests}
    commands = {test["name"]: test.get("command", []) for test in tests}
    rows = []
    for name, own in properties.items():
        makes = own.get("FIXTURES_SETUP", [])
        if "stage" not in own.get("LABELS", []) and not makes:
            continue
        needs = own.get("FIXTURES_REQUIRED", [])
        # CTest lists the tests that make what it needs among those it waits for.
        after = {test for test in own.get("DEPENDS", [])
                 if not set(properties[test].get("FIXTURES_SETUP", [])) & set(needs)}
        waits = "every other test" if after and after >= set(properties) - {name} else ", ".join(sorted(after))
        heavy = "heavy" if own.get("RESOURCE_GROUPS") else ""
        command = commands[name]
        where = command[1] if command and command[0].endswith("/stage.sh") and command[1] != "-" else ""
        rows.append((name, ", ".join(needs), ", ".join(makes), waits, heavy, where))
    header = ("test", "needs", "makes", "after", "heavy", "where")
    widths = [max(len(row[column]) for row in rows + [header]) for column in range(len(header))]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
