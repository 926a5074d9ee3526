#pragma once

#include "client/view/widgets/animated_gif.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

namespace kesto::view {

class ImageElement;

// The elements of the table window, grouped by what they show. Game code
// reaches them by the behaviour's names: elements.cards.cardImage0[k],
// elements.buttons.AnNiu[2], elements.chat.Sysmsg[0]. The window owns the
// widgets; these are plain pointers into it.

struct CardElements {
    std::array<ImageElement*, 27> cardImage0{}; // the local hand
    std::array<ImageElement*, 27> cardImage1{}; // positions 1..3: plays and revealed cards
    std::array<ImageElement*, 27> cardImage2{};
    std::array<ImageElement*, 27> cardImage3{};
    ImageElement* imgCardMove = nullptr; // the card flying during the deal
    ImageElement* imgFaPai = nullptr;    // the deck
    std::array<ImageElement*, 2> imgDipai{};
    ImageElement* imgDipaiTask = nullptr;
    std::array<ImageElement*, 3> shanImage{}; // stacks of positions 1..3
    std::array<ImageElement*, 20> imgVrkuang{};
    std::array<ImageElement*, 4> imgVorla{};
    ImageElement* Vorla = nullptr;

    // The card row of a position (0: the own hand, 1..3: the other seats'
    // plays and revealed cards), or nullptr for any other number.
    std::array<ImageElement*, 27>* RowOf(int position) {
        switch (position) {
        case 0:
            return &cardImage0;
        case 1:
            return &cardImage1;
        case 2:
            return &cardImage2;
        case 3:
            return &cardImage3;
        default:
            return nullptr;
        }
    }
};

struct SeatElements {
    std::array<ImageElement*, 4> Tou{};
    std::array<QLabel*, 4> Nid{};
    std::array<QLabel*, 4> Cash{};
    std::array<QLabel*, 4> Level{};
    std::array<ImageElement*, 4> OK{};
    std::array<ImageElement*, 4> Speak{};
    AnimatedGifControl* UcDiZhu = nullptr;
    std::array<AnimatedGifControl*, 2> Waring{};
};

struct ButtonElements {
    std::array<ImageElement*, 6> Operation{};
    std::array<ImageElement*, 4> btnJiaofen{};
    std::array<ImageElement*, 9> AnNiu{};
    ImageElement* imgword1 = nullptr;
    ImageElement* imgword2 = nullptr;
    ImageElement* Bank = nullptr;
    ImageElement* imgLocation = nullptr;
    QLabel* Location = nullptr;
    ImageElement* Bird = nullptr; // stands in for the advertisement view
};

struct InformationElements {
    ImageElement* Imgwealth = nullptr;
    QLabel* lbwealth = nullptr;
    ImageElement* imgDifen = nullptr;
    QLabel* lblDifen_o = nullptr;
    ImageElement* imgBeishu_o = nullptr;
    QLabel* lblBeishu = nullptr;
    ImageElement* imgStamp = nullptr; // the stamp of the latest doubling
    std::array<QLabel*, 3> lbfont{};
    AnimatedGifControl* Time_Img = nullptr;
    QLabel* Number = nullptr;
    AnimatedGifControl* bombPlayer = nullptr;
    QLabel* lblShow = nullptr;
    ImageElement* ImgShuffle = nullptr;
    QLabel* LblShuffle = nullptr;
    QLabel* LbProp = nullptr;
    QLabel* Proponeself = nullptr;
    std::array<ImageElement*, 1> ImgProp{}; // element 0; the props round adds more
};

struct ChatElements {
    std::array<QLabel*, 2> Sysmsg{};
    QLineEdit* Chat = nullptr;
    ImageElement* Lbchat = nullptr;
    std::array<ImageElement*, 2> sc_chat{};
};

struct FrameElements {
    // Element 0 is shown; 1, 2, 3 hold the normal, hover and pressed pictures.
    std::array<ImageElement*, 4> ImgClose{};
    std::array<ImageElement*, 4> ImgMin{};
    QLabel* LbMove = nullptr;
    QLabel* lcaption = nullptr;
};

struct TableElements {
    ImageElement* Pic1 = nullptr; // the table surface; every element above lives on it
    ImageElement* Pic2 = nullptr; // holds the small background, covers Pic1 when shown
    CardElements cards;
    SeatElements seats;
    ButtonElements buttons;
    InformationElements information;
    ChatElements chat;
    FrameElements frame;
};

} // namespace kesto::view
