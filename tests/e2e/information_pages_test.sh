#!/usr/bin/env bash
# F1 in a real terminal: all four information pages by space, Page Down and "Q", round to
# the first page, out with Escape and F7 to the main screen, from the menu and a section.
source "$(dirname "$0")/lib.sh"

readonly PAGE1="****   Information of YELT program   ****"
readonly PAGE2="These two calculations are for an ordinary closed core toroid."
readonly PAGE3="3. Core with an air-gap"
readonly PAGE4="****         A note to the user           ****"

pages_in_turn_from_the_menu_then_from_a_section() {
  e2e_start_main_screen

  e2e_keys F1
  e2e_wait_for "$PAGE1"
  e2e_wait_gone "$E2E_TITLE"
  e2e_expect_row 2 "    $PAGE1"
  e2e_expect_row 3 "           1997-03-03  by  YELT authors"
  e2e_expect_row 25 "                                          (esc out  space bar more)"
  e2e_turn_page Space "$PAGE1" "$PAGE2"
  e2e_expect_row 27 "                                           (esc out  space bar more)"
  e2e_turn_page NPage "$PAGE2" "$PAGE3"
  e2e_expect_row 22 "                                                (esc. out     spacebar back)"
  e2e_turn_page Q "$PAGE3" "$PAGE4"
  e2e_expect_row 2 "             $PAGE4"
  e2e_expect_row 26 "                                        (esc. out   spacebar back)"
  e2e_turn_page Space "$PAGE4" "$PAGE1"

  e2e_keys Escape
  e2e_wait_for "$E2E_TITLE"
  e2e_screen_lacks "$PAGE1" || e2e_fail "the page stayed under the main screen"

  e2e_keys 2 F1
  e2e_wait_for "$PAGE1"
  e2e_keys F7
  e2e_wait_for "$E2E_TITLE"
  e2e_running || e2e_fail "F7 on a page ended the program"

  e2e_exit_with_f7
}

e2e_run_cases pages_in_turn_from_the_menu_then_from_a_section
