#pragma once
// The settlement on the table's windows: the score panel ("战绩板") with its
// eight result lists, names and portraits, and the hand list ("英雄榜") with
// one row per settled hand. The only code that writes those lists.

#include "client/model/hand_history.h"
#include "client/model/table_state.h"
#include "core/rules/settlement.h"

#include <QStringList>
#include <array>
#include <cstdint>

namespace kesto::view {
class DialogWindow;
struct TableView;
} // namespace kesto::view

namespace kesto::displays {

class SettlementPanel {
public:
    static constexpr int kResultLists = 8;

    explicit SettlementPanel(view::TableView& view) : view_(view) {}

    // The eight result lists emptied, ready for the next hand's lines.
    void ClearResults();
    // A settled hand: its lines and colours in the result lists, its row in
    // the hand list, the running totals, and the seats' names and portraits
    // as the seat panels last showed them.
    void ShowResults(const rules::Settlement& settlement,
                     const std::array<model::PanelIdentity, model::kPositions>& seats);
    // Centred over the main window (a little lower at the large display
    // scale) and shown without holding the table; a minimised table shows
    // nothing.
    void PopUp();
    // The hand list emptied at the end of a table visit.
    void ClearHandList();
    // The hand list's running totals emptied (a table reset before the
    // visit's first hand).
    void ClearTotals();

    // The score panel as the history keeps it, names and portraits as the
    // seat panels last showed them.
    model::HandRecord Record(const std::array<model::PanelIdentity, model::kPositions>& seats) const;
    // A hand from the history into the score panel: names, the portraits
    // that name one, the lists that loaded (each made exactly as long as
    // its record) and, when the record was whole, the colours.
    void ShowRecord(const model::LoadedHand& hand);

    // The panel buttons' windows: a shown window is hidden, a hidden one is
    // centred over the main window and brought to the front.
    bool ScoreShown() const;
    bool HandListShown() const;
    void HideScore();
    void HideHandList();
    // A turn open: at the top of the table instead, clear of the own hand
    // and the turn's buttons.
    void ShowScoreCentred(bool turnOpen = false);
    void ShowHandListCentred(bool turnOpen = false);
    // Both windows go: the next hand is dealt, or a turn opens.
    void StepAside();
    // In front where it stands (a hand picked from the hand list).
    void ShowScoreInFront();
    // The hand list's row picked in one of its lists (-1: the hand numbers,
    // 0..3: a seat's results): the same row is selected in the others, and
    // they scroll to the picked list's top row.
    void SelectHandRow(int row, int pickedList);

    QStringList Lines(int list) const;
    // Text colour of a breakdown list 0..3, 0xBBGGRR (the history keeps it).
    std::uint32_t ListColour(int list) const;

private:
    void ShowOverTable(view::DialogWindow& panel, bool turnOpen);

    view::TableView& view_;
    std::array<std::uint32_t, model::kPositions> colours_{};
};

} // namespace kesto::displays
