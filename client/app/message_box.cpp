#include "client/app/message_box.h"

#include <QMessageBox>
#include <cstdio>

namespace kesto::app {

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text) {
    if (qEnvironmentVariable("KESTO_TEST_MODE") == QLatin1String("1")) {
        std::fprintf(stderr, "messagebox: %s: %s\n", title.toUtf8().constData(),
                     text.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The table's panels and bubbles stay on top of other windows; a message
    // box that waits for the player must stand in front of them all and
    // hold the keyboard, or the player is trapped behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

} // namespace kesto::app
