#pragma once
// The figures of a match as kesto-server --bot-match prints them.

#include "server/game/bot_match.h"

#include <string>

namespace kesto::server {

std::string BotMatchReport(const BotMatchConfig& config, const BotMatchResult& result,
                           double seconds);

} // namespace kesto::server
