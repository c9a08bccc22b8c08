"""The test command's table: every stage with its result, its time, the
processor time of what it ran (user and system, as tests/stages/stage.sh
prints it) and, if it was skipped or not run, why; then the suite's tests, a line per folder of
tests/. Reads CTest's JUnit report and its list of the tests (json-v1).
Usage: python3 tests/stages/table.py REPORT.xml TESTS.json"""

import json
import os
import sys
import xml.etree.ElementTree as ElementTree


def folder_of(test, graph):
    """The folder of tests/ whose CMakeLists.txt added the test."""
    node = test.get("backtrace")
    while node is not None:
        path = graph["files"][graph["nodes"][node]["file"]]
        parts = path.replace(os.sep, "/").split("/")
        if len(parts) >= 3 and parts[-3] == "tests" and parts[-1] == "CMakeLists.txt":
            return parts[-2]
        node = graph["nodes"][node].get("parent")
    return "other"


def duration(seconds):
    minutes, seconds = divmod(round(seconds), 60)
    return f"{minutes}:{seconds:02d}"


def processor_time(case):
    """The stage's processor time, as its last such line says, or nothing."""
    out = case.findtext("system-out") or ""
    seconds = [line.split()[2] for line in out.splitlines() if line.startswith("processor time: ")]
    return duration(float(seconds[-1])) if seconds else ""


def verdict(case):
    """The result, and why it was skipped or not run."""
    status = case.get("status")
    out = case.findtext("system-out") or ""
    if status == "run":
        return "passed", ""
    if status == "fail":
        return "FAILED", "its output is above"
    skipped = case.find("skipped")
    reason = next((line[len("skipped: "):] for line in out.splitlines() if line.startswith("skipped: ")), "")
    if skipped is not None and skipped.get("message", "").startswith("SKIP_RETURN_CODE"):
        return "skipped", reason
    # Not run: a stage it needs failed, or the run was cut short.
    return "not run", (out.strip() or (skipped.get("message", "") if skipped is not None else ""))


def main(report, listing):
    cases = {case.get("name"): case for case in ElementTree.parse(report).getroot().iter("testcase")}
    tests = json.load(open(listing))
    graph = tests["backtraceGraph"]
    stages, suites = [], {}
    for test in tests["tests"]:
        case = cases.get(test["name"])
        if case is None:
            continue
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        result, why = verdict(case)
        seconds = float(case.get("time") or 0)
        if "stage" in labels:
            stages.append((test["name"], result, duration(seconds), processor_time(case), why))
        else:
            suite = suites.setdefault(folder_of(test, graph), [0, 0, 0.0])
            suite[0] += 1
            suite[1] += result != "passed"
            suite[2] += seconds
    rows = stages + [(f"tests/{folder} ({count} tests)", f"{failed} not passed" if failed else "passed",
                      duration(seconds), "", "time summed over its tests")
                     for folder, (count, failed, seconds) in sorted(suites.items())]
    width = max([len("stage")] + [len(row[0]) for row in rows])
    print()
    print(f"{'stage':<{width}}  {'result':<13}  {'time':>7}  {'cpu':>7}  why")
    for name, result, time, cpu, why in rows:
        print(f"{name:<{width}}  {result:<13}  {time:>7}  {cpu:>7}  {why}".rstrip())
    print()


if __name__ == "__main__":
    main(*sys.argv[1:])
