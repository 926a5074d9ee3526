/*
 * Runs the treasure-box round on the table widgets, keeping its state in ctx_.records.props.round.
 * StartTreasureBoxes places the boxes, pre-draws other players' boxes and arms the choice
 * countdown, which the host's tick drives through CountdownStep. A click (OnBoxClicked) or the end
 * of the countdown calls OpenBoxes, which flies the chosen boxes, lays out the tally with
 * Tally(-1) and starts TimerProp. Each TimerProp event reaches TallyStep, which counts the wins up
 * in LbProp, then writes the final lines to the chat history and the strip, flies the prizes and
 * runs the settlement once. Every placement is held inside Pic1's area with ClampSize and
 * ClampEdge.
 */
#include "client/props/treasure_boxes.h"

#include "client/chat/chat_lines.h"
#include "client/chat/chat_text.h"
#include "client/displays/table_displays.h"
#include "client/game/flow/hand_end.h"
#include "client/net/tick/periodic_timer.h"
#include "client/session/client_context.h"
#include "client/session/system_messages.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace kesto::props {

namespace {

// Index of the local player's position; its boxes form group 0, images 0..4.
constexpr std::size_t kLocal = 0;

QString ToQString(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A picture the plug-in handed over; one that does not decode shows nothing.
QPixmap Decode(const std::string& bytes) {
    // Empty bytes or bytes that fail to load leave a null pixmap, which ShowPicture turns into a
    // cleared picture.
    QPixmap picture;
    if (!bytes.empty()) {
        picture.loadFromData(QByteArray::fromStdString(bytes));
    }
    return picture;
}

// The tally is what a player reads of his prize: large, bold and gold, which
// stands out on the green and on the blue table alike (red did not on blue).
const QColor kTallyColour(255, 215, 0);
constexpr int kTallyPixelSize = 22;

// The pixel size follows the view scale and never drops below 1: scale 1.5 gives lround(33) = 33,
// scale 0.02 gives 0 and so 1.
void ShowInTallyLook(QLabel& label, double scale) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, kTallyColour);
    label.setPalette(palette);
    QFont font = label.font();
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kTallyPixelSize * scale))));
    label.setFont(font);
}

// The picture is stretched to the element's geometry, so the data's box or prize size sets what is
// seen.
void ShowPicture(view::ImageElement& element, const QPixmap& picture) {
    element.SetFit(view::ImageElement::Fit::Stretch);
    if (picture.isNull()) {
        element.ClearPicture();
    } else {
        element.SetPicture(picture);
    }
}

} // namespace

TreasureBoxes::TreasureBoxes(session::ClientContext& ctx,
                             std::function<std::vector<view::ImageElement*>&()> boxImages,
                             std::function<void(const char* call, int a, bool b)> callPlugin,
                             net::PeriodicTimer& timerProp, std::function<void()> afterSettlement)
    : ctx_(ctx), boxImages_(std::move(boxImages)), callPlugin_(std::move(callPlugin)),
      timerProp_(timerProp), afterSettlement_(std::move(afterSettlement)) {}

// Null for a missing provider, a negative index or one past the vector's end; every caller checks
// for null.
view::ImageElement* TreasureBoxes::Box(int index) {
    if (!boxImages_ || index < 0) {
        return nullptr;
    }
    std::vector<view::ImageElement*>& images = boxImages_();
    return static_cast<std::size_t>(index) < images.size() ? images[static_cast<std::size_t>(index)]
                                                           : nullptr;
}

// Pic1's width and height bound every box, prize and label placement in this file.
int TreasureBoxes::AreaWidth() const {
    return ctx_.view.window.Elements().Pic1->width();
}

int TreasureBoxes::AreaHeight() const {
    return ctx_.view.window.Elements().Pic1->height();
}

// A random hook in the context replaces the global generator, so draws can be fixed from outside.
double TreasureBoxes::Random() const {
    return ctx_.hooks.random ? ctx_.hooks.random() : QRandomGenerator::global()->generateDouble();
}

// Read from the records at each call and bounded by MakeTallyInput, so the tally follows the
// records as they stand.
TallyInput TreasureBoxes::Input() const {
    const model::ClientRecords& r = ctx_.records;
    return MakeTallyInput(r.props.boxNames, r.props.boxItems, r.settlement.coinWins);
}

