#!/usr/bin/env bash
# The table that ends `make bench`: every figure the benchmarks print, beside its target and
# the peer measurement it is judged against. Reads the benchmarks' JSON output files.
#
# Each figure below names its benchmark (the run name, or the start of it), the field of the
# benchmark's JSON to show (a counter, real_time or items_per_second), its unit, its target
# (<, <=, =, >= and a number, or "peer" for the peer's value; "-" for none) and its peer: a
# label and a field of the same benchmark, or benchmark:field of another ("-" for none).
# A target is reported as met or MISSED; `make bench` does not fail on it, since timings
# depend on the machine. Counters that no figure names are listed after the table.
set -euo pipefail

figures=$(cat <<'EOF'
Start-up to first frame, median|startupToFirstFrameAndExit|median_ms|ms|< 5|/bin/true|true_median_ms
Start-up, ratio to /bin/true|startupToFirstFrameAndExit|ratio_to_true||-|-|-
Idle CPU while waiting 3 s|idleCpuWhileWaiting|idle_cpu_s|s|= 0|-|-
Full redraw in the model|fullRedraw|real_time|us|< 50|-|-
Terminal bytes per typed digit|bytesPerKeystrokeAtAPrompt|bytes_per_digit|B|< 64|first digit|first_digit_bytes
Terminal bytes per field entry|bytesPerKeystrokeAtAPrompt|field_entry_bytes|B|-|-|-
Viewer, 50 MB to the end marker|viewToTheEndMarker/50/|seconds|s|< 0.5|ratio to wc -l|wc_l_ratio
Viewer peak memory, 50 MB|viewToTheEndMarker/50/|peak_rss_MB|MB|< 8|growth|rss_growth_MB
Viewer terminal updates, 50 MB|viewToTheEndMarker/50/|presents_per_view||= 1|-|-
Viewer, 200 MB to the end marker|viewToTheEndMarker/200/|seconds|s|-|ratio to wc -l|wc_l_ratio
Viewer memory growth, 200 MB|viewToTheEndMarker/200/|rss_growth_MB|MB|= 0|peak|peak_rss_MB
Viewer terminal updates, 200 MB|viewToTheEndMarker/200/|presents_per_view||= 1|-|-
Navigation soak, moves and entries|navigationSoak|steps||-|-|-
Navigation soak stack span|navigationSoak|stack_span_whole_run_B|B|= peer|first round|stack_span_first_round_B
Navigation soak peak memory at 10 %|navigationSoak|peak_rss_at_10pc_kB|kB|-|before|peak_rss_before_kB
Navigation soak peak memory at the end|navigationSoak|peak_rss_after_kB|kB|= peer|at 10 %|peak_rss_at_10pc_kB
Number text of design values|formatNumberTextOfDesignValues|items_per_second|/s|>= 5e6|-|-
Number text of any single|formatNumberTextOfAnySingle|items_per_second|/s|>= 5e6|-|-
Template of design values|fillTemplateWithDesignValues|items_per_second|/s|>= 5e6|-|-
Template of any single|fillTemplateWithAnySingle|items_per_second|/s|>= 5e6|-|-
Two-field report template|fillTwoFieldReportTemplate|items_per_second|/s|>= 5e6|-|-
printLine with the view scrolling|printLineScrollingTheView|items_per_second|/s|>= 5e6|-|-
Whole report to memory|wholeReportToMemory|real_time|us|-|-|-
Whole report to a plain file|wholeReportToFile|real_time|us|-|to memory|wholeReportToMemory:real_time
Window start to first frame, median|windowStartToFirstFrameAndExit|first_frame_ms|ms|-|-|-
Window start to exit by F7, median|windowStartToFirstFrameAndExit|exit_ms|ms|<= peer|xterm -e true|xterm_true_ms
Window start to exit, ratio to xterm|windowStartToFirstFrameAndExit|ratio_to_xterm||<= 1|-|-
Window idle CPU ticks in 3 s|windowIdleAndPeakMemory|idle_cpu_ticks||= 0|-|-
Window idle wake-ups in 3 s|windowIdleAndPeakMemory|idle_wakeups||= 0|-|-
Window peak memory at the first frame|windowIdleAndPeakMemory|peak_rss_MB|MB|-|-|-
Window full redraw, scale 1|windowFullRedraw/1|real_time|ms|<= 1|-|-
Window full redraw, scale 2|windowFullRedraw/2|real_time|ms|<= 1|-|-
EOF
)

