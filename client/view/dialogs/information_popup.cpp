/*
 * Builds the profile pop-up as nine rows, each with a yellow caption at x 14 and a white value
 * label at x 100. It fills and shows the pop-up for one seat position at a time. ShowProfileOf
 * records the position before showing. ShownPosition reports that position only while the pop-up
 * is visible. So HideProfileOf hides it only when the pointer leaves the portrait whose profile is
 * actually on screen.
 */
#include "client/view/dialogs/information_popup.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/text_label.h"

namespace kesto::view {

namespace {

constexpr int kValuePointSize = 12;

} // namespace

InformationPopup::InformationPopup(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("Information"), pictures::kInformation,
                   {.topmost = true, .translucent = true}) {
    static constexpr const char* kCaptions[kRows] = {"玩家昵称", "性    别", "所 在 地",
                                                     "积    分", "信 用 度", "登录次数",
                                                     "掉线次数", "胜场次数", "败场次数"};
    constexpr int kTop = 36; // below the title strip of the background
    constexpr int kRow = 24;
    // Row i starts at y 36 + 24·i, so the last row (i 8) starts at 228.
    for (int i = 0; i < kRows; ++i) {
        QLabel* caption =
            MakeTextLabel(this, QStringLiteral("caption"), i, 16, QColor(255, 220, 120));
        caption->setText(QString::fromUtf8(kCaptions[i]));
        caption->setGeometry(14, kTop + i * kRow, 80, 20);
        captions[static_cast<std::size_t>(i)] = caption;
        QLabel* value = MakeTextLabel(this, QStringLiteral("Inf"), i, 16, Qt::white);
        QFont font = value->font();
        font.setPointSize(kValuePointSize);
        value->setFont(font);
        value->move(100, kTop + i * kRow);
        // The value has no width until SetValues sizes it to its text with adjustSize.
        value->resize(0, 20);
        Inf[static_cast<std::size_t>(i)] = value;
    }
}

void InformationPopup::SetValues(const std::array<QString, kRows>& values) {
    for (std::size_t i = 0; i < Inf.size(); ++i) {
        // Nicknames and places come from other players: never markup.
        Inf[i]->setTextFormat(Qt::PlainText);
        Inf[i]->setText(values[i]);
        Inf[i]->adjustSize();
    }
}

void InformationPopup::ShowProfileOf(int position, QPoint place,
                                     const std::array<QString, kRows>& values) {
    position_ = position;
    move(place);
    SetValues(values);
    show();
}

int InformationPopup::ShownPosition() const {
    return isVisible() ? position_ : -1;
}

void InformationPopup::HideProfileOf(int position) {
    if (ShownPosition() == position) {
        hide();
    }
}

} // namespace kesto::view