// Calls are dropped when no callback was given or the plug-in is not loaded.
void TreasureBoxes::Call(const char* call, int a, bool b) {
    if (callPlugin_ && ctx_.records.props.Loaded()) {
        callPlugin_(call, a, b);
    }
}

void TreasureBoxes::PlaceBox(int box, bool enabled) {
    const model::TreasureBoxData& data = ctx_.records.props.boxes;
    view::ImageElement* element = Box(box);
    // boxPlaces holds every box's x first and the y values after the fifteen of groups 0..2: box 7
    // reads x at 7 and y at 22. A list too short for the y leaves the box unplaced.
    const std::size_t top = static_cast<std::size_t>(box) + kBoxesPerGroup * kMaxBoxGroups;
    if (element == nullptr || top >= data.boxPlaces.size()) {
        return; // no image or no place for it: the box stays away
    }
    // The size is held to the area first, so ClampEdge can keep the whole box inside it.
    const int w = ClampSize(data.boxSize[0], AreaWidth());
    const int h = ClampSize(data.boxSize[1], AreaHeight());
    element->setGeometry(ClampEdge(data.boxPlaces[static_cast<std::size_t>(box)], w, AreaWidth()),
                         ClampEdge(data.boxPlaces[top], h, AreaHeight()), w, h);
    ShowPicture(*element, Decode(data.boxPicture));
    element->show();
    // Only the local player's boxes are placed enabled; OnBoxClicked ignores disabled ones.
    // Raising keeps the box above the table.
    element->setEnabled(enabled);
    element->raise();
}

void TreasureBoxes::StartTreasureBoxes() {
    model::PropsState& props = ctx_.records.props;
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    label->clear();
    // A new round: nothing of the last one's clicks or count-up is left.
    props.round = model::TreasureBoxRound{};
    // Marks that this round, not the host, will settle the hand; OpenBoxes and RunSettlement check
    // it after events may have run.
    props.round.holdsSettlement = true;

    // kTallyPositions stays as the mark for no participating position, and then the hand is
    // settled at once.
    std::size_t first = kTallyPositions;
    for (std::size_t j = 0; j < kTallyPositions; ++j) {
        if (TakesPart(props.boxNames[j], props.boxItems[j])) {
            first = j;
            break;
        }
    }
    if (first == kTallyPositions) {
        RunSettlement();
        return;
    }

    std::string_view text;
    // When the local player takes part only his five boxes are shown; other positions' boxes are
    // placed only when he does not.
    if (first == kLocal) {
        for (int m = 0; m < kBoxesPerGroup; ++m) {
            PlaceBox(m, true);
        }
        text = kChooseText;
    } else {
        // Group k uses images k*5..k*5+4, and each box is drawn now: group 2 with a draw of 3
        // gives box 13, opened later by OpenBoxes(-1).
        const std::array<int, kTallyPositions> groups =
            OthersGroups(props.boxNames, props.boxItems);
        for (std::size_t l = 1; l < kTallyPositions; ++l) {
            if (groups[l] < 0) {
                continue;
            }
            const int start = groups[l] * kBoxesPerGroup;
            for (int m = start; m < start + kBoxesPerGroup; ++m) {
                PlaceBox(m, false);
            }
            props.round.chosenBox[l] = static_cast<std::int16_t>(start + DrawBox(Random()));
        }
        text = kWaitOthersText;
    }

    // Width is display width times 14 px, centred on labelAnchor[0]: a width of 18 units gives 252
    // px and a left edge 126 px left of the anchor, before clamping.
    const int w = ClampSize(DisplayWidth(text) * kPixelsPerWidthUnit, AreaWidth());
    const int h = ClampSize(kLabelHeight, AreaHeight());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(ClampEdge(props.boxes.labelAnchor[0] - w / 2, w, AreaWidth()),
                       ClampEdge(props.boxes.labelAnchor[1], h, AreaHeight()), w, h);
    // The caption puts the seconds left on a second line under the text.
    ShowCountdownCaption(text, kChoiceSeconds);
    label->raise();
    label->show();

    // With boxCountdownRunning set the host routes its tick to CountdownStep; boxTicks and
    // boxSeconds start a fresh five-second count.
    props.labelTimed = false;
    props.round.boxCountdownRunning = true;
    props.round.boxTicks = 0;
    props.round.boxSeconds = kChoiceSeconds;
}

