#!/usr/bin/env bash
# Runs a window test program on a screen of its own with a window manager
# over it, as a designer's desktop has one: activation, focus and placement
# are decided there by the window manager, not by the program alone.
#
#   under_window_manager.sh <width>x<height> <program> [arguments...]
#
# Xvfb takes the first free display itself (so that runs side by side never
# share one) and openbox runs over it with a home and configuration folder of
# its own in a temporary folder. The program starts only once openbox has
# announced itself on the root window; both end with the run.
set -euo pipefail
size=$1
shift
work=$(mktemp -d)
xvfb=
wm=
finish() {
  [[ -n $wm ]] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# waits_for <what> <seconds> <command...>: polls the command until it succeeds.
waits_for() {
  local what=$1 seconds=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= end)); then
      echo "No $what after ${seconds} s" >&2
      cat "$work"/*.log >&2 || true
      exit 1
    fi
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
waits_for "display from Xvfb" 30 test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -p "$work/home" "$work/config" "$work/cache"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waits_for "window manager on $DISPLAY" 60 wm_up

export QT_QPA_PLATFORM=xcb
"$@"
