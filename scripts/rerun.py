#!/usr/bin/env python3
"""rerun.py BUILD: after a failed suite (scripts/suite.sh), runs once more the failed test
cases that wait on a window manager, and only those; answers 0 when each of them passed on
its second run and nothing else failed.

Every test program writes a report of its test cases, BUILD/Testing/cases/<test>.xml
(GoogleTest's XML, cmake/gravelon.cmake gv_test_cases). A case that started a window manager
carries the property "window_manager" there (tests/kit/wmcases.cpp). For each test CTest
names in BUILD/Testing/Temporary/LastTestsFailed.log the report must exist and name the
failed cases, and every one of them must carry the mark; anything else (a failed case
without it, a program that failed with no case failed, no report at all: a crash or a time
limit) fails the run at once, named, with no second run. The marked cases run again as the
test ran them (its command, folder and environment, as `ctest --show-only=json-v1` gives
them), with GTEST_FILTER naming those cases alone, no sharding, a report of their own and
the test's time limit. A case passes on its second run when that report shows it run and
passed (not skipped). Each one that did is written, one a line, "<case> (<test>, BUILD/)",
to BUILD/Testing/second-run.txt (scripts/setup.sh gv_second_runs names them)."""
import json
import os
import signal
import subprocess
import sys
import xml.etree.ElementTree as ET

# CTest's own limit for a test without one.
DEFAULT_TIMEOUT = 1500
MARK = 'window_manager'


def say(text):
    print('rerun.py: ' + text, flush=True)


def cases_of(report):
    """{case: (failed, skipped, marked)} of a GoogleTest XML report; None when it cannot be read."""
    try:
        root = ET.parse(report).getroot()
    except (OSError, ET.ParseError):
        return None
    cases = {}
    for case in root.iter('testcase'):
        name = case.get('classname', '') + '.' + case.get('name', '')
        failed = case.find('failure') is not None or case.find('error') is not None
        skipped = case.find('skipped') is not None or case.get('result') == 'skipped'
        marked = case.get(MARK) is not None or any(
            prop.get('name') == MARK for prop in case.iter('property'))
        cases[name] = (failed, skipped, marked)
    return cases


def test_of(build, name):
    """The command, folder, environment and time limit CTest runs the test with."""
    shown = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'], capture_output=True,
                           text=True, check=True, timeout=120).stdout
    for test in json.loads(shown).get('tests', []):
        if test.get('name') != name:
            continue
        properties = {p['name']: p['value'] for p in test.get('properties', [])}
        environment = dict(os.environ)
        for pair in properties.get('ENVIRONMENT', []):
            key, _, value = pair.partition('=')
            environment[key] = value
        timeout = properties.get('TIMEOUT') or DEFAULT_TIMEOUT
        return test['command'], properties.get('WORKING_DIRECTORY', build), environment, float(timeout)
    return None


def run_again(build, name, cases, report):
    """Runs the cases of the test once more; their report, or None when the run did not end."""
    found = test_of(build, name)
    if not found:
        say('%s: CTest does not know it' % name)
        return None
    command, folder, environment, timeout = found
    environment['GTEST_FILTER'] = ':'.join(cases)
    environment['GTEST_OUTPUT'] = 'xml:' + report
    for key in ('GTEST_TOTAL_SHARDS', 'GTEST_SHARD_INDEX'):
        environment.pop(key, None)
    if os.path.exists(report):
        os.remove(report)
    say('%s: running %s once more' % (name, ', '.join(cases)))
    process = subprocess.Popen(command, cwd=folder, env=environment, start_new_session=True)
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        # Every wait has its limit: the test and what it started are stopped.
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        say('%s: did not end within %g s; stopped' % (name, timeout))
        return None
    return cases_of(report)


def main(build):
    build = build.rstrip('/')
    # The tests run in folders of their own: the reports are named whole.
    folder = os.path.join(os.path.abspath(build), 'Testing', 'cases')
    second = os.path.join(build, 'Testing', 'second-run.txt')
    try:
        with open(os.path.join(build, 'Testing', 'Temporary', 'LastTestsFailed.log')) as log:
            failed_tests = [line.strip().split(':', 1)[1] for line in log if ':' in line]
    except OSError:
        failed_tests = []
    if not failed_tests:
        say('CTest names no failed test: nothing is run again')
        return 1
    again, others = {}, []
    for name in failed_tests:
        cases = cases_of(os.path.join(folder, name + '.xml'))
        if cases is None:
            others.append('%s (no report of its test cases: it ended early)' % name)
            continue
        failed = [case for case, (bad, _, _) in cases.items() if bad]
        if not failed:
            others.append('%s (it failed with no test case failed)' % name)
            continue
        others += ['%s (%s)' % (case, name) for case in failed if not cases[case][2]]
        marked = [case for case in failed if cases[case][2]]
        if marked:
            again[name] = marked
    if others:
        say('failed, and not run again (no window manager test case): ' + ', '.join(others))
        return 1
    passed = []
    for name, cases in again.items():
        seen = run_again(build, name, cases, os.path.join(folder, name + '.again.xml'))
        if seen is None:
            return 1
        for case in cases:
            result = seen.get(case)
            if result is None or result[0] or result[1]:
                why = 'did not run' if result is None else 'failed' if result[0] else 'was skipped'
                say('%s (%s) %s on its second run' % (case, name, why))
                return 1
            passed.append('%s (%s, %s/)' % (case, name, build))
    with open(second, 'w') as out:
        out.write(''.join(line + '\n' for line in passed))
    say('passed only on their second run: ' + ', '.join(passed))
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
