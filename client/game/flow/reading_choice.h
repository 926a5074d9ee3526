#pragma once
// Choosing a reading in the chooser `frmSelect`: a click on a reading plays
// it. Apart from the chooser itself (readings_dialog), which the play opens
// and closes, so that the play and the chooser do not include each other.

#include "client/session/client_context.h"

namespace kesto::game {

// The chooser's labels and buttons to their handlers (once, at start).
void ConnectReadingsDialog(session::ClientContext& ctx);

// A click on reading label k: plays it when it beats the table, else shows
// the invalid-play notice; the chooser closes either way.
void OnReadingChosen(session::ClientContext& ctx, int k);

} // namespace kesto::game
