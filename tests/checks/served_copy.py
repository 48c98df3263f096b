#!/usr/bin/env python3
"""Runs two cases of a window test program through case_runner, one after the other, as ctest
runs them:

  served_copy.py RUNNER PROGRAM

ServedCopy.FailsLeavingSomethingBehind fails after leaving something behind in its process;
ServedCopy.FindsNothingAnEarlierCaseLeftBehind fails when it runs in that process. The copy of
the program that served the failed case has to end, so the second case runs in a fresh one.
VR_SERVED_COPY_CHECK in the environment makes the two cases (no other run has them), and gives
them a copy of their own.
"""
import subprocess
import sys


def run_case(runner, program, case):
    done = subprocess.run([runner, '--timeout=120', program, f'--gtest_filter={case}'],
                          capture_output=True, text=True, errors='replace', check=False)
    print(f'--- {case} (exit code {done.returncode})')
    print(done.stdout + done.stderr)
    return done.returncode, done.stdout + done.stderr


def main(runner, program):
    code, _ = run_case(runner, program, 'ServedCopy.FailsLeavingSomethingBehind')
    if code == 0:
        print('the case meant to fail passed: is VR_SERVED_COPY_CHECK set?')
        return 1
    case = 'ServedCopy.FindsNothingAnEarlierCaseLeftBehind'
    code, output = run_case(runner, program, case)
    if code != 0:
        print('a case ran in the copy that had run a failed case')
        return 1
    # a filter that names no case passes too
    if f'[       OK ] {case}' not in output:
        print(f'{case} did not run')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
