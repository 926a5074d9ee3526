/*
 * Checks two lobby texts: the words shown for a client's exit code, and the reason an account name
 * cannot be used to log in.
 */
#include "lobby/client_exit_words.h"

#include <QSet>
#include <gtest/gtest.h>

namespace kesto::lobby {
namespace {

TEST(ClientExitWords, EveryDocumentedCodeHasWordsOfItsOwn) {
    QSet<QString> seen;
    // Codes 2 to 14 must each have their own text: one that contains "退出码" has reached the generic
    // fallback, and a repeated text would leave two codes indistinguishable.
    for (int code = 2; code <= 14; ++code) {
        const QString words = ClientExitWords(code);
        EXPECT_FALSE(words.contains(QStringLiteral("退出码"))) << code << " fell back to the code";
        EXPECT_FALSE(seen.contains(words)) << code << " shares its words";
        seen.insert(words);
    }
}

TEST(ClientExitWords, SaysWhatHappenedForTheCodesAPlayerMeetsMost) {
    struct Case {
        int code;
        const char16_t* words; // what the player must read
    };
    // Code 8 is listed twice, so its single text must contain both phrases; 99 is outside that
    // range, so its words need only show the number.
    const Case cases[] = {
        {8, u"服务器拒绝了登录"},
        {8, u"密钥"},
        {9, u"服务器拒绝了重连"},
        {13, u"连不上游戏服务器"},
        {14, u"服务器关闭了牌桌"},
        {kClientCrashed, u"异常结束"},
        {99, u"99"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ClientExitWords(c.code).contains(QString::fromUtf16(c.words)))
            << c.code << ": " << ClientExitWords(c.code).toStdString();
    }
}

TEST(AccountNameProblem, OnlyNamesOfSingleByteCharactersFitTheLogin) {
    struct Case {
        const char16_t* name;
        bool fits;
    };
    // A name fits only if every character is one byte in Latin-1: å passes, while CJK, é mixed
    // with CJK, or an emoji outside the BMP fails.
    const Case cases[] = {
        {u"alice", true},         {u"bob_2.x-y", true},
        {u"\u00e5sa", true}, // Latin-1 is one byte
        {u"\u5f20\u4e09", false}, {u"al\u00e9\u4e00", false},
        {u"a\U0001F600", false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(AccountNameProblem(name).isEmpty(), c.fits) << name.toStdString();
    }
    EXPECT_TRUE(AccountNameProblem(QStringLiteral("张三")).contains(QStringLiteral("单字节")));
}

} // namespace
} // namespace kesto::lobby
