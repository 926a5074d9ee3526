#pragma once
// The displays of the bidding: the speech bubbles with the bid words, the
// local player's bid buttons, the bottom cards lying face up, and the banker
// marker. One owner each; the handlers call these and never write the
// widgets themselves.

#include <array>
#include <cstdint>

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

// The bid word bubbles `Speak(1..3)` beside the other seats.
class BidBubbles {
public:
    explicit BidBubbles(view::TableView& view) : view_(view) {}

    // The picture index in the bid bubble table of bid word k (1..3) said at
    // screen position p (1..3), from the first or the second bubble set; -1
    // for a position or word outside those.
    static int PictureIndex(int position, int word, bool secondSet);

    // Shows bubble picture `index` at position p (1..3).
    void Show(int position, int index);
    // The own seat's bubble `Speak(0)` with bid word k (1..3), from the blue
    // or the green set.
    void ShowOwn(int word, bool blueSet);
    // The same from the play bubbles (passes and bombs).
    void ShowPlay(int position, int index);
    void Hide(int position);
    void HideAll();
    bool Showing(int position) const;

private:
    view::TableView& view_;
};

// The bid buttons `btnJiaofen`: the word of the current stage and pass.
class BidButtons {
public:
    static constexpr int kPassButton = 3;

    explicit BidButtons(view::TableView& view) : view_(view) {}

    // Offers the word of bid kind 1..3 (call, grab, kick) beside pass, which
    // names the word it declines (不叫, 不抢, 不踢).
    void Offer(int bidKind);
    void HideAll();
    bool Offered(int button) const;
    // Greyed while the connection is down, as the play buttons are.
    void SetConnectionDown(bool down);

private:
    view::TableView& view_;
};

// The two bottom cards `imgDipai`, face up for everyone until the banker
// takes them.
class BottomCards {
public:
    explicit BottomCards(view::TableView& view) : view_(view) {}

    // Face indices of the two cards; false when a face names no picture.
    [[nodiscard]] bool ShowFaceUp(const std::array<int, 2>& faces);
    void Hide();
    bool Showing() const;

private:
    view::TableView& view_;
};

// The animated banker marker `UcDiZhu` beside the banker's seat.
class BankerMarker {
public:
    explicit BankerMarker(view::TableView& view) : view_(view) {}

    // The man's or the woman's marker, looping without end, at position p.
    void ShowAt(int position, bool male);
    void Clear();
    bool Showing() const;

private:
    view::TableView& view_;
};

} // namespace kesto::displays
