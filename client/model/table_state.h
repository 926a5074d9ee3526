#pragma once
// The table-wide state of one hand and of the table between hands. Flags are
// plain bools here; the original -1/0 convention only matters on the wire,
// and nothing of this record goes on the wire.

#include "client/model/round_buttons.h"
#include "client/model/seat_state.h"
#include "core/rules/hints.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto::model {

// What a seat panel last showed: read by the settlement and the history.
struct PanelIdentity {
    std::string name;
    std::string portrait; // portrait number as decimal text
};

struct TableState {
    bool handInProgress = false;
    bool dealReceived = false;
    bool dealtSinceEntry = false;
    bool tableCleared = false;
    bool leavingTable = false;

    std::int32_t wildReference = -1; // card value; its rank byte names the wild rank
    std::uint32_t dealToken = 0;
    std::array<double, kPositions> coinsAtDeal{};
    std::string wealthAtDeal = "1";

    std::uint8_t tableType = 0; // hand type of the play to beat; 0 = free lead
    std::int16_t tableCount = 0;
    std::array<std::uint8_t, 20> tableRanks{};

    std::int16_t nextHandImage = 0;
    std::int16_t clearOnNextPlay = -1;
    std::int16_t countdownSeconds = 0;

    bool myPlayTurn = false;
    bool myBidPending = false;
    bool playAllowed = false;
    bool autoPassSent = false;
    bool hiddenMode = false;
    bool hiddenBidMode = false;
    bool timeoutCountingOff = false;
    // Turns (plays and bids) the table answered by itself since unattended
    // play began; told to the player when he is back.
    std::int16_t unattendedTurns = 0;
    std::int16_t consecutiveTimeouts = 0;
    std::int16_t timeoutLimit = 2;
    std::int16_t defaultCountdown = 1;

    std::int16_t bubblePosition = 0;
    std::int16_t bubbleImageIndex = 0;
    bool biddingPhase = false;
    // The bid word (1 call, 2 grab, 3 kick) the last bid state offered to the
    // next bidder: what that bidder says when it bids. 0 = not known.
    std::uint8_t offeredBidKind = 0;
    // The stake of the hand on the table: the doublings so far (bids and
    // bombs) and the base stake, 0 while none is known.
    std::int16_t handDoublings = 0;
    std::int16_t bombsThisHand = 0;
    std::uint32_t baseStake = 0;
    bool skipNextPassBubble = false;
    // The start button is locked at program start.
    std::array<bool, kAnNiuButtons> buttonLocked{false, false, true,  false, false,
                                                 false, false, false, false};
    bool showStartPicture = true;
    // The own hand was last arranged by rank, so the sort button arranges it
    // by groups next.
    bool arrangedByRank = false;
    // When the turn and bid countdowns last stepped (clock milliseconds): a
    // countdown steps once a second from its start.
    std::int64_t turnCountdownLastStepMs = 0;
    std::int64_t bidCountdownLastStepMs = 0;
    bool previousTrickAvailable = false;
    // The local player's play turn is open: set with the turn, cleared by a
    // sent play and by every pass. A right click plays only while it is set.
    bool ownTurnOpen = false;
    // The hint button's proposals of this turn: listed at its first press,
    // then cycled from `hintCursor`. A new own turn lists them afresh.
    bool hintsComputed = false;
    std::int16_t hintCursor = 0;
    rules::Hints hints{};
    // The readings the reading chooser offers while it is open, and its two
    // pointer latches (each picture swaps once per entry and once per exit).
    rules::Readings readings{};
    bool readingsNextHover = false;
    bool readingsCancelHover = false;

    std::array<SeatState, kPositions> seats{};
    std::array<PlayedCards, kPositions> played{};
    std::array<PanelIdentity, kPositions> panelIdentity{};
};

} // namespace kesto::model
