/*
 * Drives the base-stake and multiplier labels and the doubling stamp in the information elements.
 * ShowHandStart sets the base stake, resets the multiplier to 1 and hides the stamp; each
 * ShowDoubling rewrites the multiplier from the total doubling count and shows the stamp for its
 * cause; Hide hides all three. The query methods read back what the elements show, giving empty
 * text or 0 for hidden ones.
 */
#include "client/displays/stake_display.h"

#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QLabel>
#include <algorithm>

namespace kesto::displays {

namespace {

// The multiplier stamps "×2": red (810) and gold (814).
constexpr int kBidStamp = 810;
constexpr int kBombStamp = 814;
// Beyond this the label would not hold the number; the server caps the
// stake long before.
constexpr int kLargestShownDoublings = 40;

} // namespace

std::uint64_t StakeDisplay::MultiplierOf(int doublings) {
    // A power of two of the clamped count: 3 doublings give 8, a negative count gives 1, and 50
    // gives 2^40, which a uint64_t holds without overflow.
    return std::uint64_t{1} << std::clamp(doublings, 0, kLargestShownDoublings);
}

void StakeDisplay::ShowHandStart(std::uint32_t baseStake) {
    view::InformationElements& e = view_.window.Elements().information;
    // A base stake of 0 blanks and hides its label, so BaseStakeText then returns empty text.
    e.lblDifen_o->setText(baseStake == 0 ? QString() : QString::number(baseStake));
    e.lblDifen_o->setVisible(baseStake != 0);
    e.lblDifen_o->raise();
    e.lblBeishu->setText(QString::number(MultiplierOf(0)));
    e.lblBeishu->show();
    e.lblBeishu->raise();
    HideStamp();
}

void StakeDisplay::ShowDoubling(int doublings, Cause cause) {
    view::InformationElements& e = view_.window.Elements().information;
    // The text is recomputed from the whole doubling count passed in, not multiplied from what the
    // label showed before.
    e.lblBeishu->setText(QString::number(MultiplierOf(doublings)));
    e.lblBeishu->show();
    e.lblBeishu->raise();
    view::ShowResourcePicture(view_.window.Catalogue(),
                              cause == Cause::Bomb ? kBombStamp : kBidStamp, *e.imgStamp);
    e.imgStamp->show();
    e.imgStamp->raise();
}

void StakeDisplay::HideStamp() {
    view_.window.Elements().information.imgStamp->hide();
}

void StakeDisplay::Hide() {
    view::InformationElements& e = view_.window.Elements().information;
    e.lblDifen_o->hide();
    e.lblBeishu->hide();
    HideStamp();
}

QString StakeDisplay::BaseStakeText() const {
    const QLabel* label = view_.window.Elements().information.lblDifen_o;
    return label->isHidden() ? QString() : label->text();
}

QString StakeDisplay::MultiplierText() const {
    const QLabel* label = view_.window.Elements().information.lblBeishu;
    return label->isHidden() ? QString() : label->text();
}

bool StakeDisplay::Showing() const {
    return !view_.window.Elements().information.lblBeishu->isHidden();
}

int StakeDisplay::StampShown() const {
    const view::ImageElement* stamp = view_.window.Elements().information.imgStamp;
    return stamp->isHidden() ? 0 : stamp->PictureId();
}

} // namespace kesto::displays
