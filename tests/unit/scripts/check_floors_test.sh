#!/usr/bin/env bash
# scripts/check-floors on small made-up trees: each case is one file with one
# include, and whether the floors allow it.
#   check_floors_test.sh PATH/TO/check-floors
set -euo pipefail

check_floors="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file                                   include                                    expected
cases='
core/rules/hand_type.h                  core/protocol/message_buffer.h             pass
core/protocol/message_buffer.h          core/rules/card.h                          fail
client/view/gif/gif_decoder.cpp         core/protocol/byte_order.h                 pass
client/view/gif/gif_decoder.cpp         client/view/widgets/animated_picture.h     fail
client/net/lobby_link/window_sender.cpp client/model/launch_parameters.h           pass
client/model/session_state.h            client/net/tick/clock.h                    fail
client/view/table/table_view.cpp        client/view/gif/gif_decoder.h              pass
client/view/table/table_view.cpp        client/session/dispatcher.h                fail
client/session/session_handlers.cpp     client/displays/seat_panels.h              pass
client/displays/seat_panels.cpp         client/session/client_context.h            fail
client/session/leaving.cpp              client/game/flow/table_reset.h             fail
client/session/dispatcher.cpp           client/chat/table_chat.h                   fail
client/game/flow/deal.cpp               client/chat/chat_lines.h                   fail
client/chat/table_chat.cpp              client/game/panel_windows.h                fail
client/props/treasure_boxes.cpp         client/game/flow/hand_end.h                pass
client/game/flow/hand_end.cpp           client/props/props_host.h                  fail
client/game/deal.cpp                    client/app/client.h                        fail
client/app/main.cpp                     client/props/plugin_host.h                 pass
lobby/lobby_window.h                    client/net/lobby_link/window_listener.h    pass
lobby/main.cpp                          client/net/signals/termination_signals.h   pass
lobby/lobby_window.cpp                  client/session/lobby_messages.h            fail
server/game/table.cpp                   client/model/table_state.h                 fail
tools/kesto-table-shot/main.cpp         client/view/table/table_view.h             pass
tools/kesto-rules/main.cpp              client/game/hints.h                        fail
tests/unit/client/view/layout/table_test.cpp          client/app/client.h                        pass
client/newfloor/thing.cpp               core/rules/card.h                          fail
'

failures=0
while read -r file include expected; do
  [ -z "$file" ] && continue
  tree="$work/case"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <QString>\n#include "%s"\n' "$include" > "$tree/$file"
  if output="$("$check_floors" "$tree" 2>&1)"; then actual=pass; else actual=fail; fi
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $file including $include: expected $expected, got $actual: $output"
    failures=$((failures + 1))
  elif [ "$actual" = fail ] && ! grep -q "^$file:2: " <<< "$output"; then
    echo "FAIL: $file including $include: the report does not name $file:2: $output"
    failures=$((failures + 1))
  fi
done <<< "$cases"

# Includes that are not project paths never count, even in the lowest floor.
tree="$work/case"
rm -rf "$tree"
mkdir -p "$tree/core/rules"
printf '#include <client/app/client.h>\n#include "hand_type.h"\n' > "$tree/core/rules/card.h"
if ! output="$("$check_floors" "$tree" 2>&1)"; then
  echo "FAIL: system and local includes were counted: $output"
  failures=$((failures + 1))
fi

# Two files that include each other fail, on one floor too, whether they
# name each other by the full path or beside themselves; one way is fine.
circle() {
  local first="$1" second="$2" expected="$3"
  rm -rf "$tree"
  mkdir -p "$tree/client/game/flow"
  printf '#include "client/game/flow/b.h"\n' > "$tree/client/game/flow/a.cpp"
  : > "$tree/client/game/flow/a.h"
  : > "$tree/client/game/flow/b.h"
  printf '#include "%s"\n' "$second" > "$tree/client/game/flow/b.cpp"
  [ -n "$first" ] || rm "$tree/client/game/flow/a.cpp"
  if output="$("$check_floors" "$tree" 2>&1)"; then actual=pass; else actual=fail; fi
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: circle through $second: expected $expected, got $actual: $output"
    failures=$((failures + 1))
  fi
}
circle a "client/game/flow/a.h" fail
circle a "a.h" fail
circle a "client/game/flow/other.h" pass
circle "" "client/game/flow/a.h" pass

[ "$failures" -eq 0 ]
