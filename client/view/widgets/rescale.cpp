#include "client/view/widgets/rescale.h"

#include "client/view/layout/display_scale.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kesto::view {
namespace {

// The font's size at scale 1, kept on the widget the first time it is scaled.
constexpr char kDesignFontSize[] = "kestoDesignFontSize";
// The size the last scaling gave the font.
constexpr char kScaledFontSize[] = "kestoScaledFontSize";

int Moved(int length, double from, double to) {
    return ScaledLength(length / from, to);
}

} // namespace

void RescaleFont(QWidget& widget, double from, double to) {
    QFont font = widget.font();
    const bool pixels = font.pixelSize() > 0;
    const double size = pixels ? font.pixelSize() : font.pointSizeF();
    if (!(size > 0) || !(from > 0)) {
        return;
    }
    // The design size kept from the last scaling holds while the font is
    // still the one that scaling set; a font set since (a display changing
    // its letters) is taken as it is now.
    QVariant design = widget.property(kDesignFontSize);
    if (!design.isValid() || widget.property(kScaledFontSize).toDouble() != size) {
        design = size / from;
        widget.setProperty(kDesignFontSize, design);
    }
    if (pixels) {
        font.setPixelSize(std::max(1, ScaledLength(design.toDouble(), to)));
    } else {
        font.setPointSizeF(std::max(1.0, design.toDouble() * to));
    }
    widget.setProperty(kScaledFontSize, pixels ? font.pixelSize() : font.pointSizeF());
    widget.setFont(font);
}

void RescaleChildren(QWidget& parent, double from, double to) {
    if (!(from > 0) || !(to > 0) || from == to) {
        return;
    }
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            continue; // a window of its own is placed by its owner
        }
        const QRect r = child->geometry();
        auto* image = qobject_cast<ImageElement*>(child);
        auto* animated = qobject_cast<AnimatedGifControl*>(child);
        if (image != nullptr && image->FitMode() == ImageElement::Fit::Natural) {
            // A picture at its own size takes its size from the scale.
            image->SetNaturalScale(image->NaturalScale() / from * to);
            image->move(Moved(r.x(), from, to), Moved(r.y(), from, to));
            continue;
        }
        if (animated != nullptr) {
            animated->SetNaturalScale(animated->NaturalScale() / from * to);
        }
        child->setGeometry(Moved(r.x(), from, to), Moved(r.y(), from, to),
                           Moved(r.width(), from, to), Moved(r.height(), from, to));
    }
    for (QWidget* widget : parent.findChildren<QWidget*>()) {
        if (!widget->isWindow() && widget->testAttribute(Qt::WA_SetFont)) {
            RescaleFont(*widget, from, to);
        }
    }
}

} // namespace kesto::view
