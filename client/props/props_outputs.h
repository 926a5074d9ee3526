#pragma once
// What the props plug-in hands back, read as outside input: every field is
// checked for its type, length and range here, before the host acts on it.
// No widgets; the host decides what a checked output does.

#include "client/model/props_state.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kesto::props {

// The longest plug-in text the client takes; longer texts are cut.
inline constexpr int kMaxPluginText = 1000;
// The most outputs one tick takes from the plug-in.
inline constexpr int kMaxOutputsPerTick = 64;

// The kinds of GetSendBuff output.
inline constexpr int kOutputChatText = 0;      // a line for the chat window and strip
inline constexpr int kOutputTimedLabel = 1;    // a text in LbProp for a number of ticks
inline constexpr int kOutputServerMessage = 2; // 272 bytes for the server
inline constexpr int kOutputWhisper = 3;       // start a whisper to position 1..3
inline constexpr int kOutputKeyPress = 4;      // press a key on the table
inline constexpr int kOutputProfile = 5;       // the profile pop-up of position 0..3
inline constexpr int kOutputNothing = -1;

// One GetSendBuff output.
struct SendOutput {
    int kind = kOutputNothing;
    QString text;
    QByteArray bytes;
    QByteArray picture;
    std::vector<int> geometry;
    std::vector<int> style;
};

SendOutput ReadSendOutput(const QVariantMap& fields);
// What the next GetSendBuff call carries: the fields as the client kept them.
QVariantMap CarriedOf(const SendOutput& output);

// The number a text output stands for (whisper, key, profile), rounded;
// empty when the text is not a finite number.
std::optional<int> RoundedNumber(const QString& text);

// The treasure-box data of GetBaoInfo; empty when the plug-in offers no
// boxes or any field is out of shape (then it runs without boxes).
std::optional<model::TreasureBoxData> ReadBoxData(const QVariantMap& fields);

struct ScoreInfo {
    int result = 0;
    std::array<std::string, 4> settlementTexts{};
    std::array<double, 4> coinWins{};
    std::array<std::string, 4> boxNames{};
    std::array<std::string, 4> boxItems{};
};

// GetScoreInfo's fields. A field that is out of shape comes back empty (texts)
// or zero (coins), so a delivered score always lets the settlement run.
ScoreInfo ReadScoreInfo(const QVariantMap& fields);

} // namespace kesto::props
