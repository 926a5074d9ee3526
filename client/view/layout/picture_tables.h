#pragma once

#include <array>

namespace kesto::view {

// Picture ids of the catalogue, chosen once from the display scale. An
// entry of 0 is empty: no picture has that id.
struct PictureTables {
    std::array<int, 64> faces{};                // by face index: rank + 16 x suit
    std::array<int, 20> roundButtons{};         // normal at 2i, hover at 2i + 1
    std::array<int, 10> roundPressed{};         // send, chat, continue, ... exit, start
    std::array<int, 8> dialogButtons{};         // OK, OK hover, cancel, cancel hover, ...
    std::array<int, 15> playButtons{};          // play, hint, pass, sort, previous, restore
    std::array<int, 6> bidButtons{};            // call, grab, kick; normal and hover
    std::array<int, 18> playBubbles{};          // green and blue plays, then the passes
    std::array<int, 20> bidBubbles{};           // green and blue bids
    std::array<int, 6> ownBidBubbles{};         // the own seat's: call, grab, kick; green, blue
    std::array<int, 6> bidPassButtons{};        // 不叫, 不抢, 不踢; normal and hover
    std::array<int, 20> portraits{};            // m1..m10, w1..w10
    std::array<int, 4> readyMarks{};            // by coin tier
    std::array<std::array<int, 4>, 3> stacks{}; // remaining-card stacks of positions 1..3
};

PictureTables BuildPictureTables(double scale);

// The picture of a face index 0..63, or 0 when the index is outside the
// table or names no card.
int FacePicture(const PictureTables& tables, int face);

// The three pictures of a picture button. 0 = the button has no such picture.
struct ButtonPictures {
    int normal = 0;
    int hover = 0;
    int pressed = 0;
    friend bool operator==(const ButtonPictures&, const ButtonPictures&) = default;
};

// Round button AnNiu(i), i = 0..8. The start button AnNiu(2) shows its start
// pictures before the first hand of a session and its continue pictures after.
ButtonPictures RoundButtonPictures(const PictureTables& tables, int i, bool showStart);

// Play button Operation(j), j = 0..5. The pressed picture of the first three
// names an id the catalogue does not hold, so pressing them keeps the hover
// picture; the last three have no pressed picture at all.
ButtonPictures PlayButtonPictures(const PictureTables& tables, int j);

// Bid button btnJiaofen(k), k = 0..3: call, grab, kick and pass. The pass
// wears the word it declines; before a stage is offered that is the call.
ButtonPictures BidButtonPictures(const PictureTables& tables, int k);

// The bid pass button btnJiaofen(3) while bid kind 1..3 (call, grab, kick)
// is offered: it names the word it declines. Empty for any other kind.
ButtonPictures BidPassPictures(const PictureTables& tables, int bidKind);

// Phrase-list buttons imgword1 (list 0) and imgword2 (list 1).
ButtonPictures PhraseButtonPictures(double scale, int list);

// The warehouse button Bank.
ButtonPictures WarehouseButtonPictures();

} // namespace kesto::view
