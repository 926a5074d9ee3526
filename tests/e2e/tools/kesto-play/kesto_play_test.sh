#!/usr/bin/env bash
# kesto-play from the build tree: it brings up the server, the lobby and the
# client (up means the client's login reached the server), and whichever way
# it is stopped none of them is left, its temporary folder is gone and the
# windows' socket files are removed (the programs ended in order, not
# killed). Its refusals: an unknown option, a bad server address, a bot level
# it does not know or one given with --server, no display,
# missing programs.
#
#   kesto_play_test.sh PATH/TO/bin/kesto-play
set -euo pipefail

play="${1:?usage: kesto_play_test.sh PATH/TO/bin/kesto-play}"
bin="$(dirname -- "$play")"
account="kesto_play_test"

for program in kesto-play kesto kesto-server kesto-lobby; do
  if [[ ! -x "$bin/$program" ]]; then
    printf 'FAIL: %s is missing: build the targets kesto kesto-server kesto-lobby kesto-play\n' \
      "$bin/$program" >&2
    exit 1
  fi
done

scratch="$(mktemp -d)"
# Every process the test saw; whatever happens, none of them outlives it.
seen=()
cleanup() {
  local pid
  for pid in "${seen[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf -- "$scratch"
}
trap cleanup EXIT

# The lobby link's sockets live in a folder of this test only, and every
# temporary folder kesto-play makes lands where the test can see it.
export XDG_RUNTIME_DIR="$scratch/run"
export TMPDIR="$scratch/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$TMPDIR"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy KESTO_TEST_MODE=1

failed=""
case_failed=""
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failed=yes
  case_failed=yes
}

# Processes are read from /proc (no process tools needed): a stat line is
# "pid (name) state ppid ...", and the name may hold spaces and parentheses.

# Running and not a zombie: an orphan whose exit nobody collected is gone.
running() {
  local stat
  [[ -n "$1" ]] && read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat="${stat##*) }"
  [[ "${stat%% *}" != Z ]]
}

# The process id of a child of $1 named $2, or nothing.
first_child() {
  local parent="$1" name="$2" file stat comm state ppid
  for file in /proc/[0-9]*/stat; do
    read -r stat 2>/dev/null <"$file" || continue
    comm="${stat#*(}"
    comm="${comm%)*}"
    read -r state ppid _ <<<"${stat##*) }"
    if [[ "$ppid" == "$parent" && "$comm" == "$name" && "$state" != Z ]]; then
      printf '%s' "${stat%% *}"
      return 0
    fi
  done
}

command_line() {
  tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null || true
}

# A server of the test's own, for kesto-play --server: a port the client can
# read (at most 32767), tried until the server listens.
own_server=""
own_port=""
own_log="$scratch/own-server.log"
start_own_server() {
  local i
  for _ in $(seq 1 20); do
    own_port=$((20000 + RANDOM % 12768))
    "$bin/kesto-server" --listen "127.0.0.1:$own_port" --bot-delay-ms 800 >"$own_log" 2>&1 &
    own_server=$!
    seen+=("$own_server")
    for ((i = 0; i < 50; i++)); do
      grep -q "listening on" "$own_log" && return 0
      running "$own_server" || break
      sleep 0.1
    done
    kill "$own_server" 2>/dev/null || true
    wait "$own_server" 2>/dev/null || true
  done
  return 1
}

# One table brought up and stopped.
#   what | server: started (by kesto-play) or given (--server, the test's own)
#   | whom the signal goes to: play or lobby | signal | kesto-play's exit
table_cases=(
  "TERM to kesto-play|started|play|TERM|143"
  "INT to kesto-play|started|play|INT|130"
  "HUP to kesto-play|started|play|HUP|129"
  "the lobby closes|started|lobby|TERM|0"
  "kesto-play --server joins a server it does not own|given|play|TERM|143"
)

