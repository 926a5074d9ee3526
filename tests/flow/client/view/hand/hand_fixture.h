#pragma once
// A table window at one scale with the hand display on it and a hand dealt
// the way the deal does it: slot k bound to picture k, each card shown at the
// deal layout, the centre reference recorded.

#include "client/model/table_state.h"
#include "client/view/hand/hand_display.h"
#include "client/view/layout/display_scale.h"
#include "core/rules/card.h"
#include "tests/flow/client/view/table/table_fixture.h"

#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kesto::view::testing {

// The anchors the table reset writes, at a scale.
inline void WriteAnchors(model::TableState& table, double scale) {
    const int anchors[4][4] = {
        {500, 400, 0, 0}, {220, 320, 100, 330}, {560, 240, 250, 280}, {800, 320, 600, 330}};
    for (std::size_t p = 0; p < 4; ++p) {
        for (std::size_t a = 0; a < 4; ++a) {
            table.seats[p].layoutAnchor[a] =
                static_cast<std::int16_t>(ScaledLength(anchors[p][a], scale));
        }
    }
}

// Thirteen cards, no two alike in rank and suit, dealt in no order.
inline std::vector<rules::CardValue> SampleDeal() {
    using rules::MakeCard;
    return {MakeCard(9, 2),  MakeCard(3, 8),  MakeCard(14, 4), MakeCard(5, 1),  MakeCard(17, 1),
            MakeCard(12, 8), MakeCard(9, 8),  MakeCard(7, 4),  MakeCard(15, 2), MakeCard(4, 8),
            MakeCard(11, 1), MakeCard(13, 2), MakeCard(6, 4)};
}

class HandFixture : public ::testing::Test {
protected:
    void Build(double scale = kFullScale) {
        view = BuildTable(scale);
        table = std::make_unique<model::TableState>();
        WriteAnchors(*table, scale);
        hand = std::make_unique<HandDisplay>(
            *view, *table, [this](const char* effect) { effects.emplace_back(effect); });
        hand->Reset();
    }

    void Deal(const std::vector<rules::CardValue>& cards) {
        model::SeatState& own = table->seats[0];
        for (const rules::CardValue card : cards) {
            const int k = own.cardCount;
            own.Slot(k) = {card, static_cast<std::int16_t>(k)};
            ++own.cardCount;
        }
        for (int k = 0; k < own.cardCount; ++k) {
            ASSERT_TRUE(hand->ShowDealtCard(k));
        }
        hand->RecordHandCentre();
    }

    ImageElement& Card(int image) {
        return *Elements().cards.cardImage0[static_cast<std::size_t>(image)];
    }
    ImageElement& AtPosition(int position) {
        return Card(table->seats[0].cards[static_cast<std::size_t>(position)].imageIndex);
    }
    TableElements& Elements() { return view->window.Elements(); }
    int B() const { return hand->BaseLine(); }

    void Press(QWidget& target, Qt::MouseButton button) {
        SendMouse(target, QEvent::MouseButtonPress, button);
        SendMouse(target, QEvent::MouseButtonRelease, button);
    }
    void MoveOver(QWidget& target, QPoint at) {
        SendMouse(target, QEvent::MouseMove, Qt::NoButton, at);
    }

    std::unique_ptr<TableView> view;
    std::unique_ptr<model::TableState> table;
    std::unique_ptr<HandDisplay> hand;
    std::vector<std::string> effects;
};

} // namespace kesto::view::testing
