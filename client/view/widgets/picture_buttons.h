#pragma once

#include "client/view/layout/button_states.h"

#include <QObject>
#include <vector>

namespace kesto::view {

class ImageElement;
class PictureCatalogue;

// A group of picture buttons (the round buttons, the play buttons, ...):
// hover picture when the pointer arrives, pressed picture while the left
// button is down, hover again on release, normal once the pointer moves over
// the table surface (ResetHover).
class PictureButtons : public QObject {
    Q_OBJECT
public:
    PictureButtons(const PictureCatalogue& catalogue, std::vector<ImageElement*> buttons,
                   QObject* parent = nullptr);

    int size() const { return states_.size(); }
    ImageElement& Button(int i) const { return *buttons_.at(static_cast<std::size_t>(i)); }
    const ButtonStates& States() const { return states_; }

    // Gives button i its pictures and shows the one that fits its state.
    void SetPictures(int i, ButtonPictures pictures);
    void ResetHover();
    // Shows button i's normal or hover picture without changing its state
    // (a button that draws attention to itself, like the chat button).
    void ShowStatePicture(int i, bool hover);

private:
    void Show(int i, int pictureId);

    const PictureCatalogue& catalogue_;
    std::vector<ImageElement*> buttons_;
    ButtonStates states_;
};

} // namespace kesto::view
