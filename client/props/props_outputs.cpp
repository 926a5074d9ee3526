/*
 * Turns the plug-in's loosely typed field maps into checked client values. Each reader looks up a
 * field by name and refuses it when its variant type, length or range is off, putting an empty or
 * zero value in its place, so one bad field does not stop the rest. ReadSendOutput builds one
 * GetSendBuff output, and CarriedOf turns it back into a map for the next call. ReadBoxData is all
 * or nothing, while ReadScoreInfo falls back field by field. IntOf and IntList sit under every
 * number check.
 */
#include "client/props/props_outputs.h"

#include <QVariantList>
#include <cmath>
#include <limits>

namespace kesto::props {

namespace {

// Bound for every coordinate, size and timing entry; style entries take the whole int range
// instead.
constexpr int kCoordinateLimit = 10000;
// The longest list the client reads from any field.
constexpr qsizetype kMaxListEntries = 64;
// The largest picture the client keeps (bytes).
constexpr qsizetype kMaxPictureBytes = 4 * 1024 * 1024;

// Goes through double so the range check runs before the cast, which would be undefined for an
// out-of-range value. 3.0 gives 3, while 3.5, NaN or 3e10 give empty.
std::optional<int> IntOf(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number != std::floor(number) ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// The list of ints in `value`; empty when it is not one, is too long, or an
// entry is not a whole number within `limit`.
std::optional<std::vector<int>> IntList(const QVariant& value, int limit) {
    // Only a real variant list counts; a single number or any other type is refused, not
    // converted.
    if (value.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    const QVariantList list = value.toList();
    // The length is checked before any entry is read, so an oversized list costs no conversions.
    if (list.size() > kMaxListEntries) {
        return std::nullopt;
    }
    std::vector<int> out;
    for (const QVariant& entry : list) {
        const std::optional<int> n = IntOf(entry);
        // One bad entry refuses the whole list rather than dropping that entry, so each entry
        // keeps its position. With limit 10000, [5, 10001] gives empty, not [5].
        if (!n || *n < -limit || *n > limit) {
            return std::nullopt;
        }
        out.push_back(*n);
    }
    return out;
}

// A non-string variant gives an empty text, never a converted number; a string is cut to
// kMaxPluginText QChar units.
QString BoundedText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    return value.toString().left(kMaxPluginText);
}

// Unlike text, an oversized byte array is dropped whole rather than cut.
QByteArray BoundedBytes(const QVariant& value, qsizetype limit) {
    if (value.typeId() != QMetaType::QByteArray) {
        return {};
    }
    QByteArray bytes = value.toByteArray();
    return bytes.size() <= limit ? bytes : QByteArray();
}

// out is written only after every check passes, so a false return leaves it as it was.
template <std::size_t N>
bool FixedInts(const QVariantMap& fields, const char* name, std::array<int, N>& out) {
    const auto list = IntList(fields.value(QLatin1String(name)), kCoordinateLimit);
    if (!list || list->size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = (*list)[i];
    }
    return true;
}

// Stops at the first entry read refuses, so read may already have stored earlier entries; callers
// collect into a scratch array for that reason.
template <typename Read> bool FourEntries(const QVariantMap& fields, const char* name, Read read) {
    const QVariant value = fields.value(QLatin1String(name));
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList) {
        return false;
    }
    const QVariantList list = value.toList();
    if (list.size() != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!read(i, list[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

SendOutput ReadSendOutput(const QVariantMap& fields) {
    SendOutput out;
    out.text = BoundedText(fields.value(QStringLiteral("text")));
    // The server bytes are bounded at 4096; larger arrays come back empty.
    out.bytes = BoundedBytes(fields.value(QStringLiteral("bytes")), 4096);
    out.picture = BoundedBytes(fields.value(QStringLiteral("picture")), kMaxPictureBytes);
    out.geometry = IntList(fields.value(QStringLiteral("geometry")), kCoordinateLimit)
                       .value_or(std::vector<int>{});
    out.style = IntList(fields.value(QStringLiteral("style")), std::numeric_limits<int>::max())
                    .value_or(std::vector<int>{});
    const std::optional<int> kind = IntOf(fields.value(QStringLiteral("kind")));
    // A missing, fractional or out-of-range kind becomes kOutputNothing, so the host only ever
    // sees kinds 0..5 or -1.
    out.kind = kind && *kind >= kOutputChatText && *kind <= kOutputProfile ? *kind : kOutputNothing;
    return out;
}

// The vectors become variant lists of ints, the shape IntList accepts, so a carried map read back
// yields the same output.
QVariantMap CarriedOf(const SendOutput& output) {
    QVariantList geometry;
    for (int n : output.geometry) {
        geometry.push_back(n);
    }
    QVariantList style;
    for (int n : output.style) {
        style.push_back(n);
    }
    return {{QStringLiteral("picture"), output.picture}, {QStringLiteral("text"), output.text},
            {QStringLiteral("bytes"), output.bytes},     {QStringLiteral("kind"), output.kind},
            {QStringLiteral("geometry"), geometry},      {QStringLiteral("style"), style}};
}

// Surrounding white space is ignored. lround rounds halves away from zero, so " 2.5 " gives 3 and
// "-2.5" gives -3. The 1e9 bound keeps the rounded value within int.
std::optional<int> RoundedNumber(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(number));
}

std::optional<model::TreasureBoxData> ReadBoxData(const QVariantMap& fields) {
    const QVariant ok = fields.value(QStringLiteral("ok"));
    // Only a boolean true passes; a missing field or the number 1 gives empty.
    if (ok.typeId() != QMetaType::Bool || !ok.toBool()) {
        return std::nullopt;
    }
    model::TreasureBoxData data;
    const auto places = IntList(fields.value(QStringLiteral("boxPlaces")), kCoordinateLimit);
    // Exactly 30 place entries are required, each within the coordinate limit.
    if (!places || places->size() != 30) {
        return std::nullopt;
    }
    data.boxPlaces = *places;
    if (!FixedInts(fields, "openPoint", data.openPoint) ||
        !FixedInts(fields, "prizeTargets", data.prizeTargets) ||
        !FixedInts(fields, "labelAnchor", data.labelAnchor) ||
        !FixedInts(fields, "timing", data.timing) || !FixedInts(fields, "boxSize", data.boxSize) ||
        !FixedInts(fields, "prizeSize", data.prizeSize)) {
        return std::nullopt;
    }
    // The first two timing values must be at least 1; zero refuses the whole data.
    if (data.timing[0] < 1 || data.timing[1] < 1) {
        return std::nullopt;
    }
    for (int size : {data.boxSize[0], data.boxSize[1], data.prizeSize[0], data.prizeSize[1]}) {
        if (size < 0) {
            return std::nullopt;
        }
    }
    // A missing or oversized picture becomes an empty byte array here without refusing the data.
    const QByteArray box =
        BoundedBytes(fields.value(QStringLiteral("boxPicture")), kMaxPictureBytes);
    const QByteArray prize =
        BoundedBytes(fields.value(QStringLiteral("prizePicture")), kMaxPictureBytes);
    // The size is passed explicitly so zero bytes inside the picture are kept.
    data.boxPicture.assign(box.constData(), static_cast<std::size_t>(box.size()));
    data.prizePicture.assign(prize.constData(), static_cast<std::size_t>(prize.size()));
    return data;
}

ScoreInfo ReadScoreInfo(const QVariantMap& fields) {
    ScoreInfo out;
    // A missing or non-whole result reads as 0.
    out.result = IntOf(fields.value(QStringLiteral("result"))).value_or(0);
    auto texts = [&fields](const char* name, std::array<std::string, 4>& target) {
        std::array<std::string, 4> read{};
        const bool ok = FourEntries(fields, name, [&read](int i, const QVariant& v) {
            if (v.typeId() != QMetaType::QString) {
                return false;
            }
            read[static_cast<std::size_t>(i)] = v.toString().left(kMaxPluginText).toStdString();
            return true;
        });
        // A list that fails at its third entry leaves the target all empty rather than half
        // filled.
        target = ok ? read : std::array<std::string, 4>{};
    };
    texts("settlementTexts", out.settlementTexts);
    texts("boxNames", out.boxNames);
    texts("boxItems", out.boxItems);
    std::array<double, 4> coins{};
    const bool coinsOk = FourEntries(fields, "coinWins", [&coins](int i, const QVariant& v) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        // A coin win beyond any table's stakes is not a number we show.
        if (!ok || !std::isfinite(n) || std::fabs(n) > 1e12) {
            return false;
        }
        coins[static_cast<std::size_t>(i)] = n;
        return true;
    });
    // Same scratch pattern: any bad coin entry zeroes all four.
    out.coinWins = coinsOk ? coins : std::array<double, 4>{};
    return out;
}

} // namespace kesto::props
