#pragma once
// What the server does for the props plug-in of a client: it answers the
// plug-in's hello and item-list requests, and after every hand tells each
// human seat its treasure-box outcome, with a prize on a treasure-box hand.
// The server decides every prize; the plug-in only shows it.

#include "core/protocol/message_buffer.h"
#include "server/game/accounts.h"
#include "server/game/event_log.h"
#include "server/game/props.h"
#include "server/game/table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kesto::server {

// The reply to a plug-in's request (types 44..46) from the connection `conn`
// seated at `seat` for `account`; nothing when none is due. Every request is
// checked and logged.
std::optional<protocol::MessageBuffer> AnswerPropsRequest(ConnId conn, int seat,
                                                          const std::string& account,
                                                          const protocol::MessageBuffer& m,
                                                          PropsLedger& props, const EventLog& log);

// After every hand of a table with players: type 46 to each human of the
// table, with a prize on every `boxEvery`-th hand for those whose plug-in said
// hello, and the prize news to the other humans. The prize coins go into the
// accounts at once; returns their sum.
std::int64_t SettleTreasureBoxes(const HandRecord& record, Table& table, int boxEvery,
                                 Accounts& accounts, PropsLedger& props, const EventLog& log);

} // namespace kesto::server
