/*
 * Places, enables and hides the three turn buttons `Operation` 0..2 on the scaled table. A lead
 * offers play and hint at shifted places, a follow offers all three in a row, and
 * BackToThreeButtonRow moves the lead pair back onto that row. PutAway ends the turn by hiding,
 * disabling and resetting their pictures. SetConnectionDown and RaiseShown touch only the buttons
 * in sight, so a hidden button stays as it was until Offer enables it again.
 */
#include "client/displays/turn_buttons.h"

#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <cmath>

namespace kesto::displays {

namespace {

// Design pixels of the row's left edge, multiplied by view_.scale and rounded before each use.
constexpr int kButtonsLeft = 400;
// Button widths (of the pass button) from the row's left edge to play and
// hint when only those two stand, and between two buttons of the full row.
constexpr double kLeadPlayShift = 0.5;
// With every button 100 wide, the full row stands at 400, 530 and 660 (ending at 760, centre 580),
// and the lead pair at 450 and 610 spans 450..710, so it has the same centre.
constexpr double kLeadHintShift = 2.1;
constexpr double kRowStep = 1.3;
constexpr int kMainButtons = 3;

// Keeps the button's y and clears any greyed or disabled state that a lost connection or PutAway
// left behind.
void Offer(view::ImageElement* button, int left) {
    button->move(left, button->y());
    button->setEnabled(true);
    button->SetGreyed(false);
    button->show();
    button->raise();
}

} // namespace

void TurnButtons::OfferLead() {
    auto& op = view_.window.Elements().buttons.Operation;
    const int left = static_cast<int>(std::lround(kButtonsLeft * view_.scale));
    const int width = op[kPass]->width();
    Offer(op[kPlay], left + static_cast<int>(kLeadPlayShift * width));
    Offer(op[kHint], left + static_cast<int>(kLeadHintShift * width));
    op[kPass]->hide();
}

void TurnButtons::OfferFollow() {
    auto& op = view_.window.Elements().buttons.Operation;
    const int left = static_cast<int>(std::lround(kButtonsLeft * view_.scale));
    const int step = static_cast<int>(kRowStep * op[kPlay]->width());
    for (int j = 0; j < kMainButtons; ++j) {
        Offer(op[static_cast<std::size_t>(j)], left + j * step);
    }
}

void TurnButtons::BackToThreeButtonRow() {
    auto& op = view_.window.Elements().buttons.Operation;
    const int width = op[kPass]->width();
    op[kPlay]->move(op[kPlay]->x() - static_cast<int>(kLeadPlayShift * width), op[kPlay]->y());
    // Hint goes back by (2.1 - 1.3) widths and play by 0.5 widths, so with a width of 100 play
    // moves from 450 to 400 and hint from 610 to 530; the pass button is not touched.
    op[kHint]->move(op[kHint]->x() - static_cast<int>((kLeadHintShift - kRowStep) * width),
                    op[kHint]->y());
}

void TurnButtons::HideAll() {
    auto& op = view_.window.Elements().buttons.Operation;
    for (int j = 0; j < kMainButtons; ++j) {
        op[static_cast<std::size_t>(j)]->hide();
    }
}

void TurnButtons::PutAway() {
    HideAll();
    view::TableWindow& window = view_.window;
    for (int j = 0; j < kMainButtons; ++j) {
        view::ImageElement* button =
            window.Elements().buttons.Operation[static_cast<std::size_t>(j)];
        button->setEnabled(false);
        view::ShowResourcePicture(window.Catalogue(),
                                  window.PlayButtons().States().Pictures(j).normal, *button);
    }
}

void TurnButtons::SetConnectionDown(bool down) {
    auto& op = view_.window.Elements().buttons.Operation;
    for (int j = 0; j < kMainButtons; ++j) {
        view::ImageElement* button = op[static_cast<std::size_t>(j)];
        if (!button->isHidden()) {
            button->setEnabled(!down);
            button->SetGreyed(down);
        }
    }
}

void TurnButtons::RaiseShown() {
    auto& op = view_.window.Elements().buttons.Operation;
    for (int j = 0; j < kMainButtons; ++j) {
        if (!op[static_cast<std::size_t>(j)]->isHidden()) {
            op[static_cast<std::size_t>(j)]->raise();
        }
    }
}

// Indices outside 0..2 give false here and 0 from Left, so the other play buttons are never
// reported.
bool TurnButtons::Offered(int button) const {
    return button >= 0 && button < kMainButtons &&
           !view_.window.Elements().buttons.Operation[static_cast<std::size_t>(button)]->isHidden();
}

int TurnButtons::Left(int button) const {
    return button >= 0 && button < kMainButtons
               ? view_.window.Elements().buttons.Operation[static_cast<std::size_t>(button)]->x()
               : 0;
}

} // namespace kesto::displays
