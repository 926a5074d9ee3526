/*
 * Builds the settings window and the dialect picker from resource pictures and text labels. Both
 * place their controls relative to width() and height() as they stand once the DialogWindow base
 * is built. In the settings window, each of the five option buttons has a label to its left whose
 * text ShowOptionState sets. The dialect picker lays 18 hidden labels out as two overlapping pages
 * of nine, with two page buttons below.
 */
#include "client/view/dialogs/settings_windows.h"

#include "client/view/layout/picture_tables.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"

namespace kesto::view {
namespace {

constexpr int kSelectPicture = 877;

// The labels stand left of the option buttons, the buttons against the right
// edge.
constexpr int kOptionTop = 34;
constexpr int kOptionRow = 27;
constexpr int kOptionButtonWidth = 59;
constexpr int kOptionMargin = 12;
constexpr int kOptionTextPixels = 13;
const QColor kOptionTextColour(240, 240, 228);

// What each option sets, in the order of Command2.
const std::array<const char*, SettingsWindow::kOptions> kOptionNames = {"方言", "音乐", "音效",
                                                                        "桌面", "语音"};

// Creates a clickable picture child of the window, loads the picture from the window's catalogue
// and moves it to `at`. It returns the image so callers can keep it in their arrays.
ImageElement* PlaceImage(DialogWindow& window, const QString& name, int index, int picture,
                         QPoint at) {
    auto* image = new ImageElement(&window, name, index);
    ShowResourcePicture(window.Catalogue(), picture, *image);
    image->move(at);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

} // namespace

SettingsWindow::SettingsWindow(const PictureCatalogue& catalogue, const PictureTables& tables)
    : DialogWindow(catalogue, QStringLiteral("VosSet"), pictures::kSettings,
                   {.topmost = true, .translucent = false}) {
    const auto dialog = [&](int entry) {
        return tables.dialogButtons[static_cast<std::size_t>(entry)];
    };
    // Music, effects and voices start on, the colours green: entries 4, 4, 6
    // and 4.
    const int optionPictures[kOptions] = {kSelectPicture, dialog(4), dialog(4), dialog(6),
                                          dialog(4)};
    // The buttons end 12 from the right edge: in a 300-wide window, left is 229. Rows run 27
    // apart, from 34 down to 142 for the fifth option.
    const int left = width() - kOptionButtonWidth - kOptionMargin;
    for (int i = 0; i < kOptions; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int top = kOptionTop + i * kOptionRow;
        Command2[k] =
            PlaceImage(*this, QStringLiteral("Command2"), i, optionPictures[i], {left, top});
        QLabel* label = MakeTextLabel(this, QStringLiteral("lblOption"), i, kOptionTextPixels,
                                      kOptionTextColour);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The label height comes from the button just placed, so the button must be made first. A
        // width of left − 24 stops the label 12 short of the button.
        label->setGeometry(kOptionMargin, top, left - 2 * kOptionMargin, Command2[k]->height());
        lblOption[k] = label;
        // An empty state gives each label its bare option name to start with.
        ShowOptionState(i, {});
    }
    Command1[0] = PlaceImage(*this, QStringLiteral("Command1"), 0, dialog(0), {8, height() - 32});
    Command1[1] =
        PlaceImage(*this, QStringLiteral("Command1"), 1, dialog(2), {width() - 57, height() - 32});
}

void SettingsWindow::ShowOptionState(int option, const QString& state) {
    // An index outside 0..4 changes nothing.
    if (option < 0 || option >= kOptions) {
        return;
    }
    const auto k = static_cast<std::size_t>(option);
    const QString name = QString::fromUtf8(kOptionNames[k]);
    // With the state 开, the music label reads 音乐：开, joined by a full-width colon.
    lblOption[k]->setText(state.isEmpty() ? name : name + QStringLiteral("：") + state);
}

DialectWindow::DialectWindow(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("FrmDialect"), pictures::kDialect,
                   {.topmost = true, .translucent = true}) {
    constexpr int kTop = 36; // below the title strip of the background
    constexpr int kRow = 24;
    for (int i = 0; i < kMaxDialects; ++i) {
        QLabel* label =
            MakeTextLabel(this, QStringLiteral("Lbl_dialect"), i, 16, QColor(255, 230, 0));
        label->setAlignment(Qt::AlignCenter);
        // i % kPerPage puts dialect 9 on the same row as dialect 0, so the two pages overlap,
        // which is why every label starts hidden.
        label->setGeometry(20, kTop + (i % kPerPage) * kRow, width() - 40, 22);
        label->setCursor(Qt::PointingHandCursor);
        label->hide();
        Lbl_dialect[static_cast<std::size_t>(i)] = label;
    }
    const int buttonTop = height() - 36;
    // The two page buttons sit just left and just right of the window's centre, 36 above its
    // bottom.
    Img_scr[0] =
        PlaceImage(*this, QStringLiteral("Img_scr"), 0, 894, {width() / 2 - 77, buttonTop});
    Img_scr[1] = PlaceImage(*this, QStringLiteral("Img_scr"), 1, 890, {width() / 2 + 4, buttonTop});
}

} // namespace kesto::view
