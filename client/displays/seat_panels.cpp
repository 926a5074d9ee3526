/*
 * Writes one seat's player into the table's seat elements and into the score and hand-list panels,
 * and later clears, updates or queries those elements. Every public method first passes the
 * position through CheckedPosition, so an index outside the arrays throws instead of reaching
 * them. Show returns the name and the portrait number as text, which the settlement panel parses
 * back with PortraitOf to redraw the same portraits.
 */
#include "client/displays/seat_panels.h"

#include "client/model/portrait.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QLabel>
#include <cmath>
#include <string>

namespace kesto::displays {

namespace {

constexpr int kDefaultPortrait = 0;

// kPositions bounds the seat arrays: p = 4 or p = -1 throws SeatPanelError naming that position.
std::size_t CheckedPosition(int p) {
    if (p < 0 || p >= model::kPositions) {
        throw SeatPanelError("seat position " + std::to_string(p) + " is outside 0..3");
    }
    return static_cast<std::size_t>(p);
}

void SetPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

// The portrait number indexes view.tables.portraits without a check; Show passes either
// PortraitNumber's result or kDefaultPortrait.
void ShowPortrait(view::ImageElement* element, const view::TableView& view, int portrait) {
    const int id = view.tables.portraits[static_cast<std::size_t>(portrait)];
    element->SetPicture(view.window.Catalogue().Pixmap(id), id,
                        view::SharperPictureOf(view.window.Catalogue(), id));
    element->show();
}

} // namespace

// std::floor rounds toward minus infinity: 1234.9 gives "1234金币", and -2.5 gives "-3金币".
QString CoinCaption(double coins) {
    // Coins are whole numbers held as doubles: no fraction, no exponent.
    return QString::number(std::floor(coins), 'f', 0) + QStringLiteral("金币");
}

model::PanelIdentity SeatPanels::Show(int p, const model::PlayerInfo& player, bool ready) {
    const std::size_t i = CheckedPosition(p);
    const int portrait = model::PortraitNumber(player.avatarId).value_or(kDefaultPortrait);
    view::SeatElements& seats = view_.window.Elements().seats;

    // The ready mark's picture follows the player's coins through ReadyMarkTier and is set even
    // when not ready, so a later ShowReadyMark shows the matching tier without needing the coins.
    const int markId =
        view_.tables.readyMarks[static_cast<std::size_t>(model::ReadyMarkTier(player.coins))];
    seats.OK[i]->SetPicture(view_.window.Catalogue().Pixmap(markId), markId,
                            view::SharperPictureOf(view_.window.Catalogue(), markId));
    if (ready) {
        seats.OK[i]->show();
        seats.OK[i]->raise();
    }

    ShowPortrait(seats.Tou[i], view_, portrait);
    const QString nickname = QString::fromStdString(player.name);
    // The table's line adds the name tag in brackets, e.g. name "ab" and tag "7" give "ab[7] ",
    // while the panels get the bare nickname. Even empty name and tag leave "[] ", so Occupied is
    // true after Show.
    SetPlainText(seats.Nid[i], nickname + QStringLiteral("[") +
                                   QString::fromStdString(player.nameTag) + QStringLiteral("] "));
    SetPlainText(seats.Cash[i], CoinCaption(player.coins));
    SetPlainText(seats.Level[i], QString::fromStdString(player.levelText));
    seats.Nid[i]->raise();
    seats.Cash[i]->raise();
    seats.Level[i]->raise();

    view::TableDialogs& dialogs = view_.dialogs;
    SetPlainText(dialogs.Score.ID[i], nickname);
    ShowPortrait(dialogs.Score.Tou[i], view_, portrait);
    SetPlainText(dialogs.Hero.ID[i], nickname);
    ShowPortrait(dialogs.Hero.Tou[i], view_, portrait);

    // The portrait goes back as decimal text, e.g. portrait 0 gives "0", the form PortraitOf in
    // the settlement panel accepts.
    return {player.name, std::to_string(portrait)};
}

void SeatPanels::Clear(int p) {
    const std::size_t i = CheckedPosition(p);
    view::SeatElements& seats = view_.window.Elements().seats;
    seats.Tou[i]->ClearPicture();
    seats.Tou[i]->hide();
    seats.OK[i]->hide();
    // Emptying the nickname line is what makes Occupied(p) false afterwards.
    seats.Nid[i]->clear();
    seats.Cash[i]->clear();
    seats.Level[i]->clear();
    view::TableDialogs& dialogs = view_.dialogs;
    dialogs.Score.ID[i]->clear();
    dialogs.Hero.ID[i]->clear();
}

void SeatPanels::SetCoins(int p, double coins) {
    SetPlainText(view_.window.Elements().seats.Cash[CheckedPosition(p)], CoinCaption(coins));
}

void SeatPanels::SetCashCaption(int p, const QString& caption) {
    SetPlainText(view_.window.Elements().seats.Cash[CheckedPosition(p)], caption);
}

void SeatPanels::SetLevel(int p, const QString& level) {
    QLabel* label = view_.window.Elements().seats.Level[CheckedPosition(p)];
    SetPlainText(label, level);
    label->raise();
}

void SeatPanels::ShowReadyMark(int p) {
    view::ImageElement* mark = view_.window.Elements().seats.OK[CheckedPosition(p)];
    mark->show();
    mark->raise();
}

void SeatPanels::HideReadyMarks() {
    for (view::ImageElement* mark : view_.window.Elements().seats.OK) {
        mark->hide();
    }
}

bool SeatPanels::ReadyMarkShown(int p) const {
    return !view_.window.Elements().seats.OK[CheckedPosition(p)]->isHidden();
}

bool SeatPanels::Occupied(int p) const {
    return !view_.window.Elements().seats.Nid[CheckedPosition(p)]->text().isEmpty();
}

} // namespace kesto::displays
