// Random and damaged messages of every type into the real dispatcher and
// handlers, with the table seated, dealt, bidding, playing and settling, and
// with the sample props plug-in loaded and holding a settlement back for its
// treasure-box round (its settlement then runs from the tick, not from a
// message).
// Every outcome must be deliberate: the message is handled or ignored, or the
// client ends through its exit path with a code the README lists; never a
// crash, a hang or (in the sanitizer build) undefined behaviour.
//
// KESTO_DISPATCH_FUZZ_MESSAGES sets the messages per table state (default
// 300) and KESTO_DISPATCH_FUZZ_SEED the seed, for longer runs by hand.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/props_messages.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/flow/client/game/turn_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <array>
#include <cstdlib>
#include <map>
#include <random>

namespace kesto::testing {
namespace {

enum class TableState { Seated, Dealt, Bidding, Playing, Settling, SettlementHeld };

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

class DispatcherFuzz : public TurnFixture, public ::testing::WithParamInterface<TableState> {
protected:
    // A well-formed message of each type the server sends, to damage.
    std::vector<protocol::MessageBuffer> Templates() {
        using namespace protocol;
        PlayerInfoMessage info = Player("bob", 1, 0);
        EndOfHand end;
        end.seatMask = 1;
        end.baseStake = 50;
        end.currency = kCurrencyCoins;
        for (std::size_t k = 0; k < 4; ++k) {
            end.rows[k].seatMask = static_cast<std::uint8_t>(1u << k);
        }
        return {BuildLoginReply({kLoginAccepted, 20, ""}),
                BuildTableStatus({}),
                BuildPlayerInfo(info),
                BuildDeparture({}),
                BuildTableClosed({}),
                BuildReconnectionReply({kReconnectionAccepted}),
                BuildOwnCoinChange({false, 5, ""}),
                BuildOtherCoinChange({false, 5, ""}),
                BuildDeal(ThirteenCards()),
                BuildBidState({2, 1, kBidCall, 4}),
                BuildBanker({1, {CardOf("5d#40"), CardOf("13s#41")}}),
                Result({.acting = 2, .cards = {CardOf("10s#20")}, .type = 1, .next = 1}),
                BuildReadyState({}),
                BuildEndOfHand(end),
                BuildChatMessage({}),
                BuildPropsMessage(kTypePropsA, 1, 272)};
    }

    void Reach(TableState state) {
        if (state == TableState::SettlementHeld) {
            // The built sample plug-in beside the program: the client loads
            // it at the player information.
            QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/plugin"),
                        QString::fromStdString(environment.programFolder) +
                            QStringLiteral("/plugin"));
        }
        NewClient();
        SitDown();
        if (state == TableState::Seated) {
            return;
        }
        ReceiveDeal(ThirteenCards());
        if (state == TableState::Dealt) {
            return;
        }
        Receive(protocol::BuildBidState({2, 0, protocol::kBidCall, 1}));
        if (state == TableState::Bidding) {
            return;
        }
        Receive(protocol::BuildBidState({1, 1, protocol::kBidCall, 0}));
        Receive(protocol::BuildBanker({1, {CardOf("5d#40"), CardOf("13s#41")}}));
        ReceivePlay({.acting = 4, .cards = {CardOf("9s#21")}, .type = 1, .next = 1});
        if (state == TableState::Playing) {
            return;
        }
        if (state == TableState::SettlementHeld) {
            ASSERT_GE(records().props.propsState, model::kPropsLoaded) << "the sample plug-in";
            Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 272));
        }
        Receive(protocol::BuildEndOfHand(CoinsEndOfHand()));
        if (state == TableState::SettlementHeld) {
            ASSERT_TRUE(records().settlement.settlementPending) << "the plug-in holds it";
        }
    }
};

TEST_P(DispatcherFuzz, EveryOutcomeIsDeliberate) {
    const int messages = EnvNumber("KESTO_DISPATCH_FUZZ_MESSAGES", 300);
    std::mt19937 random(static_cast<std::uint32_t>(EnvNumber("KESTO_DISPATCH_FUZZ_SEED", 7)) +
                        static_cast<std::uint32_t>(GetParam()));
    const std::vector<protocol::MessageBuffer> templates = Templates();
    std::map<int, int> endings; // exit code -> how often
    Reach(GetParam());
    for (int i = 0; i < messages; ++i) {
        protocol::MessageBuffer m;
        auto& bytes = m.MutableBytes();
        if (random() % 3 == 0) {
            // Random bytes under a type the client knows, or any type.
            for (auto& b : bytes) {
                b = static_cast<std::uint8_t>(random());
            }
            if (random() % 4 != 0) {
                bytes[3] = templates[random() % templates.size()].Type();
            }
        } else {
            // A well-formed message with a few bytes damaged.
            m = templates[random() % templates.size()];
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int f = 0; f < flips; ++f) {
                const std::size_t at = 4 + random() % (protocol::kMessageSize - 4);
                m.MutableBytes()[at] = static_cast<std::uint8_t>(random());
            }
        }
        try {
            Receive(m);
            Seconds(1); // the tick's duties run on whatever the message left
        } catch (const Terminated& t) {
            const int code = static_cast<int>(t.code);
            // Ending is deliberate only through a listed code a server
            // message can cause.
            EXPECT_TRUE(code == 6 || code == 5 || code == 7 || code == 8 || code == 9 ||
                        code == 10 || code == 12 || code == 13 || code == 14)
                << "message type " << int(m.Type()) << " ended the client with " << code;
            ++endings[code];
            Reach(GetParam());
        }
    }
    for (const auto& [code, n] : endings) {
        std::printf("  ended %d times with code %d\n", n, code);
    }
}

std::string StateName(const ::testing::TestParamInfo<TableState>& info) {
    static const std::array<const char*, 6> kNames = {"Seated",  "Dealt",    "Bidding",
                                                      "Playing", "Settling", "SettlementHeld"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(TableStates, DispatcherFuzz,
                         ::testing::Values(TableState::Seated, TableState::Dealt,
                                           TableState::Bidding, TableState::Playing,
                                           TableState::Settling, TableState::SettlementHeld),
                         StateName);

} // namespace
} // namespace kesto::testing
