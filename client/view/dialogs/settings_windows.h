#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <array>

namespace kesto::view {

struct PictureTables;

// VosSet: the settings window with OK, cancel and five options, each with a
// label beside it that names what it sets and its state; the option's button
// says what a click does.
class SettingsWindow : public DialogWindow {
    Q_OBJECT
public:
    static constexpr int kOptions = 5;

    SettingsWindow(const PictureCatalogue& catalogue, const PictureTables& tables);

    // The label of option i: its name, and the state when there is one
    // ("音乐：开"); an empty state leaves the name alone.
    void ShowOptionState(int option, const QString& state);

    std::array<ImageElement*, 2> Command1{};        // OK, cancel
    std::array<ImageElement*, kOptions> Command2{}; // dialect, music, effects, colours, voices
    std::array<QLabel*, kOptions> lblOption{};
};

// FrmDialect: up to 18 dialects on pages of nine, and the page buttons.
class DialectWindow : public DialogWindow {
    Q_OBJECT
public:
    explicit DialectWindow(const PictureCatalogue& catalogue);

    static constexpr int kMaxDialects = 18;
    static constexpr int kPerPage = 9;

    std::array<QLabel*, kMaxDialects> Lbl_dialect{};
    std::array<ImageElement*, 2> Img_scr{}; // previous, next
};

} // namespace kesto::view
