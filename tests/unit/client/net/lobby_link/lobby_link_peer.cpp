// A stand-in for the other program of the lobby link, driven by the tests:
//   lobby_link_peer listen CAPTION      answers sends with wParam + 1, prints
//                                       every message, ends on a post of 9999
//   lobby_link_peer post CAPTION M W L  exit status 0 when the window was there
//   lobby_link_peer send CAPTION M W L  prints "answered R" or "unanswered"
//   lobby_link_peer ARGUMENT            stands in for the client a lobby starts:
//                                       writes its argument count, its argument
//                                       and every message it receives as
//                                       "Kesto" to $LOBBY_LINK_PEER_RECORD; ends
//                                       at once with $LOBBY_LINK_PEER_EXIT when set
// Every line goes to standard output at once so the test can follow it.

#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_sender.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace kesto::lobby_link;

constexpr quint32 kQuitMessage = 9999;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::uint32_t Number(const char* text) {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

int Listen(QCoreApplication& app, const QString& caption) {
    WindowListener listener;
    listener.SetSendHandler([](const WindowFrame& frame) {
        Say("send " + std::to_string(frame.message) + " " + std::to_string(frame.wParam) + " " +
            std::to_string(frame.lParam));
        return frame.wParam + 1;
    });
    QObject::connect(&listener, &WindowListener::MessagePosted, &app,
                     [&app](quint32 message, quint32 wParam, quint32 lParam) {
                         Say("post " + std::to_string(message) + " " + std::to_string(wParam) +
                             " " + std::to_string(lParam));
                         if (message == kQuitMessage) {
                             app.quit();
                         }
                     });
    if (!listener.Listen(caption)) {
        Say("cannot listen");
        return 2;
    }
    Say("ready");
    return app.exec();
}

void Record(const std::string& line) {
    if (const char* path = std::getenv("LOBBY_LINK_PEER_RECORD")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

int StandInForClient(QCoreApplication& app, int argc, char** argv) {
    Record("argc " + std::to_string(argc));
    Record(std::string("argument ") + argv[1]);
    if (const char* code = std::getenv("LOBBY_LINK_PEER_EXIT")) {
        return std::atoi(code);
    }
    WindowListener listener;
    QObject::connect(&listener, &WindowListener::MessagePosted, &app,
                     [](quint32 message, quint32 wParam, quint32 lParam) {
                         Record("post " + std::to_string(message) + " " + std::to_string(wParam) +
                                " " + std::to_string(lParam));
                     });
    if (!listener.Listen(QStringLiteral("Kesto"))) {
        return 2;
    }
    Record("ready");
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "listen") {
        return Listen(app, QString::fromUtf8(argv[2]));
    }
    if (argc == 6 && std::string(argv[1]) == "post") {
        return PostWindowMessage(argv[2], Number(argv[3]), Number(argv[4]), Number(argv[5])) ? 0
                                                                                             : 1;
    }
    if (argc == 6 && std::string(argv[1]) == "send") {
        const SendOutcome outcome =
            SendWindowMessage(argv[2], Number(argv[3]), Number(argv[4]), Number(argv[5]));
        if (!outcome.windowFound) {
            return 1;
        }
        Say(outcome.answered ? "answered " + std::to_string(outcome.result) : "unanswered");
        return 0;
    }
    if (argc == 2) {
        return StandInForClient(app, argc, argv);
    }
    std::fprintf(stderr, "usage: lobby_link_peer listen CAPTION | post|send CAPTION M W L\n");
    return 64;
}
