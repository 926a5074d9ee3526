/*
 * Builds TableViews at a chosen scale over one picture catalogue kept for the whole test program,
 * and feeds synthetic mouse and key events to a widget through QApplication::sendEvent, which
 * delivers them synchronously before the call returns.
 */
#pragma once

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

namespace kesto::view::testing {

// One catalogue for the whole test program: decoding every picture again
// for each test would only make the tests slow.
inline PictureCatalogue& SharedCatalogue() {
    static PictureCatalogue catalogue;
    return catalogue;
}

inline std::unique_ptr<TableView> BuildTable(double scale) {
    return std::make_unique<TableView>(SharedCatalogue(), scale);
}

inline void SendMouse(QWidget& target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton,
                      QPoint at = {2, 2}) {
    // Buttons count as held only on a press; moves and releases carry none.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    // at is in the target's own coordinates, just inside its corner by default.
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

inline void Click(QWidget& target) {
    SendMouse(target, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton);
}

inline void SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Only the press is sent, with no matching release.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &event);
}

} // namespace kesto::view::testing
