/*
 * Turns a client exit code into a sentence for the player and tells whether an account name fits
 * the login message. ClientExitWords checks the crash marker first, then a fixed table of
 * documented codes, then falls back to a sentence that quotes the code. AccountNameProblem rests
 * on a per-character check. Both are plain functions of their input with no shared state.
 */
#include "lobby/client_exit_words.h"

#include <array>

namespace kesto::lobby {
namespace {

struct ExitWords {
    int code;
    const char16_t* words;
};

// The client's exit codes as its README lists them.
constexpr std::array kExitWords{
    ExitWords{0, u"主窗口已关闭"},
    ExitWords{2, u"启动参数有误（账号、密钥或服务器地址不合要求）"},
    ExitWords{3, u"客户端需从游戏大厅启动"},
    ExitWords{4, u"Kesto已经运行，不能再启动一个"},
    ExitWords{5, u"找不到游戏大厅的窗口"},
    ExitWords{6, u"无法处理服务器发来的消息"},
    ExitWords{7, u"服务器发来的消息太多，客户端来不及处理"},
    ExitWords{8, u"服务器拒绝了登录（账号或密钥不对，或该账号正在别处游戏）"},
    ExitWords{9, u"服务器拒绝了重连，请重新入座"},
    ExitWords{10, u"服务器通知您已离开牌桌"},
    ExitWords{11, u"客户端启动失败"},
    ExitWords{12, u"服务器不再接收消息，连接已断开"},
    ExitWords{13, u"连不上游戏服务器（或代理拒绝了连接）"},
    ExitWords{14, u"服务器关闭了牌桌（服务器已停止或结束了这张桌子）"},
};

// The login message carries every character of the name as one byte.
bool IsSingleByteText(const QString& text) {
    // Any character above 0xFF fails, so Latin-1 letters such as é pass while any Chinese
    // character fails.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace

QString ClientExitWords(int exitCode) {
    if (exitCode == kClientCrashed) {
        return QStringLiteral("客户端异常结束");
    }
    for (const ExitWords& w : kExitWords) {
        if (w.code == exitCode) {
            return QString::fromUtf16(w.words);
        }
    }
    // Code 1, for example, is not in the table and yields the sentence ending in （退出码 1）.
    return QStringLiteral("客户端意外退出（退出码 %1）").arg(exitCode);
}

QString AccountNameProblem(const QString& account) {
    if (!IsSingleByteText(account)) {
        return QStringLiteral("账号名只能由字母、数字等单字节字符组成，不能含汉字，无法用它登录");
    }
    return {};
}

} // namespace kesto::lobby
