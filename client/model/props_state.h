#pragma once
// What the client keeps about the props plug-in and its treasure-box round:
// the plug-in's state, the data it hands over for the round (geometry,
// timing and pictures, read once when it loads) and the round's own state.
// Plain data; the host (client/props) and the round own the behaviour.

#include "client/model/seat_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto::model {

// propsState: 0 not loaded (tried again at the next player information),
// -1 disabled for the rest of the run, 1 loaded without treasure boxes,
// 2 loaded with treasure boxes.
inline constexpr std::int16_t kPropsNotLoaded = 0;
inline constexpr std::int16_t kPropsDisabled = -1;
inline constexpr std::int16_t kPropsLoaded = 1;
inline constexpr std::int16_t kPropsWithBoxes = 2;

// The treasure-box data of the plug-in, in pixels of the main window.
struct TreasureBoxData {
    // Left edges of boxes 0..14, then their top edges (box m at m and m + 15).
    std::vector<int> boxPlaces;
    std::array<int, 2> openPoint{};    // centre where an opened box and the prize show
    std::array<int, 8> prizeTargets{}; // x of positions 0..3, then y of positions 0..3
    std::array<int, 2> labelAnchor{};  // x (centre) and y (top) of LbProp
    std::array<int, 2> timing{};       // count-up interval in ms, count-up steps (>= 1)
    std::string boxPicture;            // encoded picture bytes (GIF or PNG)
    std::array<int, 2> boxSize{};
    std::string prizePicture;
    std::array<int, 2> prizeSize{};

    // The number of box images: the entries of the first dimension.
    int BoxCount() const { return static_cast<int>(boxPlaces.size() / 2); }
};

struct TreasureBoxRound {
    // From the round's start until its settlement the saved end-of-hand
    // message belongs to the round: whoever ends the round early settles it.
    bool holdsSettlement = false;
    std::array<std::int16_t, kPositions> chosenBox{-1, -1, -1, -1};
    bool boxCountdownRunning = false;
    std::int16_t boxSeconds = 0;
    std::int16_t boxTicks = 0;
    bool boxOpened = false;
    bool tallyRunning = false;
    std::int16_t tallySteps = 0;
    std::int16_t tallyStep = 0;
    std::array<double, kPositions> tallyShown{};
    std::array<float, kPositions> tallyIncrement{};
    std::int16_t tallyNameWidth = 0;
    std::int16_t tallyDigits = 0;
};

struct PropsState {
    std::int16_t propsState = kPropsNotLoaded;
    bool propsPolling = false;
    bool scoreReady = false;
    // 0 nothing; 1 the end-of-hand notice went to the plug-in and the
    // settlement waits for it; 2 the settlement ran.
    std::int16_t scoreWaitPhase = 0;
    bool closeAfterSettlement = false;
    // Per position, the name shown in the tally and "|"-separated item lines.
    std::array<std::string, kPositions> boxNames{};
    std::array<std::string, kPositions> boxItems{};
    // A plug-in text in LbProp for a limited number of TimerProp events.
    bool labelTimed = false;
    std::int16_t labelTicks = 0;
    std::int16_t labelTickCount = 0;
    // The hover preview of Proponeself: 0 none, else index + 1.
    bool previewShowing = false;
    std::int16_t previewIndex = 0;

    TreasureBoxData boxes;
    TreasureBoxRound round;

    bool Loaded() const { return propsState > 0; }
};

} // namespace kesto::model
