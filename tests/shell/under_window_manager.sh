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

wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
stop_screen() {
  [[ -n $wm ]] && { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  wm=
  xvfb=
}

# Runs started side by side may both take the same free display: the
# server that lost cannot listen there and the window manager cannot reach
# it. When the window manager or the server has ended, both start again,
# on a display that is free by then.
for attempt in 1 2 3; do
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  waits_for "display from Xvfb" 30 test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"

  mkdir -p "$work/home" "$work/config" "$work/cache"
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  end=$((SECONDS + 60))
  until wm_up || ! kill -0 "$wm" 2>/dev/null || ! kill -0 "$xvfb" 2>/dev/null || ((SECONDS >= end)); do
    sleep 0.05
  done
  if kill -0 "$wm" 2>/dev/null && kill -0 "$xvfb" 2>/dev/null && wm_up; then
    break
  fi
  if ((attempt == 3 || SECONDS >= end)); then
    echo "No window manager on $DISPLAY" >&2
    cat "$work"/*.log >&2 || true
    exit 1
  fi
  stop_screen
done

export QT_QPA_PLATFORM=xcb
"$@"