# Every benchmark run as "run name<TAB>field<TAB>value", times converted to the figure's unit
# later from the run's time_unit.
fields() {
  awk '
    /"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    /^ *\{/ { name = ""; next }
    /"run_name":/ { name = $2; gsub(/[",]/, "", name); next }
    /"run_type":/ && !/"iteration"/ { name = ""; next }
    /^ *"[A-Za-z_0-9]+": / && name != "" {
      key = $1; gsub(/[":]/, "", key)
      value = $2; gsub(/[",]/, "", value)
      print name "\t" key "\t" value
    }' "$@"
}

fields "$@" | awk -F'\t' -v figures="$figures" '
  { value[$1, $2] = $3; runs[$1] = 1 }
  # The first run whose name starts with the given one.
  function run(prefix,   name) {
    for (name in runs) if (index(name, prefix) == 1) return name
    return ""
  }
  function scale(name, field, unit,   result, from) {
    result = value[name, field]
    if (field != "real_time") return result
    from = value[name, "time_unit"]
    factor["ns"] = 1e-3; factor["us"] = 1; factor["ms"] = 1e3; factor["s"] = 1e6
    return result * factor[from] / factor[unit]
  }
  function met(measured, target, peerValue,   op, limit) {
    if (target == "-") return ""
    split(target, part, " ")
    op = part[1]; limit = part[2] == "peer" ? peerValue : part[2] + 0
    if (op == "<") return measured < limit ? "met" : "MISSED"
    if (op == "<=") return measured <= limit ? "met" : "MISSED"
    if (op == "=") return measured == limit ? "met" : "MISSED"
    if (op == ">=") return measured >= limit ? "met" : "MISSED"
    return "?"
  }
  END {
    line = sprintf("%-40s %14s %-4s %-10s %-6s  %s", "figure", "value", "", "target", "", "peer")
    print ""
    print line
    gsub(/./, "-", line)
    print line
    n = split(figures, rows, "\n")
    for (i = 1; i <= n; i++) {
      split(rows[i], f, "|")
      name = run(f[2])
      if (name == "" || !((name, f[3]) in value)) {
        printf "%-40s %14s %-4s %-10s %-6s\n", f[1], "(not run)", "", f[5], ""
        continue
      }
      measured = scale(name, f[3], f[4])
      shown[name, f[3]] = 1
      peer = ""
      peerValue = ""
      if (f[6] != "-") {
        peerRun = name; peerField = f[7]
        if (index(peerField, ":") > 0) {
          split(peerField, p, ":"); peerRun = run(p[1]); peerField = p[2]
        }
        if (peerRun != "" && (peerRun, peerField) in value) {
          shown[peerRun, peerField] = 1
          peerValue = scale(peerRun, peerField, f[4])
          peer = sprintf("%s: %.4g%s", f[6], peerValue,
                         peerField ~ /ratio/ ? "" : " " f[4])
        }
      }
      printf "%-40s %14.4g %-4s %-10s %-6s  %s\n", f[1], measured, f[4], f[5], met(measured, f[5], peerValue), peer
    }
    # Counters no figure above names, so a new one is never left out.
    split("family_index per_family_instance_index repetitions repetition_index threads " \
          "iterations real_time cpu_time items_per_second bytes_per_second", known, " ")
    for (i in known) standard[known[i]] = 1
    for (key in value) {
      split(key, part, SUBSEP)
      if (part[2] in standard || part[2] ~ /^target_/ || (key in shown)) continue
      if (value[key] !~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/) continue
      printf "%-40s %14.4g\n", part[1] " " part[2], value[key]
    }
  }'
