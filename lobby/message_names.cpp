/*
 * Names the lobby-link window messages in Chinese for the lobby's message list, with one function
 * per direction. The same constant reads differently by direction: kMsgLeave from the client means
 * it has connected, while kMsgLeave sent to the client asks it to leave.
 */
#include "lobby/message_names.h"

#include "client/net/lobby_link/window_messages.h"

namespace kesto::lobby {

using namespace kesto::lobby_link;

QString DescribeFromClient(std::uint32_t message) {
    switch (message) {
    case kMsgConnect:
        return QStringLiteral("客户端正在连接");
    case kMsgLeave:
        return QStringLiteral("客户端已连接");
    case kMsgLeft:
        return QStringLiteral("客户端已离开牌桌");
    case kMsgHandRunning:
        return QStringLiteral("牌局进行中，客户端留在牌桌");
    case kMsgAwaitingLogin:
        return QStringLiteral("等待登录答复，客户端留在牌桌");
    case kMsgHandDealt:
        return QStringLiteral("已发牌");
    default:
        return QStringLiteral("未知消息，不处理");
    }
}

// kMsgAwaitingLogin and kMsgHandDealt have names only when they come from the client; here they
// fall to the default.
QString DescribeToClient(std::uint32_t message) {
    switch (message) {
    case kMsgConnect:
        return QStringLiteral("重新连接");
    case kMsgLeave:
        return QStringLiteral("请离开牌桌");
    case kMsgLeft:
        return QStringLiteral("离开牌桌，无需回答");
    case kMsgHandRunning:
        return QStringLiteral("牌局是否进行中？");
    default:
        return QStringLiteral("未知消息");
    }
}

QString DescribeSentToLobby(std::uint32_t message, std::uint32_t wParam) {
    // Only the two system-command pairs that HandleSend acts on are named; any other send is
    // described as not handled, as HandleSend ignores it.
    if (message == kMsgSystemCommand && wParam == kCommandRestore) {
        return QStringLiteral("还原大厅窗口");
    }
    if (message == kMsgSystemCommand && wParam == kCommandMinimize) {
        return QStringLiteral("最小化大厅窗口");
    }
    return QStringLiteral("未知消息，不处理");
}

} // namespace kesto::lobby
