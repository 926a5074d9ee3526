#pragma once
// The invalid-play notice `ChuPai`: a small window over the table whose only
// content is "出牌非法". The play action shows it when a selection cannot be
// played; any play button, a sent play and the turn's time-out hide it. It
// never takes the selection away.

#include <QWidget>

class QLabel;

namespace kesto::displays {

class InvalidPlayNotice {
public:
    InvalidPlayNotice();
    ~InvalidPlayNotice();
    InvalidPlayNotice(const InvalidPlayNotice&) = delete;
    InvalidPlayNotice& operator=(const InvalidPlayNotice&) = delete;

    // Centred over the main window, in front.
    void ShowOver(const QWidget& mainWindow);
    // Where it stood last (the reading chooser's refusal).
    void ShowAgain();
    void Hide();
    bool Showing() const;
    QString Text() const;

private:
    QWidget* window_;
    QLabel* text_;
};

} // namespace kesto::displays