void TreasureBoxes::ShowCountdownCaption(std::string_view text, int seconds) {
    SetLabelCaption(std::string(text) + '\n' + std::to_string(seconds));
}

void TreasureBoxes::SetLabelCaption(const std::string& text) {
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    // Plain text keeps names and item lines from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(text));
}

void TreasureBoxes::CountdownStep() {
    model::PropsState& props = ctx_.records.props;
    model::TreasureBoxRound& round = props.round;
    // The bottom cards are kept hidden on every tick of the countdown.
    if (ctx_.displays.bottomCards.Showing()) {
        ctx_.displays.bottomCards.Hide();
    }
    // Twenty ticks of 50 ms make one second; only then does the count move.
    if (++round.boxTicks < kTicksPerSecond) {
        return;
    }
    round.boxTicks = 0;
    --round.boxSeconds;
    // After a click has opened a box the countdown just stops at the next second, changing no
    // caption.
    if (round.boxOpened) {
        round.boxCountdownRunning = false;
        return;
    }
    // A local player with no positive win and no items has nothing to choose: he waits, and the
    // pre-drawn boxes open at 2 seconds, three seconds after the start. Otherwise a random box
    // 0..4 opens when the count reaches 0.
    const bool localWinsNothing =
        BoundedWin(ctx_.records.settlement.coinWins[kLocal]) <= 0 && props.boxItems[kLocal].empty();
    if (localWinsNothing) {
        ShowCountdownCaption(kWaitPlayerText, round.boxSeconds);
        if (round.boxSeconds <= kOthersOpenAtSeconds) {
            round.boxCountdownRunning = false;
            OpenBoxes(-1);
        }
    } else {
        ShowCountdownCaption(kChooseText, round.boxSeconds);
        if (round.boxSeconds < 1) {
            round.boxCountdownRunning = false;
            OpenBoxes(DrawBox(Random()));
        }
    }
}

void TreasureBoxes::OnBoxClicked(int index) {
    model::PropsState& props = ctx_.records.props;
    // Clicks count only while the plug-in is in its boxes state and nothing is opened yet.
    if (props.propsState != model::kPropsWithBoxes || props.round.boxOpened) {
        return;
    }
    // Only the local player's boxes take clicks, and only while they are open
    // for a choice.
    view::ImageElement* element = Box(index);
    // Indices 5 and up belong to other players; enabled and visible hold only for boxes that
    // StartTreasureBoxes placed for a choice.
    if (index >= kBoxesPerGroup || element == nullptr || !element->isEnabled() ||
        element->isHidden()) {
        return;
    }
    props.round.boxOpened = true;
    OpenBoxes(index);
}

void TreasureBoxes::OpenBoxes(int choice) {
    model::PropsState& props = ctx_.records.props;
    model::TreasureBoxRound& round = props.round;
    // -1 opens the other positions' pre-drawn boxes; any other value is the local choice, stored
    // at chosenBox[kLocal], by which TallyStep later tells whose prizes fly.
    if (choice == -1) {
        for (std::size_t i = 1; i < kTallyPositions; ++i) {
            if (round.chosenBox[i] >= 0) {
                FlyBox(round.chosenBox[i]);
            }
        }
    } else {
        round.chosenBox[kLocal] = static_cast<std::int16_t>(choice);
        FlyBox(choice);
    }
    // The flights let events run: a plug-in shut down meanwhile has cleared
    // the round's displays and settled the hand; the round ends here.
    if (props.propsState != model::kPropsWithBoxes || !round.holdsSettlement) {
        return;
    }
    // Every chosen box is hidden and disabled here, whether or not its flight reached the end.
    for (const std::int16_t box : round.chosenBox) {
        if (view::ImageElement* element = box >= 0 ? Box(box) : nullptr) {
            element->hide();
            element->setEnabled(false);
        }
    }
    Call("ShowGif", 1, true);

    // timing[0] is the interval in 10..5000 ms and timing[1] the steps in 1..1000: 40 ms and 50
    // steps count up for about two seconds.
    timerProp_.SetInterval(
        std::clamp(props.boxes.timing[0], kMinTallyIntervalMs, kMaxTallyIntervalMs));
    round.tallyStep = 0;
    round.tallyRunning = true;
    props.labelTimed = false;
    round.tallySteps =
        static_cast<std::int16_t>(std::clamp(props.boxes.timing[1], 1, kMaxTallySteps));
    // The layout must exist before the first timer event, since TallyStep's steps read the
    // increments and digits stored here.
    Tally(-1);
    timerProp_.Start();
}

