#include "client/displays/settlement_panel.h"

#include "client/model/portrait.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace kesto::displays {

namespace {

// The panel sits this far below the centre at the large scale (450 twips),
// so that it leaves the own hand's top row visible.
constexpr int kLargeScaleDrop = 30;
// Where a panel opened during the own turn stands: below the frame's title
// strip, above the seats' portraits (design pixels from the window's top).
constexpr int kClearOfTurnTop = 28;

QColor ColourOf(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void AddLine(QListWidget* list, const std::string& line) {
    list->addItem(QString::fromStdString(line));
}

// The settlement's plain colour is black, meant for a light panel; on this
// table's dark panel black lines would vanish, so they keep the panel's own
// text colour. Any other colour (the props plug-in's) is shown as it is.
void SetListColour(QListWidget* list, std::uint32_t bgr) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (bgr == rules::kBlack) {
            item->setData(Qt::ForegroundRole, QVariant());
        } else {
            item->setForeground(ColourOf(bgr));
        }
    }
}

// Exactly `lines.size()` rows: missing ones are added, extra ones go from
// the end, then every row takes its line.
void SetLines(QListWidget* list, const std::vector<std::string>& lines) {
    const int wanted = static_cast<int>(lines.size());
    while (list->count() > wanted) {
        delete list->takeItem(list->count() - 1);
    }
    while (list->count() < wanted) {
        list->addItem(QStringLiteral(" "));
    }
    for (int k = 0; k < wanted; ++k) {
        list->item(k)->setText(QString::fromStdString(lines[static_cast<std::size_t>(k)]));
    }
}

// The top row a list shows, for lists whose rows are all one height.
int TopRow(const QListWidget* list) {
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ShowRowAtTop(QListWidget* list, int row) {
    if (QListWidgetItem* item = list->item(row)) {
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void SetPlainText(QLabel* label, const std::string& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
}

// A portrait number the seat panels wrote; anything else shows no portrait.
std::optional<int> PortraitOf(const std::string& text) {
    int n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 0 ||
        n >= model::kPortraitCount) {
        return std::nullopt;
    }
    return n;
}

} // namespace

void SettlementPanel::ClearResults() {
    for (QListWidget* list : view_.dialogs.Score.State) {
        list->clear();
    }
}

void SettlementPanel::ShowResults(
    const rules::Settlement& settlement,
    const std::array<model::PanelIdentity, model::kPositions>& seats) {
    view::ScorePanel& score = view_.dialogs.Score;
    view::HeroPanel& hero = view_.dialogs.Hero;
    for (int j = 0; j < kResultLists; ++j) {
        for (const std::string& line : settlement.lists[static_cast<std::size_t>(j)]) {
            AddLine(score.State[static_cast<std::size_t>(j)], line);
        }
    }
    AddLine(hero.Num, settlement.handNumberLine);
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        const rules::SettlementPositionResult& result = settlement.positions[p];
        colours_[p] = result.listColour;
        SetListColour(score.State[p], result.listColour);
        for (const std::string& line : result.gradeLines) {
            AddLine(hero.Grade[p], line);
        }
        if (result.runningTotalCaption) {
            SetPlainText(hero.sunScore[p], *result.runningTotalCaption);
        }
        SetPlainText(score.ID[p], seats[p].name);
        if (const auto portrait = PortraitOf(seats[p].portrait)) {
            const int id = view_.tables.portraits[static_cast<std::size_t>(*portrait)];
            score.Tou[p]->SetPicture(view_.window.Catalogue().Pixmap(id), id,
                                     view::SharperPictureOf(view_.window.Catalogue(), id));
            score.Tou[p]->show();
        }
    }
    // The newest hand is the one to see.
    hero.Num->scrollToBottom();
    for (QListWidget* grade : hero.Grade) {
        grade->scrollToBottom();
    }
}

void SettlementPanel::PopUp() {
    if (view_.window.isMinimized()) {
        return;
    }
    view::ScorePanel& score = view_.dialogs.Score;
    score.CentreOver(view_.window);
    if (view::UsesLargePictures(view_.scale)) {
        score.move(score.x(), score.y() + kLargeScaleDrop);
    }
    score.show();
    score.raise();
}

void SettlementPanel::ClearHandList() {
    view::HeroPanel& hero = view_.dialogs.Hero;
    hero.Num->clear();
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        hero.Grade[p]->clear();
        hero.sunScore[p]->clear();
    }
}

