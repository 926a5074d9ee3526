#include "client/view/dialogs/dialog_window.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::view {

DialogWindow::DialogWindow(const PictureCatalogue& catalogue, const QString& name,
                           std::string_view backgroundName, Style style)
    : QWidget(nullptr), catalogue_(catalogue) {
    setObjectName(name);
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (style.topmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);
    if (style.translucent) {
        setWindowOpacity(kDialogOpacity);
    }
    background_ =
        new ImageElement(this, QStringLiteral("background"), -1, ImageElement::Fit::Stretch);
    const QString pictureName =
        QString::fromLatin1(backgroundName.data(), static_cast<qsizetype>(backgroundName.size()));
    ShowNamedPicture(catalogue, pictureName, *background_);
    const QSize size = catalogue.NamedSizeOf(pictureName);
    if (size.isValid()) {
        resize(size);
    }
    background_->setGeometry(rect());
    background_->lower();
}

void DialogWindow::CentreOver(const QWidget& other) {
    const QRect frame = other.frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2,
         frame.top() + (frame.height() - height()) / 2);
}

} // namespace kesto::view
