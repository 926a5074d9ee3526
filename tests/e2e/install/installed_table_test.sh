#!/usr/bin/env bash
# An installed Kesto at a table, as a player's install runs it: the build tree
# is installed into a temporary prefix that is then made read-only, kesto-play
# from that prefix opens a table at an installed kesto-server, the client
# left alone plays a whole hand by its time-outs, and afterwards the player's
# files are in the player's XDG folders and nothing under the prefix changed.
# The table runs on a virtual screen (Xvfb) so that the test can press the
# start button as a player does; the hand itself is played by the client's
# time-outs.
# Under root the read-only mode does not stop a write: the install marker
# must. Finally SIGTERM to kesto-play leaves no process of the prefix behind.
#
#   installed_table_test.sh BUILD_DIR
set -euo pipefail

build_dir="$(cd "${1:?usage: installed_table_test.sh BUILD_DIR}" && pwd)"
work="$(mktemp -d)"
server_pid=""
play_pid=""
xvfb_pid=""

fail() {
  echo "FAIL: $*" >&2
  for log in server.log play.log; do
    if [ -f "$work/$log" ]; then
      echo "--- $log (last 40 lines)" >&2
      tail -n 40 "$work/$log" >&2
    fi
  done
  exit 1
}

cleanup() {
  for pid in "$play_pid" "$server_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
  local seconds="$1"
  shift
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    if "$@"; then
      return 0
    fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || fail "cmake --install"
[ -x "$prefix/bin/kesto-play" ] || fail "no kesto-play in $prefix/bin"
[ -x "$prefix/bin/kesto-server" ] || fail "no kesto-server in $prefix/bin"
if [ -e "$prefix/bin/kesto" ]; then
  fail "the client is on PATH; it belongs in its private folder"
fi
client="$(find "$prefix" -type f -name kesto -perm -u+x | head -n 1)"
[ -n "$client" ] || fail "no installed client"
[ -f "$(dirname "$client")/installed" ] || fail "no install marker beside $client"

# Everything under the prefix, with sizes and times, to compare afterwards.
snapshot() {
  find "$prefix" -printf '%P %y %s %T@\n' | LC_ALL=C sort
}
snapshot >"$work/before"
chmod -R a-w "$prefix"

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run"
export SDL_AUDIODRIVER=dummy
export KESTO_TEST_MODE=1

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
# A screen of 1024x768: the table takes scale 0.96875 and fills it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

# The client's port field is a signed 16-bit number: a port below 32768.
for _ in $(seq 1 20); do
  port=$((20000 + RANDOM % 12768))
  "$prefix/bin/kesto-server" --listen "127.0.0.1:$port" --bot-delay-ms 50 \
    --turn-seconds 2 --bid-seconds 2 --seed 11 2>"$work/server.log" &
  server_pid=$!
  if wait_until 5 grep -q "listening on" "$work/server.log"; then
    break
  fi
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
done
[ -n "$server_pid" ] || fail "kesto-server could not listen"

"$prefix/bin/kesto-play" --account tester --server "127.0.0.1:$port" >"$work/play.log" 2>&1 &
play_pid=$!

wait_until 30 grep -q "seat 3 taken" "$work/server.log" || fail "the table did not fill"
wait_until 10 xdotool search --name '^Kesto$' >"$work/window" || fail "no Kesto window"

# The start button, at its design place (747, 740) of the framed 1024x792.
press_start() {
  # shellcheck disable=SC2034 # getwindowgeometry --shell sets all six
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$(head -n 1 "$work/window")")"
  xdotool mousemove --sync $((X + 747 * WIDTH / 1024)) $((Y + 740 * HEIGHT / 792)) click 1
}
hand_dealt() {
  grep -q "hand 1 dealt" "$work/server.log"
}
for _ in $(seq 1 10); do
  press_start
  wait_until 3 hand_dealt && break
done
hand_dealt || fail "the start button dealt no hand"

history="$XDG_DATA_HOME/kesto/info.vr"
hand_recorded() {
  grep -q " won by seat " "$work/server.log" && grep -q "juNum:1" "$history" 2>/dev/null
}
wait_until 240 hand_recorded || fail "no hand settled and recorded in $history"

# The player's files, private to the player.
[ -f "$XDG_CONFIG_HOME/kesto/tester_dialect.ini" ] || fail "no tester_dialect.ini in the config home"
[ "$(stat -c %a "$XDG_CONFIG_HOME/kesto")" = 700 ] || fail "the settings folder is not private"
[ "$(stat -c %a "$XDG_DATA_HOME/kesto")" = 700 ] || fail "the history folder is not private"

# SIGTERM ends kesto-play, and with it the lobby and the client.
kill -TERM "$play_pid"
wait_until 15 bash -c "! kill -0 $play_pid 2>/dev/null" || fail "kesto-play did not end"
play_pid=""
# Read from /proc (matched in bash, so no helper process of this test can
# match itself): a process of the prefix other than the test's own server.
left() {
  local cmdline pid line
  for cmdline in /proc/[0-9]*/cmdline; do
    pid="${cmdline#/proc/}"
    pid="${pid%/cmdline}"
    [ "$pid" != "$server_pid" ] || continue
    line="$(tr '\0' ' ' <"$cmdline" 2>/dev/null || true)"
    if [[ "$line" == *"$prefix/"* ]]; then
      printf '%s: %s\n' "$pid" "$line"
    fi
  done
}
nothing_left() {
  [ -z "$(left)" ]
}
wait_until 10 nothing_left || fail "left running: $(left)"

snapshot >"$work/after"
if ! diff -u "$work/before" "$work/after" >"$work/prefix.diff"; then
  cat "$work/prefix.diff" >&2
  fail "something under the prefix changed"
fi
echo "installed table: a hand recorded in $history, nothing written under the prefix"