bool TreasureBoxes::MoveInSteps(int x0, int y0, int x1, int y1, view::ImageElement* element) {
    // The QPointer becomes null when the element is destroyed during a wait, since Wait lets
    // events run between moves.
    QPointer<view::ImageElement> guard(element);
    for (const FlightPoint& at : FlightPoints(x0, y0, x1, y1)) {
        if (guard.isNull()) {
            return false;
        }
        guard->move(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
        ctx_.wait.Wait(kFlightStepMs);
    }
    return !guard.isNull();
}

void TreasureBoxes::FlyBox(int box) {
    view::ImageElement* element = Box(box);
    if (element == nullptr) {
        return;
    }
    element->setEnabled(false);
    // The other boxes of the flown box's group are hidden: box 13 is in group 2, so boxes 10, 11,
    // 12 and 14 go.
    const int start = GroupOf(box) * kBoxesPerGroup;
    for (int m = start; m < start + kBoxesPerGroup; ++m) {
        view::ImageElement* other = Box(m);
        if (m != box && other != nullptr && !other->isHidden()) {
            other->hide();
            other->setEnabled(false);
        }
    }
    const std::array<int, 2>& open = ctx_.records.props.boxes.openPoint;
    // The target centres the box on openPoint, held inside the area.
    const int x1 = ClampEdge(open[0] - element->width() / 2, element->width(), AreaWidth());
    const int y1 = ClampEdge(open[1] - element->height() / 2, element->height(), AreaHeight());
    if (MoveInSteps(element->x(), element->y(), x1, y1, element)) {
        element->hide();
    }
}

// The prize reuses the chosen box's image, resized to prizeSize and started centred on openPoint.
void TreasureBoxes::FlyPrize(int box, int position) {
    view::ImageElement* element = Box(box);
    if (element == nullptr || position < 0 || position >= kTallyPositions) {
        return;
    }
    const model::TreasureBoxData& data = ctx_.records.props.boxes;
    const int w = ClampSize(data.prizeSize[0], AreaWidth());
    const int h = ClampSize(data.prizeSize[1], AreaHeight());
    element->setGeometry(ClampEdge(data.openPoint[0] - w / 2, w, AreaWidth()),
                         ClampEdge(data.openPoint[1] - h / 2, h, AreaHeight()), w, h);
    ShowPicture(*element, Decode(data.prizePicture));
    element->show();
    const std::size_t p = static_cast<std::size_t>(position);
    // prizeTargets holds the x of positions 0..3 first and their y four entries later.
    MoveInSteps(element->x(), element->y(), ClampEdge(data.prizeTargets[p], w, AreaWidth()),
                ClampEdge(data.prizeTargets[p + kTallyPositions], h, AreaHeight()), element);
}

void TreasureBoxes::Tally(int step) {
    model::PropsState& props = ctx_.records.props;
    model::TreasureBoxRound& round = props.round;
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    const TallyInput input = Input();

    // Step -1 only lays out and shows an empty label; the count-up and final text come from later
    // calls.
    if (step == -1) {
        const TallyLayout layout = LayoutTally(input, round.tallySteps);
        // Shown values start at 0 and CountUpLines raises them by their increments in place at
        // each step.
        round.tallyShown = {};
        round.tallyIncrement = layout.increments;
        round.tallyNameWidth = static_cast<std::int16_t>(layout.nameWidth);
        round.tallyDigits = static_cast<std::int16_t>(layout.digits);

        const int w = ClampSize(layout.width, AreaWidth());
        const int h = ClampSize(layout.height, AreaHeight());
        label->clear();
        label->setGeometry(ClampEdge(props.boxes.labelAnchor[0] - w / 2, w, AreaWidth()),
                           ClampEdge(props.boxes.labelAnchor[1], h, AreaHeight()), w, h);
        label->setAlignment(Qt::AlignCenter);
        ShowInTallyLook(*label, ctx_.view.scale);
        label->show();
        label->raise();
        ctx_.displays.bottomCards.Hide();
        return;
    }
    // Steps below tallySteps show rounded running values; step tallySteps shows the exact wins and
    // items.
    if (step < round.tallySteps) {
        const std::vector<std::string> lines =
            CountUpLines(input, round.tallyDigits, round.tallyIncrement, round.tallyShown);
        SetLabelCaption(JoinLines(lines));
        label->raise();
        return;
    }
    const std::vector<std::string> lines = FinalLines(input, round.tallyDigits);
    const std::string caption = JoinLines(lines);
    PublishFinalLines(lines, caption);
    SetLabelCaption(caption);
}

void TreasureBoxes::PublishFinalLines(const std::vector<std::string>& lines,
                                      const std::string& caption) {
    // Lines are wrapped to a width that depends on whether the view uses large pictures, and each
    // wrapped part becomes one history item.
    const int width =
        view::UsesLargePictures(ctx_.view.scale) ? chat::kWrapWidthLarge : chat::kWrapWidthSmall;
    QListWidget* history = ctx_.view.dialogs.Talk.Text1;
    for (const std::string& line : lines) {
        for (const std::u32string& part :
             chat::WrapLines(ToQString(line).toStdU32String(), width)) {
            history->addItem(QString::fromStdU32String(part));
        }
    }
    history->scrollToBottom();

    view::ChatElements& strip = ctx_.view.window.Elements().chat;
    // The strip takes the whole caption as one line, cut to kStripCharacters, pushed under the
    // rows' current first messages.
    const std::u32string entry = chat::FirstCharacters(
        chat::OneLine(ToQString(caption).toStdU32String()), chat::kStripCharacters);
    const chat::StripLines pushed =
        chat::PushStripLine({session::FirstSystemMessage(strip.Sysmsg[0]).toStdU32String(),
                             session::FirstSystemMessage(strip.Sysmsg[1]).toStdU32String()},
                            entry);
    const std::array<const std::u32string*, 2> rows{&pushed.upper, &pushed.lower};
    // Each row is rewritten from the pushed result; an empty result leaves the row cleared.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        session::ClearSystemMessages(strip.Sysmsg[k]);
        if (!rows[k]->empty()) {
            session::AddSystemMessage(strip.Sysmsg[k], QString::fromStdU32String(*rows[k]));
        }
    }
}

