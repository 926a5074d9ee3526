// The launch argument parser on any text: it either fails with an error or
// gives parameters that build back into an argument that splits to the same
// parameters; the login message fill never goes past the message.
#include "core/protocol/launch_argument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace kesto::protocol;

namespace {

bool Same(const LaunchParameters& a, const LaunchParameters& b) {
    return a.accountName == b.accountName && a.loginKey == b.loginKey &&
           a.serverHost == b.serverHost && a.serverPort == b.serverPort &&
           a.tableCaption == b.tableCaption && a.connectionMode == b.connectionMode &&
           a.proxyHost == b.proxyHost && a.proxyPort == b.proxyPort && a.proxyUser == b.proxyUser &&
           a.proxyPassword == b.proxyPassword && a.customLobby == b.customLobby &&
           a.lobbyCaption == b.lobbyCaption && a.windowCaption == b.windowCaption &&
           a.reservedNumber == b.reservedNumber && a.propsOption == b.propsOption;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const LaunchArgumentResult result = SplitLaunchArgument(argument);
    if (!result.ok()) {
        (void)result.error.Describe();
        return 0;
    }
    const auto rebuilt = BuildLaunchArgument(*result.parameters);
    if (!rebuilt) {
        std::abort(); // split fields never hold "$" nor a leading space
    }
    const LaunchArgumentResult again = SplitLaunchArgument(*rebuilt);
    if (!again.ok() || !Same(*again.parameters, *result.parameters)) {
        std::abort();
    }
    const LoginMessageResult login = FillLoginMessage(*result.parameters);
    if (login.ok() && login.message->Type() != 18) {
        std::abort();
    }
    return 0;
}
