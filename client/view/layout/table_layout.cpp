#include "client/view/layout/table_layout.h"

#include "client/view/layout/card_row.h"
#include "client/view/layout/display_scale.h"

#include <vector>

namespace kesto::view {
namespace {

// Anchors of positions 1..3 (row centre x, base line y), as the table reset
// writes them; the rows start from there until the first play moves them.
constexpr double kOtherRowCentre[3] = {220, 560, 800};
constexpr double kOtherRowBase[3] = {320, 240, 320};

constexpr double kRoundButtonStep = 64;

class DesignBuilder {
public:
    void Single(std::string_view name, double left, double top, double width, double height,
                bool hidden) {
        places_.push_back({name, -1, left, top, width, height, hidden});
    }
    void Element(std::string_view name, int index, double left, double top, double width,
                 double height, bool hidden) {
        places_.push_back({name, index, left, top, width, height, hidden});
    }
    std::vector<ElementPlace> Take() { return std::move(places_); }

private:
    std::vector<ElementPlace> places_;
};

void AddCardRows(DesignBuilder& b) {
    for (int k = 0; k < 27; ++k) {
        b.Element("cardImage0", k, LocalHandCardLeft(500, 27, k), kHandBaseLineDesign,
                  kLocalCardDesignWidth, kLocalCardDesignHeight, true);
    }
    constexpr std::string_view kOtherRows[3] = {"cardImage1", "cardImage2", "cardImage3"};
    for (int p = 0; p < 3; ++p) {
        const double rowLeft = kOtherRowCentre[p] - RowSpread(13, kOtherCardDesignWidth);
        // Until the play view lays a row out, slot k waits in the place of a
        // 13-card row, which stays on the table at every seat.
        for (int k = 0; k < 27; ++k) {
            b.Element(kOtherRows[p], k, rowLeft + CardOffsetInRow(k % 13, kOtherCardDesignWidth),
                      kOtherRowBase[p] - 1.5 * kOtherCardDesignHeight, kOtherCardDesignWidth,
                      kOtherCardDesignHeight, true);
        }
    }
    b.Single("imgCardMove", 472, 285, kOtherCardDesignWidth, kOtherCardDesignHeight, true);
    b.Single("imgFaPai", 467, 280, 100, 140, true);
    b.Element("imgDipai", 0, 415, 305, 82, 108, true);
    b.Element("imgDipai", 1, 505, 305, 82, 108, true);
    b.Single("imgDipaiTask", 480, 113, 90, 60, true);
    b.Element("shanImage", 0, 5, 240, 200, 200, true);
    b.Element("shanImage", 1, 432, 85, 200, 200, true);
    b.Element("shanImage", 2, 885, 240, 200, 200, true);
    // Frames over played wild cards: up to five per position.
    for (int k = 0; k < 20; ++k) {
        b.Element("imgVrkuang", k, 0, 0, kOtherCardDesignWidth, kOtherCardDesignHeight, true);
    }
    constexpr double kVorlaPlace[4][2] = {{100, 585}, {80, 90}, {420, 90}, {765, 90}};
    for (int k = 0; k < 4; ++k) {
        b.Element("imgVorla", k, kVorlaPlace[k][0], kVorlaPlace[k][1], 50, 75, true);
    }
    b.Single("Vorla", 920, 92, 0, 0, true);
}

void AddSeatPanels(DesignBuilder& b) {
    b.Element("Tou", 0, 10, 666, 85, 90, true);
    b.Element("Tou", 1, 7, 15, 70, 62, true);
    b.Element("Tou", 2, 347, 15, 70, 62, true);
    b.Element("Tou", 3, 694, 15, 70, 62, true);
    struct Panel {
        double x, width, nidY, cashY, levelY;
    };
    constexpr Panel kPanels[4] = {{181, 125, 698, 722, 745},
                                  {165, 170, 13, 38, 62},
                                  {509, 170, 13, 40, 62},
                                  {852, 160, 13, 40, 62}};
    for (int i = 0; i < 4; ++i) {
        b.Element("Nid", i, kPanels[i].x, kPanels[i].nidY, kPanels[i].width, 20, false);
        b.Element("Cash", i, kPanels[i].x, kPanels[i].cashY, kPanels[i].width, 20, false);
        b.Element("Level", i, kPanels[i].x, kPanels[i].levelY, kPanels[i].width, 20, false);
    }
    // Beside the portraits, clear of the stacks and of the rows the others'
    // remaining cards are laid in at the end of a hand.
    constexpr double kReadyPlace[4][2] = {{100, 666}, {7, 85}, {347, 85}, {694, 85}};
    for (int i = 0; i < 4; ++i) {
        b.Element("OK", i, kReadyPlace[i][0], kReadyPlace[i][1], 0, 0, true);
    }
    // The own bubble stands left of the bid buttons, which may come back
    // while it still shows, and above the raised cards of the hand.
    constexpr double kSpeakPlace[4][2] = {{262, 425}, {110, 355}, {450, 130}, {755, 355}};
    for (int i = 0; i < 4; ++i) {
        b.Element("Speak", i, kSpeakPlace[i][0], kSpeakPlace[i][1], 0, 0, true);
    }
    b.Single("UcDiZhu", 130, 527, 49, 73, true);
    b.Element("Waring", 0, 90, 170, 0, 0, true);
    b.Element("Waring", 1, 860, 170, 0, 0, true);
}

void AddButtons(DesignBuilder& b) {
    // The three main play buttons stand 1.3 button widths apart; the other
    // three continue the row.
    constexpr double kPlayButtonStep = 1.3 * 69;
    for (int j = 0; j < 6; ++j) {
        b.Element("Operation", j, 400 + j * kPlayButtonStep, 470, 0, 0, true);
    }
    for (int j = 0; j < 4; ++j) {
        b.Element("btnJiaofen", j, 360 + j * 1.3 * 60, 470, 60, 40, true);
    }
    b.Element("AnNiu", 0, 570, 730, 50, 30, false);
    // AnNiu(1) and the three after it share one row; the last four stand in
    // a second row below it, so the whole group stays left of the web view.
    for (int i = 1; i <= 8; ++i) {
        const int column = (i - 1) % 4;
        const int row = (i - 1) / 4;
        b.Element("AnNiu", i, 648 + column * kRoundButtonStep, 706 + row * 31, 0, 0, false);
    }
    b.Single("imgLocation", 626, 653, 0, 0, false);
    b.Single("Location", 760, 669, 170, 20, false);
    b.Single("imgword1", 636, 659, 60, 20, false);
    b.Single("imgword2", 636, 681, 60, 20, false);
    b.Single("Bank", 690, 666, 0, 0, false);
    b.Single("Bird", 938, 682, 75, 74, false);
}

void AddTableInformation(DesignBuilder& b) {
    b.Single("Imgwealth", 8, 528, 80, 40, true);
    b.Single("lbwealth", 48, 536, 36, 28, true);
    b.Single("imgDifen", 8, 568, 80, 40, false);
    b.Single("lblDifen_o", 40, 576, 36, 28, true);
    b.Single("imgBeishu_o", 8, 608, 80, 40, false);
    b.Single("lblBeishu", 48, 616, 36, 28, true);
    // The stamp of a doubling lands beside the multiplier plate.
    b.Single("imgStamp", 92, 556, 0, 0, true);
    for (int k = 0; k < 3; ++k) {
        b.Element("lbfont", k, 380, 300 + k * 25, 260, 22, false);
    }
    b.Single("Time_Img", 470, 380, 0, 0, true);
    b.Single("Number", 487, 397, 27, 24, true);
    b.Single("bombPlayer", 400, 280, 225, 225, true);
    b.Single("lblShow", 380, 200, 240, 60, true);
    b.Single("ImgShuffle", 430, 300, 0, 0, true);
    b.Single("LblShuffle", 420, 380, 180, 20, true);
    b.Single("LbProp", 330, 420, 360, 20, true);
    b.Single("Proponeself", 100, 640, 80, 20, true);
    b.Element("ImgProp", 0, 460, 250, 0, 0, true);
}

void AddChat(DesignBuilder& b) {
    b.Element("Sysmsg", 0, 312, 690, 281, 18, false);
    b.Element("Sysmsg", 1, 312, 708, 281, 18, false);
    b.Single("Chat", 312, 730, 250, 26, false);
    b.Single("Lbchat", 594, 695, 25, 33, false);
    b.Element("sc_chat", 0, 595, 695, 0, 0, false);
    b.Element("sc_chat", 1, 594, 723, 0, 0, false);
}

std::vector<ElementPlace> BuildDesign() {
    DesignBuilder b;
    b.Single("Pic1", 0, 0, kTableDesignWidth, kTableDesignHeight, false);
    b.Single("Pic2", 0, 0, kTableDesignWidth, kTableDesignHeight, true);
    AddTableInformation(b);
    AddCardRows(b);
    AddSeatPanels(b);
    AddChat(b);
    AddButtons(b);
    return b.Take();
}

} // namespace

std::span<const ElementPlace> TableDesign() {
    // Built on first use and never changed: constant data, not shared state.
    static const std::vector<ElementPlace> design = BuildDesign();
    return design;
}

std::optional<ElementPlace> FindTableElement(std::string_view name, int index) {
    for (const ElementPlace& place : TableDesign()) {
        if (place.name == name && place.index == index) {
            return place;
        }
    }
    return std::nullopt;
}

PixelRect PlaceAt(const ElementPlace& place, double scale) {
    return {ScaledLength(place.left, scale), ScaledLength(place.top, scale),
            ScaledLength(place.width, scale), ScaledLength(place.height, scale)};
}

int TableArraySize(std::string_view name) {
    int size = 0;
    for (const ElementPlace& place : TableDesign()) {
        if (place.name == name && place.index >= size) {
            size = place.index + 1;
        }
    }
    return size;
}

double LocalHandCardLeft(double centreX, int n, int k) {
    return centreX - RowSpread(n, kLocalCardDesignWidth) +
           CardOffsetInRow(k, kLocalCardDesignWidth);
}

} // namespace kesto::view
