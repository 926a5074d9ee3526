/*
 * Holds two pure rules: one maps an avatar id to a portrait number, the other maps a coin balance
 * to a ready-mark tier. Digit is the only character check.
 */
#include "client/model/portrait.h"

namespace kesto::model {

namespace {

std::optional<int> Digit(char c) {
    if (c < '0' || c > '9') {
        return std::nullopt;
    }
    return c - '0';
}

} // namespace

std::optional<int> PortraitNumber(std::string_view a) {
    int f = 0;
    if (a.size() == 2) {
        const auto d = Digit(a[1]);
        if (!d) {
            return std::nullopt;
        }
        f = *d - 1;
    } else if (a.size() == 3) {
        const auto tens = Digit(a[1]);
        const auto ones = Digit(a[2]);
        if (!tens || !ones) {
            return std::nullopt;
        }
        // For example, "w10" gives tens 1 and ones 0, so 9, then 19 after the 'w' shift; "m12"
        // gives 11, which wraps to 0.
        f = 10 * *tens + *ones - 1;
    } else {
        return 0;
    }
    if (f >= 10) {
        f = 0;
    }
    // Any first character other than 'w' counts as the first kind.
    if (a[0] == 'w') {
        f += 10;
    }
    if (f < 0 || f >= kPortraitCount) {
        return std::nullopt;
    }
    return f;
}

int ReadyMarkTier(double coins) {
    if (coins < 20000) {
        return 0;
    }
    return coins < 60000 ? 1 : 2;
}

} // namespace kesto::model
