#!/usr/bin/env bash
# The printer on a real terminal: a report through a spooler command into a file, a spooler
# that fails, and a full device that takes the failure route.
source "$(dirname "$0")/lib.sh"

readonly MENU_MARKER="--------------------------"

start_with_printer() {
  e2e_start_main_screen 80 30 "YELT_LPT1=$1"
}

spooler_gets_the_report_when_the_program_ends() {
  start_with_printer "|tee  $E2E_WORK/printed.txt"
  e2e_keys 1
  e2e_wait_for "-> L = ******* uH"
  e2e_keys a && e2e_type 50 && e2e_keys Enter
  e2e_wait_for "Al =  50.00 nH"
  e2e_keys n && e2e_type 10 && e2e_keys Enter
  e2e_wait_for "-> L =   5.00 uH"
  e2e_keys F5 F6
  e2e_exit_with_f7
  local printed="$E2E_WORK/printed.txt"
  [[ -e "$printed" ]] || e2e_fail "the spooler wrote nothing"
  local date_line
  date_line=$(sed -n 4p "$printed")
  [[ "$date_line" =~ ^\ {9}Date:\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ {9}Time:\ [0-9]{2}:[0-9]{2}:[0-9]{2}$'\r'$ ]] ||
    e2e_fail "the date line reads \"$date_line\""
  sed 4d "$printed" > "$E2E_DIR/printed-without-date"
  printf '%s\r\n' \
    "         Toroid inductor design " \
    "         ---------------------------------------" \
    "" \
    "" \
    "-------------------------------------------------------------------------------" \
    "" \
    "         Toroids inductance                                 L =   5.00 uH" \
    "" \
    "                           Al-value:   Al =   50 nH    " \
    "                                        N =   10       " \
    "" > "$E2E_DIR/expected-without-date"
  cmp -s "$E2E_DIR/printed-without-date" "$E2E_DIR/expected-without-date" ||
    e2e_fail "the spooler got $(od -c "$printed" | head -20)"
}

failing_spooler_is_reported_after_the_terminal_is_restored() {
  start_with_printer "|false"
  e2e_keys 1 F5
  e2e_exit_with_f7
  e2e_wait_for 'yelt: printer command "false" failed with exit status 1'
}

full_device_takes_the_failure_route_and_the_program_goes_on() {
  start_with_printer /dev/full
  e2e_keys 1
  e2e_wait_gone "$MENU_MARKER"
  e2e_keys F6
  e2e_wait_for "$MENU_MARKER"
  e2e_keys 2
  e2e_wait_gone "$MENU_MARKER"
  e2e_keys F5
  e2e_wait_for "$MENU_MARKER"
  e2e_exit_with_f7
}

e2e_run_cases spooler_gets_the_report_when_the_program_ends \
  failing_spooler_is_reported_after_the_terminal_is_restored \
  full_device_takes_the_failure_route_and_the_program_goes_on
