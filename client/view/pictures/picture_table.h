// The list of every picture the table carries: the numbered catalogue with
// the size of each picture, and the named pictures (table surfaces, frame
// skin, bubble windows, dialog backgrounds) with theirs.
//
// Plain data without Qt, shared by the build-time generator that draws the
// pictures and by the catalogue that serves them, so both agree on what
// exists and how large it is.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kesto::view::pictures {

// A run of numbered pictures of one size, first..last inclusive.
struct IdRange {
    int first;
    int last;
    int width;
    int height;
};

// Every numbered picture. Gaps are deliberate: the play-button tables name
// entries 2, 5 and 8 (ids 180, 183, 186 and 480, 483, 486) that the catalogue
// does not hold, so those buttons never show a pressed picture.
inline constexpr std::array kIdRanges = {
    // Card faces, large set: id = face index = rank + 16 x suit index.
    IdRange{3, 15, 92, 122}, IdRange{16, 17, 92, 122}, // small joker, big joker
    IdRange{18, 18, 78, 103},                          // card back (both sets)
    IdRange{19, 31, 92, 122}, IdRange{35, 47, 92, 122}, IdRange{51, 63, 92, 122},
    // Round table buttons (normal, hover) x send, chat, start, continue,
    // dialect, hide, record, history, rules, exit.
    IdRange{150, 169, 62, 30},
    // Dialog buttons: OK, OK hover, cancel, cancel hover, close, open, blue
    // background, green background.
    IdRange{170, 177, 53, 23},
    // Play buttons, large: play, hint, pass (3 entries each, the third
    // missing), then sort, previous trick, restore (normal, hover).
    IdRange{178, 179, 69, 29}, IdRange{181, 182, 69, 29}, IdRange{184, 185, 69, 29},
    IdRange{187, 192, 69, 29},
    IdRange{196, 197, 40, 40},  // banker marker, animated (196 man, 197 woman)
    IdRange{198, 198, 62, 58},  // turn clock, animated
    IdRange{212, 217, 50, 39},  // digits 1, 2, 3 as buttons (normal, hover)
    IdRange{240, 259, 86, 91},  // portraits 0..19 (0..9 men, 10..19 women)
    IdRange{260, 260, 80, 108}, // single card back, flying card size
    IdRange{280, 282, 70, 29},  // ready marks by coin tier (bronze, silver, gold)
    IdRange{283, 300, 49, 24},  // round buttons, small set (chat .. exit)
    IdRange{301, 352, 72, 95},  // small card faces: 300 + 13 x suit + n
    IdRange{353, 354, 72, 95},  // small small joker, big joker
    // Stacks of backs, large set: 355 + 3k + d, d = 0 top, 1 right, 2 left;
    // k = 0: 1 card, 1: 13 cards, 2: 9 cards, 3: 7 cards, 4: 2 cards.
    IdRange{355, 355, 54, 72}, IdRange{356, 357, 72, 54}, IdRange{358, 358, 162, 72},
    IdRange{359, 360, 72, 162}, IdRange{361, 361, 126, 72}, IdRange{362, 363, 72, 126},
    IdRange{364, 364, 108, 72}, IdRange{365, 366, 72, 108}, IdRange{367, 367, 63, 72},
    IdRange{368, 369, 72, 63}, IdRange{370, 370, 100, 140}, // deck box
    IdRange{371, 371, 54, 72},                              // single card back, stack size
    IdRange{372, 372, 180, 72},                             // 15 cards (the banker's), top
    IdRange{373, 374, 72, 180},                             // 15 cards, right and left
    // Stacks of backs, small set: the large id + 20.
    IdRange{375, 375, 42, 56}, IdRange{376, 377, 56, 42}, IdRange{378, 378, 126, 56},
    IdRange{379, 380, 56, 126}, IdRange{381, 381, 98, 56}, IdRange{382, 383, 56, 98},
    IdRange{384, 384, 84, 56}, IdRange{385, 386, 56, 84}, IdRange{387, 387, 49, 56},
    IdRange{388, 389, 56, 49}, IdRange{390, 390, 78, 109}, // deck box, small
    IdRange{391, 391, 42, 56},                             // single card back, small stack size
    IdRange{392, 392, 140, 56}, IdRange{393, 394, 56, 140},
    // Round buttons pressed: send, chat, continue, dialect, hide, record,
    // history, rules, exit, start; large then small.
    IdRange{400, 409, 62, 30}, IdRange{410, 411, 52, 21}, // phrase lists 1, 2 while open, large
    IdRange{412, 413, 43, 17},                            // phrase lists 1, 2 while open, small
    IdRange{420, 429, 49, 24},
    // Stack tables, 3..6 cards: small left, small right, large left, large right.
    IdRange{433, 433, 56, 56}, IdRange{434, 434, 56, 63}, IdRange{435, 435, 56, 70},
    IdRange{436, 436, 56, 77}, IdRange{437, 437, 56, 56}, IdRange{438, 438, 56, 63},
    IdRange{439, 439, 56, 70}, IdRange{440, 440, 56, 77}, IdRange{441, 441, 72, 72},
    IdRange{442, 442, 72, 81}, IdRange{443, 443, 72, 90}, IdRange{444, 444, 72, 99},
    IdRange{445, 445, 72, 72}, IdRange{446, 446, 72, 81}, IdRange{447, 447, 72, 90},
    IdRange{448, 448, 72, 99}, IdRange{471, 471, 153, 110}, // pass bubble, left
    IdRange{472, 472, 151, 112},                            // pass bubble, right
    // Play buttons, small set, laid out as 178..192.
    IdRange{478, 479, 55, 24}, IdRange{481, 482, 55, 24}, IdRange{484, 485, 55, 24},
    IdRange{487, 492, 55, 24},
    // Phrase-list buttons: lists 1, 2 normal, then hover; large then small.
    IdRange{516, 519, 52, 21}, IdRange{520, 523, 43, 17},
    IdRange{524, 525, 49, 24},   // send button, small set (normal, hover)
    IdRange{527, 527, 151, 148}, // cartoon figures
    IdRange{528, 528, 200, 170}, IdRange{529, 529, 256, 199}, IdRange{530, 530, 180, 160},
    IdRange{534, 534, 153, 110}, // pass bubble, plain
    IdRange{550, 564, 16, 14},   // small tool icons
    IdRange{570, 570, 137, 108}, // framed black panels
    IdRange{571, 571, 200, 150}, IdRange{572, 572, 260, 190}, IdRange{573, 573, 320, 240},
    IdRange{574, 574, 380, 290}, IdRange{575, 575, 434, 341},
    // Banker stacks of 15 backs: left, top, right; each large then small.
    IdRange{583, 583, 72, 180}, IdRange{584, 584, 56, 140}, IdRange{585, 585, 180, 72},
    IdRange{586, 586, 140, 56}, IdRange{587, 587, 72, 180}, IdRange{588, 588, 56, 140},
    IdRange{600, 601, 63, 31},  // warehouse button (normal, hover)
    IdRange{610, 610, 126, 56}, // top stack of 13, small
    // Top stacks: 630 + n, large (n = 0: 13, 1: 1, 2: 2, 3..6: 3..6 cards,
    // 7: 7, 8: 11, 9: 9); 640 + n the same, small.
    IdRange{630, 630, 162, 72}, IdRange{631, 631, 54, 72}, IdRange{632, 632, 63, 72},
    IdRange{633, 633, 72, 72}, IdRange{634, 634, 81, 72}, IdRange{635, 635, 90, 72},
    IdRange{636, 636, 99, 72}, IdRange{637, 637, 108, 72}, IdRange{638, 638, 144, 72},
    IdRange{639, 639, 126, 72}, IdRange{640, 640, 126, 56}, IdRange{641, 641, 42, 56},
    IdRange{642, 642, 49, 56}, IdRange{643, 643, 56, 56}, IdRange{644, 644, 63, 56},
    IdRange{645, 645, 70, 56}, IdRange{646, 646, 77, 56}, IdRange{647, 647, 84, 56},
    IdRange{648, 648, 112, 56}, IdRange{649, 649, 98, 56},
    // Bid bubbles of the top seat: 650..652 blue, 653..655 green (call,
    // grab, kick).
    IdRange{650, 655, 152, 111},
    IdRange{730, 743, 152, 111}, // bid bubbles, left/right seats (see art)
    IdRange{744, 749, 152, 111}, // bid bubbles of the own seat (kOwnBidBubbleFirst)
    IdRange{750, 755, 69, 29},   // bid buttons call, grab, kick (normal, hover)
    IdRange{760, 765, 55, 24}, IdRange{766, 771, 69, 29},
    IdRange{772, 777, 55, 24},  // bid pass buttons, large / small
    IdRange{810, 819, 135, 95}, // multiplier stamps
    IdRange{840, 841, 80, 40},  // multiplier and base-stake plates
    IdRange{842, 842, 90, 60},  // bottom-card task plate
    // Warning lamps, animated: 852..855 green set, 856..859 blue set, 880
    // green large, 881 blue large.
    IdRange{852, 859, 62, 53}, IdRange{860, 875, 152, 111}, // play bubbles (see art)
    IdRange{876, 876, 312, 40},                             // bar
    IdRange{877, 878, 59, 23},                              // select button (normal, hover)
    IdRange{880, 881, 78, 67},
    IdRange{890, 895, 73, 27},   // next page, cancel, previous page (normal, hover)
    IdRange{896, 896, 100, 100}, // bomb, animated, played once
    IdRange{900, 912, 72, 96},   // wild rank indicator, ranks 3..15 (kWildIndicatorFirst)
    IdRange{920, 932, 80, 108},  // frames over played wild cards, by rank (kWildFrameFirst)
    IdRange{940, 940, 92, 122},  // corner mark over a wild card in the own hand
};

