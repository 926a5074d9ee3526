#pragma once

#include "client/model/table_state.h"
#include "client/view/hand/hand_layout.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kesto::view {

struct TableView;
class ImageElement;

// The own hand and the face-up rows of positions 1..3. Reads and writes the
// card slots and counts of model::TableState::seats (records owned by the
// client); owns the pictures, their places and the selection state (raised
// count, peeked image, last lowered image, hand centre reference, re-centre
// latch).
//
// A card is selected exactly when its picture stands more than 5 pixels above
// the base line; nothing else records the selection, so every reader (play,
// hints) asks SelectedPositions().
//
// Pointer input: cardImage0 left button raises or lowers, right button and
// the right button on Pic1/Pic2 ask for the play (PlayRequested; the caller
// checks session, turn and connection), pointer moves peek between turns,
// pointer movement over the table surface ends a peek.
class HandDisplay : public QObject {
    Q_OBJECT
public:
    // playEffect plays a named effect file ("sys020.wav"); the caller decides
    // switches and folders.
    HandDisplay(TableView& view, model::TableState& table,
                std::function<void(const char* effect)> playEffect);

    // Face index rules: rejected when face > 127, or face % 16 < 3 and
    // face / 16 in {0,2,3,4,6,7} (16, 17, 18 pass). Returns false for a
    // rejected face (or a position or image outside the arrays) and changes
    // nothing: the caller applies the failure (minimise, back to the lobby).
    // Faces 0..63 through the face table; an accepted face without a picture
    // leaves the image empty.
    [[nodiscard]] bool SetCardFace(int position, int imageIndex, int face);
    static bool FaceAccepted(int face);
    static int FaceIndexOf(std::uint32_t cardValue); // rank byte + 16 x suit index

    // The table reset's part for the hand: base lines to 565 s, view state
    // reset, cardImage0 hidden and 90x120 s, cardImage1..3 hidden, cardImage0
    // enabled, stacks placed and hidden, the deck placed hidden (stretched
    // below scale 1), imgCardMove hidden.
    void Reset();

    // Hand slot k (already bound to image k by the caller) is shown at the
    // deal layout for the current count: Left = anchor0(pos 0) - (0.11*count
    // + 0.39)*90 s + 0.22*k*W, Top = B, face from the slot's card, shown, in
    // front. Returns false for a rejected face or a slot without picture.
    [[nodiscard]] bool ShowDealtCard(int k);
    // The hand centre reference = Left of the picture of hand slot 8 (with
    // fewer cards: where a card centred on the hand's centre line stands).
    void RecordHandCentre();
    // Hand slot s (bound to image s by the caller) placed at Left of slot 0's
    // picture + 0.22 * W * s, Top = B - H/5 (raised), shown, in front.
    // Returns false for a rejected face or a slot without picture.
    [[nodiscard]] bool ShowArrivedCardRaised(int slot);

    // Arrangement by rank (position 0: hide, sort, redraw at B; positions
    // 1..3: the face-up row from firstIndex). Returns false when a face was
    // rejected.
    [[nodiscard]] bool ArrangeHandByRank(int position, int count, bool wildFirst, int firstIndex);
    // The arrangement by groups of the own hand, redrawn keeping raised cards
    // raised. Wild cards first once the banker is known (the banker marker
    // shows), as the sort button decides.
    [[nodiscard]] bool ArrangeHandByGroups();
    [[nodiscard]] bool ArrangeHandByGroups(bool wildFirst);

    // Selection: hand positions 0..count-1 whose image top < B - 5, in hand order.
    std::vector<int> SelectedPositions() const;
    void LowerAll(); // every card back to B, raised count 0
    // Raises the card at a hand position as a click would, without the sound
    // (hints). False when the position is outside the hand or already raised.
    bool RaisePosition(int position);
    // After a local play: closes the gaps the played positions leave, removes
    // the raised cards from the hand and re-centres a small hand once.
    void CloseHandGaps(const std::array<bool, 27>& played);

    int BaseLine() const; // B in table pixels (565 s)
    // After the table was laid out again from one scale to another: every
    // card of the own row exactly on its line (resting, peeked or raised)
    // again, and the hand's centre reference at the new scale.
    void Relaid(double from, double to);
    int RaisedCount() const;
    int PeekedImage() const { return peekedImage_; }
    int LastLoweredImage() const { return lastLoweredImage_; }
    int HandCentre() const { return handCentre_; }

    // Which local cards take pointer input (the play action disables them
    // while it sends).
    void SetHandEnabled(bool enabled);
    // Whether the local player is on turn: peeking only happens between his
    // turns. Answers false until set.
    void SetTurnQuery(std::function<bool()> isMyTurn);

signals:
    // A right click on the hand or on Pic1/Pic2 asks for the play action.
    void PlayRequested();
    // Any click on a card of the hand (the turn logic clears its time-out
    // count on it).
    void CardClicked();

private:
    void ConnectPointerInput();
    void OnCardButton(int image, Qt::MouseButton button);
    void OnCardMoved(int image, QPoint at);
    void EndPeek();
    int PositionOfImage(int image) const;
    ImageElement* HandImage(int position) const;
    std::array<ImageElement*, 27>* Row(int position) const;
    bool DrawFace(int position, int slot);
    // The card's face, and on the own hand the wild card's seal.
    bool ShowCard(int position, int imageIndex, std::uint32_t cardValue);
    void RaiseOverlays();
    void RecentreIfSmall();
    int CardWidth() const;
    int CardHeight() const;
    int RaisedTop() const;
    int Scaled(double designLength) const;

    TableView& view_;
    model::TableState& table_;
    std::function<void(const char*)> playEffect_;
    std::function<bool()> isMyTurn_ = [] { return false; };

    int raisedCount_ = 0;
    int peekedImage_ = -1;
    int lastLoweredImage_ = -1;
    int handCentre_ = 0;
    hand::RecentreLatch latch_;
};

} // namespace kesto::view
