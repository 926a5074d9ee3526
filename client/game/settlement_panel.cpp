#include "client/game/settlement_panel.h"

#include "client/game/portrait.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <charconv>
#include <optional>
#include <string>

namespace kesto::game {

namespace {

// The panel sits this far below the centre at the large scale (450 twips),
// so that it leaves the own hand's top row visible.
constexpr int kLargeScaleDrop = 30;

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
    if (bgr == rules::kBlack) {
        return;
    }
    const QColor colour = ColourOf(bgr);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setForeground(colour);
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
    if (error != std::errc() || end != text.data() + text.size() || n < 0 || n >= kPortraitCount) {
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
            score.Tou[p]->SetPicture(view_.window.Catalogue().Pixmap(id), id);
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
    if (view_.scale >= 1.0) {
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

} // namespace kesto::game