// Pictures beyond the original catalogue, each run named once here.
// The own seat's bid bubbles: call, grab, kick, green then blue.
inline constexpr int kOwnBidBubbleFirst = 744;
// The bid pass button by the word passed on: 不叫, 不抢, 不踢, each normal
// then hover; the large set from 766, the small one from 772.
inline constexpr int kBidPassLargeFirst = 766;
inline constexpr int kBidPassSmallFirst = 772;
// The wild rank indicator `Vorla`: kWildIndicatorFirst + rank - 3.
inline constexpr int kWildIndicatorFirst = 900;
// The frame `imgVrkuang` over a played wild card, with the rank it stands
// for on its badge: kWildFrameFirst + rank - 3.
inline constexpr int kWildFrameFirst = 920;
// The rank codes those two runs cover: 3 .. the 2 (15).
inline constexpr int kWildPictureLowestRank = 3;
inline constexpr int kWildPictureHighestRank = 15;
// Drawn over a wild card of the own hand, the card's own size: a seal in the
// index column, the part of the card that stays in sight in the row.
inline constexpr int kWildCornerMark = 940;

// Ids whose GIF holds an animation (several frames with delays).
inline constexpr std::array kAnimatedIds = {196, 197, 198, 852, 853, 854, 855,
                                            856, 857, 858, 859, 880, 881, 896};

