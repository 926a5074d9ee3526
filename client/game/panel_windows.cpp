#include "client/game/panel_windows.h"

#include "client/displays/table_displays.h"
#include "client/model/hand_history.h"
#include "client/session/client_context.h"
#include "client/settings/player_folders.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QListWidget>
#include <QPoint>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>

namespace kesto::game {

namespace {

// Where the pop-up stands, in parts of the main window's height below the
// table surface's top: beside the three other seats, and above the own seat
// (higher at the small scale, where the own hand takes more of the table).
constexpr double kOtherSeatsDrop = 0.11;
constexpr double kOwnSeatDropLarge = 0.42;
constexpr double kOwnSeatDropSmall = 0.3;
// The three other seats share the window's width in thirds.
constexpr int kOtherSeatColumns = 3;

const char* StatusText(settings::IniWriteStatus status) {
    switch (status) {
    case settings::IniWriteStatus::Written:
        return "written";
    case settings::IniWriteStatus::InvalidName:
        return "a key name could not be stored";
    case settings::IniWriteStatus::Unreadable:
        return "the file cannot be read, so it was left alone";
    case settings::IniWriteStatus::WriteFailed:
        return "the file could not be written";
    }
    return "unknown failure";
}

void ReportHistoryFailure(int hand, const std::filesystem::path& file, const char* why) {
    std::cerr << "hand history: hand " << hand << " not recorded in " << file.string() << ": "
              << why << '\n';
}

// Whole numbers without a fraction, others with as many places as they need.
QString DecimalText(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::array<QString, view::InformationPopup::kRows> ProfileValues(const model::PlayerInfo& player) {
    return {QString::fromStdString(player.name),
            player.gender != 0 ? QStringLiteral("男") : QStringLiteral("女"),
            QString::fromStdString(player.location),
            DecimalText(player.points),
            DecimalText(player.credit),
            QString::number(player.logins),
            QString::number(player.disconnects),
            QString::number(player.wins),
            QString::number(player.losses)};
}

QPoint ProfilePlace(const session::ClientContext& ctx, int p) {
    const view::TableWindow& window = ctx.view.window;
    const QWidget* surface = window.Elements().Pic1;
    const int x0 = window.x() + surface->x();
    const int y0 = window.y() + surface->y();
    const int w = window.width();
    const int h = window.height();
    if (p == 0) {
        const double drop =
            view::UsesLargePictures(ctx.view.scale) ? kOwnSeatDropLarge : kOwnSeatDropSmall;
        return {x0, static_cast<int>(y0 + drop * h)};
    }
    return {x0 + ((p - 1) * w) / kOtherSeatColumns, static_cast<int>(y0 + kOtherSeatsDrop * h)};
}

bool Locked(const session::ClientContext& ctx, model::RoundButton button) {
    return ctx.records.table.buttonLocked[static_cast<std::size_t>(button)];
}

void ConnectHandListRows(session::ClientContext& ctx) {
    view::HeroPanel& hero = ctx.view.dialogs.Hero;
    std::array<QListWidget*, 1 + model::kPositions> lists{hero.Num, hero.Grade[0], hero.Grade[1],
                                                          hero.Grade[2], hero.Grade[3]};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // -1 names the hand numbers, 0..3 a seat's results.
        const int picked = static_cast<int>(i) - 1;
        QObject::connect(lists[i], &QListWidget::clicked, &hero,
                         [&ctx, picked](const QModelIndex& index) {
                             ctx.displays.settlementPanel.SelectHandRow(index.row(), picked);
                         });
        QObject::connect(lists[i], &QListWidget::doubleClicked, &hero,
                         [&ctx](const QModelIndex& index) {
                             // Rows count from 0, the history's hands from 1.
                             ShowHandRecord(ctx, index.row() + 1);
                             ctx.displays.settlementPanel.ShowScoreInFront();
                         });
    }
}

} // namespace

std::filesystem::path HistoryFilePath(const std::filesystem::path& programFolder) {
    return programFolder / model::kHistoryFileName;
}

// The context's history file; empty without a program folder.
std::filesystem::path HistoryFileOf(const session::ClientContext& ctx) {
    const std::filesystem::path folder = session::HistoryFolderOf(ctx);
    return folder.empty() ? std::filesystem::path() : HistoryFilePath(folder);
}

void RecordHand(session::ClientContext& ctx, int hand) {
    const std::filesystem::path file = HistoryFileOf(ctx);
    if (file.empty()) {
        return;
    }
    // The history is a convenience: whatever goes wrong with its file, the
    // hand already settled goes on.
    if (file.has_parent_path()) {
        // An install keeps it in the player's data folder, made on first use.
        settings::EnsurePlayerFolder(file.parent_path());
    }
    try {
        settings::IniBatch batch(file);
        const model::HandRecord record =
            ctx.displays.settlementPanel.Record(ctx.records.table.panelIdentity);
        if (!model::WriteHandRecord(batch, hand, record)) {
            ReportHistoryFailure(hand, file, StatusText(settings::IniWriteStatus::InvalidName));
        }
        const settings::IniWriteStatus status = batch.Commit();
        if (status != settings::IniWriteStatus::Written) {
            ReportHistoryFailure(hand, file, StatusText(status));
        }
    } catch (const std::exception& error) {
        ReportHistoryFailure(hand, file, error.what());
    }
}

void ShowHandRecord(session::ClientContext& ctx, int hand) {
    const std::filesystem::path file = HistoryFileOf(ctx);
    if (hand <= 0 || file.empty()) {
        return;
    }
    // One read of the file for the whole section.
    const settings::IniBatch batch(file);
    ctx.displays.settlementPanel.ShowRecord(model::ReadHandRecord(batch, hand));
}

void ShowProfile(session::ClientContext& ctx, int p) {
    view::InformationPopup& popup = ctx.view.dialogs.Information;
    if (p < 0 || p >= model::kPositions || popup.ShownPosition() == p) {
        return;
    }
    const model::PlayerInfo& player = ctx.records.custom[static_cast<std::size_t>(p)];
    if (!player.IsSeated()) {
        // Another seat's profile must not stay over an empty one.
        popup.hide();
        return;
    }
    popup.ShowProfileOf(p, ProfilePlace(ctx, p), ProfileValues(player));
}

void HideProfile(session::ClientContext& ctx, int p) {
    ctx.view.dialogs.Information.HideProfileOf(p);
}

void PressHideButton(session::ClientContext& ctx) {
    // The window's F1 hides the panels, the chat and phrase windows and the
    // settings window, and minimises the table.
    ctx.view.window.PressF1(false);
}

namespace {

// A panel opened now must stay clear of the own hand and the buttons.
bool OwnTurnOpen(const session::ClientContext& ctx) {
    const model::TableState& t = ctx.records.table;
    return t.myPlayTurn || t.myBidPending;
}

} // namespace

void ToggleScorePanel(session::ClientContext& ctx) {
    displays::SettlementPanel& panel = ctx.displays.settlementPanel;
    if (panel.ScoreShown()) {
        panel.HideScore();
        return;
    }
    ShowHandRecord(ctx, ctx.records.settlement.handCounter);
    panel.ShowScoreCentred(OwnTurnOpen(ctx));
}

void ToggleHandList(session::ClientContext& ctx) {
    displays::SettlementPanel& panel = ctx.displays.settlementPanel;
    if (panel.HandListShown()) {
        panel.HideHandList();
        return;
    }
    panel.ShowHandListCentred(OwnTurnOpen(ctx));
}

void ToggleRulesWindow(session::ClientContext& ctx) {
    view::RulesWindow& rules = ctx.view.dialogs.frmRules;
    if (rules.isVisible()) {
        rules.hide();
        return;
    }
    // Over the table, and whole on the screen even where the table is not;
    // during the own turn at the table's top, clear of the hand.
    rules.CentreOver(ctx.view.window);
    if (OwnTurnOpen(ctx)) {
        rules.move(rules.x(), ctx.view.window.y());
    }
    rules.MoveOnScreen(rules.pos(), ctx.view.window);
    rules.show();
    rules.raise();
}

void StepAsideForTheGame(session::ClientContext& ctx) {
    ctx.displays.settlementPanel.StepAside();
    ctx.view.dialogs.frmRules.hide();
}

void ConnectPanelWindows(session::ClientContext& ctx) {
    view::TableWindow& window = ctx.view.window;
    view::TableElements& e = window.Elements();
    for (int p = 0; p < model::kPositions; ++p) {
        QObject::connect(e.seats.Tou[static_cast<std::size_t>(p)], &view::ImageElement::MouseMoved,
                         &window, [&ctx, p](QPoint) { ShowProfile(ctx, p); });
        QObject::connect(e.seats.Tou[static_cast<std::size_t>(p)], &view::ImageElement::PointerLeft,
                         &window, [&ctx, p] { HideProfile(ctx, p); });
    }
    const auto onClick = [&ctx, &window, &e](model::RoundButton button, auto action) {
        QObject::connect(e.buttons.AnNiu[static_cast<std::size_t>(button)],
                         &view::ImageElement::Clicked, &window, [&ctx, button, action] {
                             if (!Locked(ctx, button)) {
                                 action(ctx);
                             }
                         });
    };
    onClick(model::kHideButton, PressHideButton);
    onClick(model::kRecordButton, ToggleScorePanel);
    onClick(model::kHistoryButton, ToggleHandList);
    onClick(model::kRulesButton, ToggleRulesWindow);
    ConnectHandListRows(ctx);
}

} // namespace kesto::game
