/*
 * Fills one screen position's seat panel from a player record and repeats the nickname and
 * portrait in the score panel and the hand list. ShowSeatPanel checks the position and the avatar
 * id before touching any widget, so a bad record throws with nothing half-drawn. It then sets the
 * ready mark, portrait and caption labels, and finally stores the name and portrait number as text
 * in the table state's panelIdentity. CoinCaption formats the balance for the seat's coin label.
 */
#include "client/game/seat_panel.h"

#include "client/game/portrait.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>
#include <cmath>

namespace kesto::game {

namespace {

void SetPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void ShowPortrait(view::ImageElement* element, const view::TableView& view, int portrait) {
    // The portrait number indexes the view's table of picture ids, and that id is passed with its
    // pixmap to the element.
    const int id = view.tables.portraits[static_cast<std::size_t>(portrait)];
    element->SetPicture(view.window.Catalogue().Pixmap(id), id);
    element->show();
}

} // namespace

// For example, 12345.7 coins floor to 12345 and print as "12345" followed by the coin word.
QString CoinCaption(double coins) {
    // Coins are whole numbers held as doubles: no fraction, no exponent.
    return QString::number(std::floor(coins), 'f', 0) + QStringLiteral("金币");
}

void ShowSeatPanel(view::TableView& view, model::TableState& table, const model::PlayerInfo& player,
                   int p, bool ready) {
    if (p < 0 || p >= model::kPositions) {
        throw SeatPanelError("seat position outside 0..3");
    }
    const std::optional<int> portrait = PortraitNumber(player.avatarId);
    if (!portrait) {
        throw SeatPanelError("the avatar id names no portrait");
    }
    const auto i = static_cast<std::size_t>(p);
    view::SeatElements& seats = view.window.Elements().seats;
    seats.Tou[i]->show();

    // The mark's picture follows the coin tier even when the player is not ready, so it is already
    // right when the mark is shown later. For example, 30000 coins pick readyMarks[1].
    const int markId =
        view.tables.readyMarks[static_cast<std::size_t>(ReadyMarkTier(player.coins))];
    seats.OK[i]->SetPicture(view.window.Catalogue().Pixmap(markId), markId);
    if (ready) {
        seats.OK[i]->show();
        seats.OK[i]->raise();
    }

    ShowPortrait(seats.Tou[i], view, *portrait);
    const QString nickname = QString::fromStdString(player.name);
    SetPlainText(seats.Nid[i], nickname + QStringLiteral("[") +
                                   QString::fromStdString(player.nameTag) + QStringLiteral("] "));
    SetPlainText(seats.Cash[i], CoinCaption(player.coins));
    SetPlainText(seats.Level[i], QString::fromStdString(player.levelText));
    seats.Nid[i]->raise();
    seats.Cash[i]->raise();
    seats.Level[i]->raise();

    view::TableDialogs& dialogs = view.dialogs;
    SetPlainText(dialogs.Score.ID[i], nickname);
    ShowPortrait(dialogs.Score.Tou[i], view, *portrait);
    SetPlainText(dialogs.Hero.ID[i], nickname);
    ShowPortrait(dialogs.Hero.Tou[i], view, *portrait);

    // The portrait number is stored as plain decimal text, the form the settlement panel's
    // portrait parse accepts when it shows the saved seats.
    table.panelIdentity[i] = {player.name, std::to_string(*portrait)};
}

} // namespace kesto::game