// A picture known by name instead of number.
struct NamedPicture {
    std::string_view name;
    int width;
    int height;
};

// Table surfaces. The element that holds each one on the table:
// green large = Pic5 (and Pic1 at start), green small = Pic2,
// blue large = Pic3, blue small = Pic4.
inline constexpr std::string_view kTableGreenLarge = "table_green_large";
inline constexpr std::string_view kTableGreenSmall = "table_green_small";
inline constexpr std::string_view kTableBlueLarge = "table_blue_large";
inline constexpr std::string_view kTableBlueSmall = "table_blue_small";

// The frame skin in nine pieces: corners drawn unscaled, edges and centre
// stretched. Corners are 8 px (120 twips) wide, the title strip 20 px
// (300 twips) high, the bottom edge 8 px.
inline constexpr std::string_view kFrameTopLeft = "frame_top_left";
inline constexpr std::string_view kFrameTop = "frame_top";
inline constexpr std::string_view kFrameTopRight = "frame_top_right";
inline constexpr std::string_view kFrameLeft = "frame_left";
inline constexpr std::string_view kFrameCenter = "frame_center";
inline constexpr std::string_view kFrameRight = "frame_right";
inline constexpr std::string_view kFrameBottomLeft = "frame_bottom_left";
inline constexpr std::string_view kFrameBottom = "frame_bottom";
inline constexpr std::string_view kFrameBottomRight = "frame_bottom_right";

// Frame buttons ImgMin / ImgClose: normal, hover, pressed.
inline constexpr std::string_view kFrameMinNormal = "frame_min_normal";
inline constexpr std::string_view kFrameMinHover = "frame_min_hover";
inline constexpr std::string_view kFrameMinPressed = "frame_min_pressed";
inline constexpr std::string_view kFrameCloseNormal = "frame_close_normal";
inline constexpr std::string_view kFrameCloseHover = "frame_close_hover";
inline constexpr std::string_view kFrameClosePressed = "frame_close_pressed";

