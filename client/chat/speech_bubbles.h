#pragma once
// The speech bubbles of the stock phrases: one small borderless window per
// screen position (`frmSpeakBox`), shaped like its bubble picture, kept above
// other windows, that fades in, stays and fades out by itself. The only code
// that creates, places or fades them.

#include "client/chat/bubble_fade.h"

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <array>

namespace kesto::view {
struct TableView;
class PictureCatalogue;
} // namespace kesto::view

namespace kesto::chat {

// The caption every bubble window carries, and the tag prefix of a position.
inline constexpr const char* kSpeakBoxCaption = "speakbox";
inline constexpr const char* kSpeakTagPrefix = "speak";

// The shape of a picture: for each row, the runs of pixels whose colour
// differs from the transparent one, as one-pixel-high rectangles. The last
// column never belongs to a run. A transparent colour of 0 means the colour
// of pixel (0, 0).
QRegion RegionFromPicture(const QImage& picture, QRgb transparent = 0);

// Opacity 0..255 of a top-level window; anything outside is refused and
// leaves the window as it was.
bool SetWindowOpacity(QWidget& window, int opacity);

// frmSpeakBox: one position's bubble.
class SpeakBox : public QWidget {
    Q_OBJECT
public:
    SpeakBox(int position, const QPixmap& picture, double scale);

    // A new phrase: placed at `place` (screen pixels), the text shown, the
    // fade started from 0.
    void showMe(QPoint place, const QString& phrase, const BubbleFadeSettings& fade);
    // Fade stopped, fully transparent and hidden (the main window came back).
    void Reset();

    int Position() const { return position_; }
    bool Fading() const { return fade_.Running(); }
    int Opacity() const { return opacity_; }
    // One fade step; what the timer runs, and what tests call.
    void FadeStep();

    QLabel* labPhrase = nullptr;
    QTimer tmrFadeIn;

private:
    int position_;
    BubbleFade fade_;
    int opacity_ = 0;
};

class SpeechBubbles {
public:
    // A fade step every 15 ms: the bubble shows for about five seconds.
    static constexpr int kFadeStepMs = 15;

    SpeechBubbles(view::TableView& view, const view::PictureCatalogue& catalogue);
    ~SpeechBubbles();
    SpeechBubbles(const SpeechBubbles&) = delete;
    SpeechBubbles& operator=(const SpeechBubbles&) = delete;

    // A stock phrase of position 0..3; nothing for an empty phrase, a
    // position outside 0..3 or a minimised table.
    void ShowBubble(int position, const QString& phrase);
    // The table was minimised: every bubble hidden.
    void HideAll();
    // The table came back: every bubble stopped, transparent, hidden until
    // its next phrase.
    void ResetAll();
    // The session ended or the table closed: the windows go.
    void CloseAll();

    // The bubble window of a position, nullptr until it first spoke.
    SpeakBox* Window(int position) const;
    // Where a position's bubble shows, in screen pixels.
    QPoint PlaceOf(int position) const;

private:
    SpeakBox* CreateBubbleWindow(int position);

    view::TableView& view_;
    const view::PictureCatalogue& catalogue_;
    std::array<SpeakBox*, 4> windows_{};
};

} // namespace kesto::chat
