#pragma once

#include "client/view/dialogs/dialog_window.h"

#include <QLabel>
#include <array>

namespace kesto::view {

struct PictureTables;

// VosSet: the settings window with OK, cancel and five options.
class SettingsWindow : public DialogWindow {
    Q_OBJECT
public:
    SettingsWindow(const PictureCatalogue& catalogue, const PictureTables& tables);

    std::array<ImageElement*, 2> Command1{}; // OK, cancel
    std::array<ImageElement*, 5> Command2{}; // dialect, music, effects, colours, (none)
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
