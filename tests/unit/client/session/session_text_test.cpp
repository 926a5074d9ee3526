// Text from outside reaches the system-message strips as one line, whatever
// it holds.

#include "client/session/system_messages.h"

#include <gtest/gtest.h>

namespace kesto::testing {
namespace {

TEST(OneLine, EveryLineBreakBecomesASpace) {
    struct Case {
        QString in;
        QString out;
    };
    for (const Case& c : {
             Case{QStringLiteral("bob"), QStringLiteral("bob")},
             Case{QStringLiteral("bob\n系统：你被踢出"), QStringLiteral("bob 系统：你被踢出")},
             Case{QStringLiteral("a\r\nb"), QStringLiteral("a  b")},
             Case{QString::fromUtf16(u"a\u2028b\u2029c\u0085d\ve\ff"),
                  QStringLiteral("a b c d e f")},
             // Text from outside may hold a lone surrogate: it stays as it came.
             Case{QString(QChar(0xD800)) + QStringLiteral("\nx"),
                  QString(QChar(0xD800)) + QStringLiteral(" x")},
         }) {
        EXPECT_EQ(session::OneLine(c.in), c.out) << c.in.toStdString();
    }
}

} // namespace
} // namespace kesto::testing
