#pragma once
// Plays the local seat of an in-process client through its user interface,
// as a patient player would: bids pass, each own turn presses hint and then
// play (a lead with nothing to beat plays the lowest card alone; a proposal
// the table refuses is passed), and the start button is pressed after each
// settlement. Call Act() from a wait loop; it does one thing at a time.

#include "client/app/client.h"
#include "client/displays/table_displays.h"
#include "client/game/flow/play_buttons.h"
#include "client/game/flow/reading_choice.h"
#include "client/game/flow/readings_dialog.h"
#include "client/session/connection.h"
#include "client/view/widgets/image_element.h"

#include <QLabel>

namespace kesto::testing {

class ButtonPlayer {
public:
    explicit ButtonPlayer(app::Client& client) : client_(client) {}

    // One action when one is due; true when something was pressed.
    bool Act() {
        model::ClientRecords& r = client_.Records();
        view::TableElements& e = client_.View().window.Elements();
        if (r.table.myBidPending) {
            emit e.buttons.btnJiaofen[displays::BidButtons::kPassButton]->Clicked();
            return true;
        }
        if (OwnTurnUp()) {
            PlayTurn();
            return true;
        }
        return PressStartWhenFree();
    }

    // Between hands, the start button when it is free. A table whose
    // connection is down is left by that button, so the player waits for the
    // reconnection before pressing it.
    bool PressStartWhenFree() {
        const model::ClientRecords& r = client_.Records();
        view::TableElements& e = client_.View().window.Elements();
        if (r.table.handInProgress || r.table.buttonLocked[model::kStartButton] ||
            e.buttons.AnNiu[model::kStartButton]->isHidden() ||
            !session::GameStreamConnected(client_.Context())) {
            return false;
        }
        emit e.buttons.AnNiu[model::kStartButton]->Clicked();
        ++startsPressed;
        return true;
    }

    int turnsPlayed = 0;
    int passes = 0;
    int startsPressed = 0;

private:
    bool OwnTurnUp() {
        const model::TableState& t = client_.Records().table;
        return t.ownTurnOpen && t.playAllowed && client_.Records().session.countdownsActive &&
               client_.View().window.isEnabled() &&
               !client_.View().window.Elements().buttons.Operation[game::kPlayButton]->isHidden();
    }

    void Press(int button) {
        emit client_.View()
            .window.Elements()
            .buttons.Operation[static_cast<std::size_t>(button)]
            ->Clicked();
    }

    void PlayTurn() {
        session::ClientContext& ctx = client_.Context();
        model::TableState& t = client_.Records().table;
        ++turnsPlayed;
        if (t.tableType == 0) {
            // A lead: nothing to hint against; the lowest card alone always goes.
            Press(game::kLowerAllButton);
            client_.Displays().hand.RaisePosition(t.seats[0].cardCount - 1);
            Press(game::kPlayButton);
        } else {
            Press(game::kHintButton);
            if (!t.ownTurnOpen) {
                ++passes; // nothing beats the table: the hint passed
                return;
            }
            Press(game::kPlayButton);
        }
        if (game::ReadingsDialogOpen(ctx)) {
            game::OnReadingChosen(ctx, 0);
        }
        if (t.ownTurnOpen) {
            // The table refused the proposal: pass, or lead the lowest card.
            if (t.tableType != 0) {
                Press(game::kPassButton);
                ++passes;
            } else {
                Press(game::kLowerAllButton);
                client_.Displays().hand.RaisePosition(t.seats[0].cardCount - 1);
                Press(game::kPlayButton);
            }
        }
    }

    app::Client& client_;
};

} // namespace kesto::testing
