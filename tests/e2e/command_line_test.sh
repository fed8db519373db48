#!/usr/bin/env bash
# The program's arguments on the real binary: --help and --version print and end without
# touching the terminal, and a wrong argument ends with status 2 and one line on standard
# error, the terminal and the files left as they were.
source "$(dirname "$0")/lib.sh"

help_and_version_print_and_end() {
  local output
  output=$("$E2E_BINARY" --version 2> "$E2E_DIR/stderr") || e2e_fail "--version ended with $?"
  [[ "$output" == "yelt $YELT_VERSION" ]] || e2e_fail "--version printed \"$output\""
  output=$("$E2E_BINARY" --help 2>> "$E2E_DIR/stderr") || e2e_fail "--help ended with $?"
  [[ "$output" == "Usage: yelt "* && "$output" == *"man yelt" ]] ||
    e2e_fail "--help printed \"$output\""
  [[ ! -s "$E2E_DIR/stderr" ]] || e2e_fail "standard error got \"$(cat "$E2E_DIR/stderr")\""
}

wrong_argument_leaves_terminal_and_files_alone() {
  printf 'old values\r\n' > "$E2E_WORK/yelt1.dat"
  local before
  before=$(ls -l --time-style=full-iso "$E2E_WORK")
  E2E_ARGUMENTS=(--bogus)
  e2e_start
  E2E_ARGUMENTS=()
  e2e_wait_exit
  e2e_expect_status 2
  e2e_expect_restored
  e2e_expect_row 1 'yelt: unknown argument "--bogus" (yelt --help lists the options)'
  [[ -z $(e2e_screen | sed 1d | tr -d '[:space:]') ]] || e2e_fail "more than one line shown"
  [[ $(ls -l --time-style=full-iso "$E2E_WORK") == "$before" ]] ||
    e2e_fail "the working folder changed: $(ls -la "$E2E_WORK")"
  e2e_expect_file yelt1.dat 'old values\r\n'
}

e2e_run_cases help_and_version_print_and_end wrong_argument_leaves_terminal_and_files_alone
