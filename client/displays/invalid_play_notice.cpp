/*
 * Builds the notice as a frameless, always-on-top tool window that never takes focus, filled by
 * one centred label. The object owns that window: the destructor deletes it, and the label goes
 * with its Qt parent. ShowOver centres it on the main window's frame before showing, while
 * ShowAgain shows it where it last stood.
 */
#include "client/displays/invalid_play_notice.h"

#include <QLabel>

namespace kesto::displays {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 48;
constexpr int kTextPixels = 20;

} // namespace

InvalidPlayNotice::InvalidPlayNotice()
    : window_(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                       Qt::WindowDoesNotAcceptFocus)),
      text_(new QLabel(window_)) {
    window_->setObjectName(QStringLiteral("ChuPai"));
    // Shown without activation, so the window that was active stays active while the notice is up.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->resize(kWidth, kHeight);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    QFont font = text_->font();
    font.setPixelSize(kTextPixels);
    text_->setFont(font);
    text_->setText(QStringLiteral("出牌非法"));
    text_->setGeometry(window_->rect());
}

InvalidPlayNotice::~InvalidPlayNotice() {
    delete window_;
}

void InvalidPlayNotice::ShowOver(const QWidget& mainWindow) {
    const QRect main = mainWindow.frameGeometry();
    window_->move(main.left() + (main.width() - window_->width()) / 2,
                  main.top() + (main.height() - window_->height()) / 2);
    ShowAgain();
}

void InvalidPlayNotice::ShowAgain() {
    window_->show();
    window_->raise();
}

void InvalidPlayNotice::Hide() {
    window_->hide();
}

bool InvalidPlayNotice::Showing() const {
    return window_->isVisible();
}

QString InvalidPlayNotice::Text() const {
    return text_->text();
}

} // namespace kesto::displays
