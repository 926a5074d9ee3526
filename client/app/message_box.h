#pragma once
// A message box with an OK button. With KESTO_TEST_MODE=1 in the environment
// it writes "messagebox: <title>: <text>" to standard error and returns at
// once instead of waiting for a click.

#include <QString>

class QWidget;

namespace kesto::app {

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text);

} // namespace kesto::app