void TreasureBoxes::TallyStep() {
    model::TreasureBoxRound& round = ctx_.records.props.round;
    // The timer is stopped first so no event arrives during a step, and started again only while
    // the count-up goes on.
    timerProp_.Stop();
    if (!round.tallyRunning) {
        return;
    }
    ++round.tallyStep;
    // With tallySteps 3, events show steps 1 and 2 and the third shows the final lines; with 1 the
    // first event goes straight to the final tally.
    if (round.tallyStep < round.tallySteps) {
        Tally(round.tallyStep);
        timerProp_.Start();
        return;
    }
    round.tallyRunning = false;
    round.tallyStep = 0;
    Tally(round.tallySteps);
    Call("ShowGif", 1, false);
    // Without a local choice the prizes fly to the positions whose boxes were drawn; otherwise
    // only the local prize flies, to position 0.
    if (round.chosenBox[kLocal] == -1) {
        for (std::size_t i = 1; i < kTallyPositions; ++i) {
            if (round.chosenBox[i] >= 0) {
                FlyPrize(round.chosenBox[i], static_cast<int>(i));
            }
        }
    } else {
        FlyPrize(round.chosenBox[kLocal], static_cast<int>(kLocal));
    }
    RunSettlement();
}

void TreasureBoxes::RunSettlement() {
    model::ClientRecords& r = ctx_.records;
    // A plug-in that went away during the flights has settled the hand
    // already; a hand is settled once.
    if (!r.props.round.holdsSettlement) {
        return;
    }
    // The plug-in's hold on the settlement ends with the settlement itself.
    r.ReleaseHeldSettlement();
    const protocol::MessageBuffer saved = r.settlement.savedSettlement;
    game::Settle(ctx_, saved);
    // A host callback takes over what follows the settlement; without one the round sets the score
    // wait phase and tells the plug-in itself.
    if (afterSettlement_) {
        afterSettlement_();
        return;
    }
    r.props.scoreWaitPhase = 2;
    Call("InitShowNext", 0, false);
}

} // namespace kesto::props
