#!/usr/bin/env python3
"""Runs two cases of a window test program through case_runner, one after the other, as ctest
runs them:

  served_copy.py RUNNER PROGRAM CHECK

failed_case_ends_the_copy: ServedCopy.FailsLeavingSomethingBehind fails after leaving something
behind in its process; ServedCopy.FindsNothingAnEarlierCaseLeftBehind fails when it runs in that
process. The copy of the program that served the failed case has to end, so the second case
runs in a fresh one.

each_case_starts_in_the_same_folder: ServedCopy.LeavesTheWorkingFolderInAFolderItRemoved passes
with the working folder left in a folder it removed; ServedCopy.StartsInTheFolderTheCaseBeforeStartedIn,
run next in the same copy, fails unless it starts in the folder the first started in.

VR_SERVED_COPY_CHECK in the environment makes the cases (no other run has them), and gives them a
copy of their own.
"""
import subprocess
import sys

# the first case, whether it is to pass, the second case, and what its failure means
CHECKS = {
    'failed_case_ends_the_copy': ('ServedCopy.FailsLeavingSomethingBehind', False,
                                  'ServedCopy.FindsNothingAnEarlierCaseLeftBehind',
                                  'a case ran in the copy that had run a failed case'),
    'each_case_starts_in_the_same_folder': ('ServedCopy.LeavesTheWorkingFolderInAFolderItRemoved', True,
                                            'ServedCopy.StartsInTheFolderTheCaseBeforeStartedIn',
                                            'a case started in the working folder the case before left'),
}


def run_case(runner, program, case):
    done = subprocess.run([runner, '--timeout=120', program, f'--gtest_filter={case}'],
                          capture_output=True, text=True, errors='replace', check=False)
    print(f'--- {case} (exit code {done.returncode})')
    print(done.stdout + done.stderr)
    return done.returncode, done.stdout + done.stderr


def main(runner, program, check):
    first, passes, second, fault = CHECKS[check]
    code, output = run_case(runner, program, first)
    if (code == 0) != passes:
        print(f'{first} {"failed" if passes else "passed"}: is VR_SERVED_COPY_CHECK set?')
        return 1
    # a filter that names no case passes too
    if passes and f'[       OK ] {first}' not in output:
        print(f'{first} did not run')
        return 1
    code, output = run_case(runner, program, second)
    if code != 0:
        print(fault)
        return 1
    if f'[       OK ] {second}' not in output:
        print(f'{second} did not run')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
