#pragma once
// The local player's play: the raised cards read as a selection, classified
// into readings, checked against the play on the table and sent as a type-7
// message; the played pictures slide into the own play row. And the pass.

#include "client/session/client_context.h"
#include "core/rules/hand_type.h"
#include "core/rules/play.h"

namespace kesto::game {

// The play button and the right click (rightClick set): nothing selected
// passes on a right click when a play lies on the table; one reading is
// played when it beats the table; several open the reading chooser; a
// selection that cannot be played shows the invalid-play notice.
void PlaySelection(session::ClientContext& ctx, bool rightClick);

// A right click on the hand or the table surface: plays only within the open
// own turn with the connection up.
void OnPlayRequested(session::ClientContext& ctx);

// The raised own cards as the rules read them: natural cards, then wild
// cards, each in hand-slot order.
rules::Selection CurrentSelection(const session::ClientContext& ctx);

// Free lead, or the reading beats the play on the table (which leaves the
// table's ranks sorted, largest first).
bool ReadingPlayable(session::ClientContext& ctx, const rules::Reading& reading);

// Sends `reading` made of `selection`: the buttons and the clock go, the
// message is queued while play is allowed, the pictures slide into the own
// play row, the hand closes its gaps and the play sounds.
void SendReading(session::ClientContext& ctx, const rules::Reading& reading,
                 const rules::Selection& selection);

// The pass button: sends the pass when a play lies on the table.
void PassTurn(session::ClientContext& ctx);

// The own play turn begins (the turn message): the play button and the right
// click may play, and the hints are listed afresh at the next press.
void BeginOwnTurn(session::ClientContext& ctx);
// The turn's clock ran out: the turn closes, the reading chooser and the
// invalid-play notice go.
void OnOwnTurnTimedOut(session::ClientContext& ctx);

// The invalid-play notice over the main window.
void ShowInvalidPlay(session::ClientContext& ctx);

} // namespace kesto::game