void SettlementPanel::ClearTotals() {
    for (QLabel* total : view_.dialogs.Hero.sunScore) {
        total->clear();
    }
}

model::HandRecord
SettlementPanel::Record(const std::array<model::PanelIdentity, model::kPositions>& seats) const {
    model::HandRecord record;
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        record.names[p] = seats[p].name;
        record.portraits[p] = seats[p].portrait;
        record.colours[p] = colours_[p];
    }
    for (int j = 0; j < kResultLists; ++j) {
        for (const QString& line : Lines(j)) {
            record.lists[static_cast<std::size_t>(j)].push_back(line.toStdString());
        }
    }
    return record;
}

void SettlementPanel::ShowRecord(const model::LoadedHand& hand) {
    view::ScorePanel& score = view_.dialogs.Score;
    for (std::size_t p = 0; p < model::kPositions; ++p) {
        SetPlainText(score.ID[p], hand.names[p]);
        // A portrait number no portrait has leaves the one shown.
        if (const auto portrait = PortraitOf(hand.portraits[p])) {
            const int id = view_.tables.portraits[static_cast<std::size_t>(*portrait)];
            score.Tou[p]->SetPicture(view_.window.Catalogue().Pixmap(id), id,
                                     view::SharperPictureOf(view_.window.Catalogue(), id));
            score.Tou[p]->show();
        }
    }
    for (std::size_t j = 0; j < hand.lists.size() && j < score.State.size(); ++j) {
        SetLines(score.State[j], hand.lists[j]);
    }
    if (hand.hasColours) {
        for (std::size_t k = 0; k < model::kPositions; ++k) {
            colours_[k] = hand.colours[k];
            SetListColour(score.State[k], hand.colours[k]);
        }
    }
}

bool SettlementPanel::ScoreShown() const {
    return view_.dialogs.Score.isVisible();
}

bool SettlementPanel::HandListShown() const {
    return view_.dialogs.Hero.isVisible();
}

void SettlementPanel::HideScore() {
    view_.dialogs.Score.hide();
}

void SettlementPanel::HideHandList() {
    view_.dialogs.Hero.hide();
}

void SettlementPanel::StepAside() {
    HideScore();
    HideHandList();
}

void SettlementPanel::ShowScoreCentred(bool turnOpen) {
    ShowOverTable(view_.dialogs.Score, turnOpen);
}

void SettlementPanel::ShowHandListCentred(bool turnOpen) {
    ShowOverTable(view_.dialogs.Hero, turnOpen);
}

void SettlementPanel::ShowOverTable(view::DialogWindow& panel, bool turnOpen) {
    panel.CentreOver(view_.window);
    if (turnOpen) {
        // The own hand and the turn's buttons fill the lower half: the panel
        // goes to the top of the table, clear of them.
        const int top = static_cast<int>(kClearOfTurnTop * view_.scale);
        panel.MoveOnScreen(QPoint(panel.x(), view_.window.y() + top), view_.window);
    }
    panel.show();
    panel.raise();
}

void SettlementPanel::ShowScoreInFront() {
    view_.dialogs.Score.show();
    view_.dialogs.Score.raise();
}

void SettlementPanel::SelectHandRow(int row, int pickedList) {
    view::HeroPanel& hero = view_.dialogs.Hero;
    std::vector<QListWidget*> lists{hero.Num};
    lists.insert(lists.end(), hero.Grade.begin(), hero.Grade.end());
    const std::size_t picked = static_cast<std::size_t>(pickedList + 1);
    if (picked >= lists.size()) {
        return;
    }
    const int top = TopRow(lists[picked]);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i == picked) {
            continue;
        }
        lists[i]->setCurrentRow(row);
        ShowRowAtTop(lists[i], top);
    }
}

QStringList SettlementPanel::Lines(int list) const {
    QStringList lines;
    if (list < 0 || list >= kResultLists) {
        return lines;
    }
    const QListWidget* widget = view_.dialogs.Score.State[static_cast<std::size_t>(list)];
    for (int i = 0; i < widget->count(); ++i) {
        lines.push_back(widget->item(i)->text());
    }
    return lines;
}

std::uint32_t SettlementPanel::ListColour(int list) const {
    return list >= 0 && list < model::kPositions ? colours_[static_cast<std::size_t>(list)] : 0;
}

} // namespace kesto::displays
