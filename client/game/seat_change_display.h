#pragma once
// The seat-change display: the picture and text that say the server is
// shuffling the seats, with the two flags that remember it was announced and
// is running. The only code that shows or hides it.

#include "client/model/session_state.h"

namespace kesto::view {
struct InformationElements;
}

namespace kesto::game {

class SeatChangeDisplay {
public:
    SeatChangeDisplay(view::InformationElements& elements, model::SessionState& session)
        : elements_(elements), session_(session) {}

    void Start();
    // Hidden, and neither announced nor running any more.
    void End();
    bool Showing() const;

private:
    view::InformationElements& elements_;
    model::SessionState& session_;
};

} // namespace kesto::game
