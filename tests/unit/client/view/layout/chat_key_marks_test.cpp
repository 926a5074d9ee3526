/*
 * Feeds each key sequence to a fresh ChatKeyMarks and checks whether the last key opens the chat
 * window. Alt directly followed by C opens it; any other key between them breaks the sequence, and
 * the marks clear after opening.
 */
#include "client/view/layout/chat_key_marks.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::view {
namespace {

using Key = ChatKeyMarks::Key;

struct KeysCase {
    const char* what;
    std::vector<Key> keys;
    bool opens; // whether the last key opens the chat window
};

TEST(ChatKeyMarks, AltThenCOpensAndAnyOtherKeyBreaksTheSequence) {
    const KeysCase cases[] = {
        {"alt then c", {Key::Alt, Key::C}, true},
        {"alt, shift, c", {Key::Alt, Key::Other, Key::C}, false},
        {"c alone", {Key::C}, false},
        {"alt alone", {Key::Alt}, false},
        {"alt repeated then c", {Key::Alt, Key::Alt, Key::C}, true},
        {"marks clear after opening", {Key::Alt, Key::C, Key::C}, false},
        {"a second sequence opens again", {Key::Alt, Key::C, Key::Alt, Key::C}, true},
    };
    for (const KeysCase& c : cases) {
        ChatKeyMarks marks;
        bool opened = false;
        for (Key key : c.keys) {
            // opened keeps only the last key's answer; earlier keys' results are overwritten.
            opened = marks.KeyPressed(key);
        }
        EXPECT_EQ(opened, c.opens) << c.what;
    }
}

} // namespace
} // namespace kesto::view