run_table_case() {
  local what server_choice target signal expected
  IFS='|' read -r what server_choice target signal expected <<<"$1"
  local out="$scratch/play.out" options=(--account "$account")
  case_failed=""
  if [[ "$server_choice" == given ]]; then
    if ! start_own_server; then
      fail "$what: the test's own kesto-server did not listen: $(cat "$own_log")"
      return
    fi
    options+=(--server "127.0.0.1:$own_port")
  fi

  # A program started in the background of a script ignores SIGINT, and a
  # shell cannot trap a signal it was started ignoring: kesto-play gets it
  # back, as it has it when typed in a terminal.
  env --default-signal=INT "$play" "${options[@]}" >"$out" 2>&1 &
  local play_pid=$!
  seen+=("$play_pid")
  local lobby="" server="" client="" log="" up="" i
  for ((i = 0; i < 300; i++)); do
    running "$play_pid" || break
    [[ -n "$lobby" ]] || lobby="$(first_child "$play_pid" kesto-lobby)"
    if [[ "$server_choice" == started ]]; then
      # A server that could not take its port ends, and another is tried.
      if [[ -n "$server" ]] && ! running "$server"; then server=""; fi
      [[ -n "$server" ]] || server="$(first_child "$play_pid" kesto-server)"
      log="/proc/$server/fd/2"
    else
      log="$own_log"
    fi
    if [[ -n "$lobby" && -z "$client" ]]; then client="$(first_child "$lobby" kesto)"; fi
    if [[ -n "$lobby" && -n "$client" && -n "$server$own_server" ]] &&
      grep -q "login accepted for $account" "$log" 2>/dev/null; then
      up=yes
      break
    fi
    sleep 0.1
  done
  local pid
  for pid in $lobby $server $client; do seen+=("$pid"); done

  if [[ -z "$up" ]]; then
    fail "$what: no client logged in within 30 s (lobby '$lobby', server '$server', client '$client')"
  else
    if [[ "$server_choice" == started ]]; then
      local listen port
      listen="$(command_line "$server")"
      port="${listen##*--listen 127.0.0.1:}"
      port="${port%% *}"
      if ! [[ "$port" =~ ^[0-9]+$ ]] || ((port < 20000 || port > 32767)); then
        fail "$what: the server listens where the client cannot reach it: $listen"
      elif [[ "$(command_line "$lobby")" != *"--server=127.0.0.1:$port "* ]]; then
        fail "$what: the lobby is not sent to the server started: $(command_line "$lobby")"
      fi
    elif [[ -n "$(first_child "$play_pid" kesto-server)" ]]; then
      fail "$what: kesto-play started a server although --server names one"
    fi
  fi
  # Sent whether the table came up or not: kesto-play must end what it
  # started either way.
  if [[ "$target" == lobby && -n "$lobby" ]]; then
    kill -s "$signal" "$lobby" 2>/dev/null || true
  else
    kill -s "$signal" "$play_pid" 2>/dev/null || true
  fi

  for ((i = 0; i < 200; i++)); do
    running "$play_pid" || break
    sleep 0.1
  done
  if running "$play_pid"; then
    fail "$what: kesto-play still runs 20 s after the $signal"
    kill -KILL "$play_pid" 2>/dev/null || true
  fi
  local status=0
  wait "$play_pid" || status=$?
  if [[ -n "$up" && "$status" != "$expected" ]]; then
    fail "$what: kesto-play ended with $status, not $expected"
  fi

  for ((i = 0; i < 50; i++)); do
    local left=""
    for pid in $lobby $server $client; do
      if running "$pid"; then left="$left $pid"; fi
    done
    [[ -n "$left" ]] || break
    sleep 0.1
  done
  if [[ -n "$left" ]]; then
    fail "$what: left behind (lobby $lobby, server $server, client $client):$left"
    # shellcheck disable=SC2086 # one process id a word
    kill -KILL $left 2>/dev/null || true
  fi
  if compgen -G "$TMPDIR/kesto-play.*" >/dev/null; then
    fail "$what: kesto-play's temporary folder is left: $(ls "$TMPDIR")"
  fi
  if compgen -G "$XDG_RUNTIME_DIR/kesto-windows/*.sock" >/dev/null; then
    fail "$what: a window's socket file is left (a program did not end in order)"
    rm -f "$XDG_RUNTIME_DIR"/kesto-windows/*.sock
  fi
  if [[ "$server_choice" == given ]]; then
    if ! running "$own_server"; then
      fail "$what: kesto-play ended a server it did not start"
    fi
    kill "$own_server" 2>/dev/null || true
    wait "$own_server" 2>/dev/null || true
  fi
  if [[ -n "$case_failed" ]]; then
    printf -- '--- kesto-play said (%s):\n' "$what" >&2
    sed 's/^/  /' "$out" >&2
  fi
}

# Refusals, before anything starts.
#   what | arguments | display: yes or none | program: built or alone (a copy
#   with no program beside it) | exit | words expected in what it says
refusal_cases=(
  "an unknown option|--bogus|yes|built|64|kesto-play: unknown option --bogus"
  "an option without its value|--account|yes|built|64|kesto-play: --account wants a name"
  "a port the client cannot read|--server 127.0.0.1:32768|yes|built|64|kesto-play: --server wants HOST:PORT"
  "no display||none|built|2|xvfb-run -a kesto-play"
  "a level that does not exist|--bot-level expert|yes|built|64|kesto-play: --bot-level wants beginner, casual or strong"
  "a level with another server|--bot-level casual --server 127.0.0.1:3000|yes|built|64|with --server none is started"
  "the help|--help|none|built|0|kesto-play [--account NAME] [--bot-level LEVEL] [--server HOST:PORT]"
  "no client beside it|--account x|yes|alone|1|kesto-play: the client kesto is missing"
)

run_refusal_case() {
  local what arguments display program expected words
  IFS='|' read -r what arguments display program expected words <<<"$1"
  local args=() runner=() command="$play" status=0 said
  read -ra args <<<"$arguments"
  if [[ "$display" == none ]]; then
    runner=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  fi
  if [[ "$program" == alone ]]; then
    mkdir -p "$scratch/alone"
    cp "$play" "$scratch/alone/kesto-play"
    command="$scratch/alone/kesto-play"
  fi
  said="$("${runner[@]}" "$command" "${args[@]}" 2>&1)" || status=$?
  if [[ "$status" != "$expected" ]]; then
    fail "$what: exit $status, not $expected; it said: $said"
  elif [[ "$said" != *"$words"* ]]; then
    fail "$what: it does not say '$words'; it said: $said"
  fi
}

for case_line in "${refusal_cases[@]}"; do
  run_refusal_case "$case_line"
done
if compgen -G "$TMPDIR/kesto-play.*" >/dev/null; then
  fail "a refusal left a temporary folder: $(ls "$TMPDIR")"
fi
for case_line in "${table_cases[@]}"; do
  run_table_case "$case_line"
  # A table that did not come up or go would make the next ones wait for
  # nothing too: the first such case says enough.
  [[ -z "$case_failed" ]] || break
done

if [[ -n "$failed" ]]; then
  exit 1
fi
echo "kesto-play: every case passed"
