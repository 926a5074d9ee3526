#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <QListWidget>
#include <array>

namespace kesto::view {

// Score ("战绩板"): the settlement of one hand, four seats side by side.
class ScorePanel : public DialogWindow {
    Q_OBJECT
public:
    explicit ScorePanel(const PictureCatalogue& catalogue);

    std::array<ImageElement*, 4> Tou{};
    std::array<QLabel*, 4> ID{};
    std::array<QListWidget*, 8> State{}; // 0..3 results, 4..7 final lines
    ImageElement* Image1 = nullptr;      // close
};

// Hero ("英雄榜"): one row per hand of this table visit.
class HeroPanel : public DialogWindow {
    Q_OBJECT
public:
    explicit HeroPanel(const PictureCatalogue& catalogue);

    QListWidget* Num = nullptr;
    std::array<QListWidget*, 4> Grade{};
    std::array<QLabel*, 4> sunScore{};
    std::array<ImageElement*, 4> Tou{};
    std::array<QLabel*, 4> ID{};
    ImageElement* Image1 = nullptr; // close

protected:
    // The first showing scrolls every seat's results to the newest hand.
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
};

// A list box of the panels: plain lines on the panel's own background.
QListWidget* MakePanelList(QWidget* parent, const QString& name, int index, QRect place);

} // namespace kesto::view
