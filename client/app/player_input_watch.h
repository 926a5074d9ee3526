#pragma once
// Sees every mouse press and key press that reaches a window (the main
// window and the widgets on it), before the widget acts on it, and tells
// one callback. The event itself goes on unchanged.

#include <QObject>
#include <functional>

class QWidget;

namespace kesto::app {

class PlayerInputWatch final : public QObject {
public:
    PlayerInputWatch(QWidget& window, std::function<void()> onInput);
    ~PlayerInputWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> onInput_;
};

} // namespace kesto::app
