// The checks on what the props plug-in hands back: each field's type, length
// and range, as tables of outputs a plug-in might give.

#include "client/props/props_outputs.h"

#include <QVariantList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kesto::props {
namespace {

// Only wraps the values in a QVariantList. Entries may be of any type, which lets tests slip a
// string into a list of numbers.
QVariantList Ints(std::initializer_list<QVariant> values) {
    return QVariantList(values);
}

// A kind counts when it converts to a whole number from 0 to 5, numeric strings included. Anything
// else reads as -1: out of range, fractional, missing, non-numeric or NaN.
TEST(SendOutput, KindMustBeAKnownWholeNumber) {
    struct Case {
        QVariant kind;
        int expected;
    };
    const Case cases[] = {{0, 0},
                          {5, 5},
                          {QString("2"), 2},
                          {6, -1},
                          {-1, -1},
                          {2.5, -1},
                          {QVariant(), -1},
                          {QString("x"), -1},
                          {std::numeric_limits<double>::quiet_NaN(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toString().toStdString());
        EXPECT_EQ(ReadSendOutput({{"kind", c.kind}}).kind, c.expected);
    }
}

TEST(SendOutput, FieldsOutOfShapeComeBackEmpty) {
    QVariantList long65;
    for (int i = 0; i < 65; ++i) {
        long65.push_back(i);
    }
    // Each field is out of shape in its own way: text far too long, a string inside the geometry,
    // a style of 65 entries, 5000 bytes.
    const SendOutput out = ReadSendOutput({{"kind", 1},
                                           {"text", QString(5000, QChar('a'))},
                                           {"geometry", Ints({1, QString("b"), 3, 4})},
                                           {"style", long65},
                                           {"bytes", QByteArray(5000, 'x')}});
    // Over-long text is cut to kMaxPluginText characters. The other fields are emptied whole
    // rather than cut.
    EXPECT_EQ(out.text.size(), kMaxPluginText);
    EXPECT_TRUE(out.geometry.empty());
    EXPECT_TRUE(out.style.empty());
    EXPECT_TRUE(out.bytes.isEmpty());

    // A single value out of range empties the whole geometry. A negative value such as -5 is still
    // accepted.
    const SendOutput far = ReadSendOutput({{"geometry", Ints({1, 2, 3, 10001})}});
    EXPECT_TRUE(far.geometry.empty());
    const SendOutput good = ReadSendOutput({{"geometry", Ints({120, 30, -5, 60})}, {"text", 42}});
    EXPECT_EQ(good.geometry, (std::vector<int>{120, 30, -5, 60}));
    EXPECT_TRUE(good.text.isEmpty()); // a number is not a text
}

TEST(SendOutput, CarriedFieldsGoBackAsTheyCame) {
    const QVariantMap fields{
        {"kind", 1},          {"text", QString("t")},     {"geometry", Ints({1, 2, 3, 4})},
        {"style", Ints({5})}, {"bytes", QByteArray("b")}, {"picture", QByteArray("p")}};
    // Read, turn back into a map with CarriedOf, then read again: every field must survive, so
    // CarriedOf writes the keys that ReadSendOutput reads.
    const SendOutput again = ReadSendOutput(CarriedOf(ReadSendOutput(fields)));
    EXPECT_EQ(again.kind, 1);
    EXPECT_EQ(again.text, "t");
    EXPECT_EQ(again.geometry, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(again.style, std::vector<int>{5});
    EXPECT_EQ(again.bytes, "b");
    EXPECT_EQ(again.picture, "p");
}

TEST(RoundedNumber, OnlyFiniteNumbersOfSensibleSize) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Spaces are trimmed and the value is rounded to the nearest whole number, so 2.4 gives 2 and
    // 2.6 gives 3. Empty, non-numeric, infinite, NaN and 1e20 (beyond int) give no value.
    const Case cases[] = {{"2", 2},
                          {" 3 ", 3},
                          {"2.4", 2},
                          {"2.6", 3},
                          {"-1", -1},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"inf", std::nullopt},
                          {"nan", std::nullopt},
                          {"1e20", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RoundedNumber(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ScoreInfo, FieldsOutOfShapeAreEmptiedNotTrusted) {
    // Every array field has exactly four entries. Settlement texts are kept verbatim, '|'
    // included, and coin wins may be fractional or negative.
    const QVariantMap good{{"result", 1},
                           {"settlementTexts", QStringList{"a|b", "", "c", ""}},
                           {"coinWins", QVariantList{1.5, 0, -2, 3}},
                           {"boxNames", QStringList{"n0", "n1", "n2", "n3"}},
                           {"boxItems", QStringList{"", "", "", "x"}}};
    const ScoreInfo read = ReadScoreInfo(good);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.settlementTexts[0], "a|b");
    EXPECT_EQ(read.coinWins[2], -2);
    EXPECT_EQ(read.boxItems[3], "x");

    struct Case {
        const char* name;
        const char* field;
        QVariant value;
    };
    // Each case spoils one field of the good map: a wrong count, a wrong element type, a
    // non-finite or oversized coin, or a string instead of a list.
    const Case cases[] = {
        {"three texts", "settlementTexts", QStringList{"a", "b", "c"}},
        {"a number among texts", "boxNames", QVariantList{"a", 1, "c", "d"}},
        {"coins not finite", "coinWins",
         QVariantList{1, std::numeric_limits<double>::infinity(), 0, 0}},
        {"coins too large", "coinWins", QVariantList{1e13, 0, 0, 0}},
        {"coins as text", "coinWins", QString("1,2,3,4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap bad = good;
        bad[c.field] = c.value;
        const ScoreInfo out = ReadScoreInfo(bad);
        EXPECT_EQ(out.result, 1);
        if (QString(c.field) == "coinWins") {
            // A spoiled field becomes the value-initialised array, never a partial copy. The
            // result and the untouched fields are still read.
            EXPECT_EQ(out.coinWins, (std::array<double, 4>{}));
        } else if (QString(c.field) == "boxNames") {
            EXPECT_EQ(out.boxNames, (std::array<std::string, 4>{}));
        } else {
            EXPECT_EQ(out.settlementTexts, (std::array<std::string, 4>{}));
        }
    }
    // Nothing delivered: no result.
    EXPECT_EQ(ReadScoreInfo({}).result, 0);
    // A result that is not a number reads as 0, the same as a missing one.
    EXPECT_EQ(ReadScoreInfo({{"result", QString("soon")}}).result, 0);
}

} // namespace
} // namespace kesto::props
