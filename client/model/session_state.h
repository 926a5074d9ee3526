#pragma once
// What one table visit knows about its connection and session: the flags of
// the tick, the dispatcher, the keep-alive and the reconnection. Cleared by
// ResetSession unless a field says otherwise.

#include "client/model/seat_state.h"
#include "core/protocol/message_buffer.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto::model {

// An outgoing props message that waits for the next deal. From the end of a
// hand until that deal, the slot holds (holdFlag): the next props message of
// its kind is parked here instead of sent, and the hold ends. The deal sends
// what is parked.
struct ParkedMessage {
    protocol::MessageBuffer message; // type byte 0 = holds nothing
    bool holdFlag = false;           // the next message of its kind parks here
};

// The first login's connection attempts (not the reconnection's): how many
// were made, how many connection checks the current one has lasted, and
// whether the socket reported it failed.
struct ConnectAttempts {
    int attempt = 0;
    int checks = 0;
    bool failed = false;
};

struct SessionState {
    // The socket carries the game's stream: false while it speaks to the
    // SOCKS5 proxy (before the tunnel is open), when nothing of the game may
    // be written on it.
    bool directFlow = true;
    bool connectedAwaitingLogin = false;
    bool sessionEstablished = false;
    ConnectAttempts connectAttempts;
    bool countdownsActive = false;
    // Set by the login, each deal and each departure: the first table status
    // after it reads the seat-change flags, the first departure after it
    // starts the start countdown and unlocks the start button; each clears it.
    bool dealNotice = false;
    bool settlementShowing = false;
    int silenceCount = 0;

    int seatedCount = 0;
    int infoCount = 0;
    std::array<std::uint32_t, kPositions> wealth{};
    // The wealth value of the latest player information (0 = none known).
    std::uint32_t latestWealth = 0;

    bool seatChangePending = false;
    bool seatChangeAnnounced = false;
    bool seatChangeRunning = false;
    std::string seatChangePage; // kept across visits

    std::array<ParkedMessage, 2> parked{};

    // Voice slots 1..4 taken by the players at the table.
    std::array<bool, 4> voiceSlotTaken{};

    // Reconnection.
    int reconnectAttempts = 0;
    bool hasReconnected = false; // since the program started: kept across visits

    // The player closed the notice that others left while no hand ran: the
    // next start-button press begins a fresh session at this table.
    bool noticeDismissed = false;
    bool pluginDisabled = false; // once set, for the life of the process
};

} // namespace kesto::model