// Speech-bubble windows imgSpeakBox(0..3): a white rounded box with its
// tail towards the speaker (0 bottom, 1 left, 2 top, 3 right). Everything
// outside the bubble is transparent, and pixel (0, 0) always lies outside.
inline constexpr std::string_view kSpeakBox0 = "speakbox_0";
inline constexpr std::string_view kSpeakBox1 = "speakbox_1";
inline constexpr std::string_view kSpeakBox2 = "speakbox_2";
inline constexpr std::string_view kSpeakBox3 = "speakbox_3";

// Dialog backgrounds.
inline constexpr std::string_view kExitIdle = "exit_idle";       // frmExit, no hand running
inline constexpr std::string_view kExitPlaying = "exit_playing"; // frmExit, hand running
inline constexpr std::string_view kNotice = "notice";            // frmOtherExit
inline constexpr std::string_view kSelectLarge = "select_large"; // frmSelect
inline constexpr std::string_view kSelectSmall = "select_small"; // frmSelect Pic1, small scale
inline constexpr std::string_view kScorePanel = "score_panel";   // Score
inline constexpr std::string_view kHeroPanel = "hero_panel";     // Hero
inline constexpr std::string_view kInformation = "information";  // Information
inline constexpr std::string_view kTalk = "talk";                // Talk Pic1
inline constexpr std::string_view kPhrases = "phrases";          // huifu Pic1
inline constexpr std::string_view kSettings = "settings";        // VosSet
inline constexpr std::string_view kDialect = "dialect";          // FrmDialect
inline constexpr std::string_view kTip = "tip";                  // frmTiShi
inline constexpr std::string_view kRules = "rules";              // frmRules
inline constexpr std::string_view kPanelClose = "panel_close"; // close picture Image1 of the panels

inline constexpr std::array kNamedPictures = {
    NamedPicture{kTableGreenLarge, 1024, 768}, NamedPicture{kTableGreenSmall, 800, 600},
    NamedPicture{kTableBlueLarge, 1024, 768},  NamedPicture{kTableBlueSmall, 800, 600},
    NamedPicture{kFrameTopLeft, 8, 20},        NamedPicture{kFrameTop, 32, 20},
    NamedPicture{kFrameTopRight, 8, 20},       NamedPicture{kFrameLeft, 8, 32},
    NamedPicture{kFrameCenter, 32, 32},        NamedPicture{kFrameRight, 8, 32},
    NamedPicture{kFrameBottomLeft, 8, 8},      NamedPicture{kFrameBottom, 32, 8},
    NamedPicture{kFrameBottomRight, 8, 8},     NamedPicture{kFrameMinNormal, 18, 16},
    NamedPicture{kFrameMinHover, 18, 16},      NamedPicture{kFrameMinPressed, 18, 16},
    NamedPicture{kFrameCloseNormal, 18, 16},   NamedPicture{kFrameCloseHover, 18, 16},
    NamedPicture{kFrameClosePressed, 18, 16},  NamedPicture{kSpeakBox0, 208, 104},
    NamedPicture{kSpeakBox1, 208, 104},        NamedPicture{kSpeakBox2, 208, 104},
    NamedPicture{kSpeakBox3, 208, 104},        NamedPicture{kExitIdle, 300, 150},
    NamedPicture{kExitPlaying, 300, 150},      NamedPicture{kNotice, 300, 150},
    NamedPicture{kSelectLarge, 277, 198},      NamedPicture{kSelectSmall, 216, 155},
    NamedPicture{kScorePanel, 480, 320},       NamedPicture{kHeroPanel, 480, 360},
    NamedPicture{kInformation, 220, 260},      NamedPicture{kTalk, 320, 220},
    NamedPicture{kPhrases, 320, 220},          NamedPicture{kSettings, 200, 200},
    NamedPicture{kDialect, 200, 300},          NamedPicture{kTip, 115, 26},
    NamedPicture{kPanelClose, 18, 18},         NamedPicture{kRules, 560, 460},
};

// The resource path of a numbered or a named picture inside the program.
inline constexpr std::string_view kResourcePrefix = ":/kesto/pictures/";

} // namespace kesto::view::pictures
