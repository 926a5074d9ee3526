/*
 * Round-trips each message kind through its Build and Read functions. It checks where kinds
 * differ: which byte order a field uses, which sign-byte sense an amount uses, counts that must
 * fit their room, and read rules such as defaults and shifted bytes. NoteReceivedSessionToken is
 * called with each received message and keeps bytes 260 and 261 as the session token, except from
 * a reconnection reply. The seat helpers map one-bit seat masks to indexes and screen positions.
 */
#include "core/protocol/message_types.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/props_messages.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "core/protocol/seats.h"
#include "core/protocol/session_token.h"

#include <gtest/gtest.h>

using namespace kesto::protocol;

// A reconnection reply leaves the stored token alone even with byte 260 set. Any other type,
// including a chat message whose token bytes are zero, overwrites the token with bytes 260 and
// 261.
TEST(SessionToken, EveryTypeButTheReconnectionReplyReplacesIt) {
    SessionToken stored{{7, 9}};
    MessageBuffer reply = BuildReconnectionReply({kReconnectionAccepted});
    reply.SetU8(260, 1);
    NoteReceivedSessionToken(reply, stored);
    EXPECT_EQ(stored, (SessionToken{{7, 9}}));

    NoteReceivedSessionToken(MessageBuffer::OfType(kTypeChat), stored); // zeros replace too
    EXPECT_EQ(stored, (SessionToken{{0, 0}}));

    MessageBuffer deal = MessageBuffer::OfType(kTypeDeal);
    deal.SetU8(260, 0x12);
    deal.SetU8(261, 0x34);
    NoteReceivedSessionToken(deal, stored);
    EXPECT_EQ(stored, (SessionToken{{0x12, 0x34}}));
}

// Bytes 8..11 hold the wild reference big-endian, so 0x0E in byte 10 lands in bits 8..15 and 0x01
// in byte 11 lands in the low nibble.
TEST(DealMessage, WildReferenceIsBigEndianAndCardsLittleEndian) {
    MessageBuffer m = MessageBuffer::OfType(kTypeDeal, 0x14);
    m.SetU8(8, 0x00);
    m.SetU8(9, 0x00);
    m.SetU8(10, 0x0E);
    m.SetU8(11, 0x01);
    m.SetU8(12, 0xFF); // only byte 15 counts
    m.SetU8(15, 2);
    // Cards start at byte 16, four little-endian bytes each, and the deal token is little-endian
    // at byte 268.
    m.SetU32LE(16, 0x00000E01);
    m.SetU32LE(20, 0x2A010F04);
    m.SetU32LE(268, 0x01020304);
    const DealMessage deal = ReadDeal(m);
    EXPECT_EQ(deal.seatMask, 4);
    EXPECT_EQ((deal.wildReference >> 8) & 0xFF, 14u); // an ace
    EXPECT_EQ(deal.wildReference & 0x0F, 1u);
    ASSERT_EQ(deal.cards.size(), 2u);
    EXPECT_EQ(deal.cards[1], 0x2A010F04u);
    EXPECT_EQ(deal.dealToken, 0x01020304u);
}

TEST(DealMessage, RoundTripsAndRefusesCountsThatDoNotFit) {
    DealMessage deal;
    deal.seatMask = 2;
    deal.wildReference = 0x00000F02;
    for (std::uint32_t i = 0; i < 13; ++i) {
        deal.cards.push_back(0x00000301 + i);
    }
    deal.bottomCards = {0x1111, 0x2222};
    deal.dealToken = 77;
    deal.baseStake = 0x00010203;
    const DealMessage back = ReadDeal(BuildDeal(deal));
    EXPECT_EQ(back.cards, deal.cards);
    EXPECT_EQ(back.bottomCards, deal.bottomCards);
    EXPECT_EQ(back.wildReference, deal.wildReference);
    EXPECT_EQ(back.baseStake, deal.baseStake);
    EXPECT_EQ(BuildDeal(deal).U8(200), 0x00) << "the base stake is big-endian, as in type 9";
    EXPECT_EQ(BuildDeal(deal).U8(203), 0x03);

    // Byte 15 counts the hand cards. ReadDeal accepts 27 but refuses 28 as a format error, and it
    // also refuses a message of the banker type.
    MessageBuffer tooMany = BuildDeal(deal);
    tooMany.SetU8(15, 28);
    EXPECT_THROW(ReadDeal(tooMany), MessageFormatError);
    tooMany.SetU8(15, 27);
    EXPECT_NO_THROW(ReadDeal(tooMany));
    EXPECT_THROW(ReadDeal(MessageBuffer::OfType(kTypeBanker)), MessageFormatError);
}

TEST(BiddingMessages, FieldsAndWholeBytes) {
    const BidStateMessage state = ReadBidState(BuildBidState({2, 1, kBidKick, 0}));
    EXPECT_TRUE(state.MadeBid());
    EXPECT_TRUE(state.BiddingOver());
    EXPECT_EQ(state.bidKind, kBidKick);

    // A bid is type 3 with its value at byte 6, and the true flag is written as the whole byte 11
    // set to 1.
    const MessageBuffer bid = BuildBid({8, true});
    EXPECT_EQ(bid.Type(), 3);
    EXPECT_EQ(bid.U8(6), 8);
    EXPECT_EQ(bid.U8(11), 1);

    // A banker message built with a zero mask reports no banker, while mask 4 carries its two
    // bottom cards.
    const BankerMessage none = ReadBanker(BuildBanker({0, {}}));
    EXPECT_FALSE(none.HasBanker());
    const BankerMessage banker = ReadBanker(BuildBanker({4, {0xAAAA, 0xBBBB}}));
    EXPECT_EQ(banker.BankerMask(), 4);
    EXPECT_EQ(banker.bottomCards[1], 0xBBBBu);
}

TEST(PlayResult, ReadsPlaysPassesAndReceivedCards) {
    PlayResultMessage play;
    play.actingSeatMask = 1;
    play.nextSeatByte = 2;
    play.newTrick = true;
    play.handType = 2;
    play.played = {0x00000501, 0x00000502};
    play.receivesCards = true;
    play.received = {0x00000A04};
    play.turnSecondsByte = 0;
    const PlayResultMessage back = ReadPlayResult(BuildPlayResult(play));
    EXPECT_EQ(back.played, play.played);
    EXPECT_EQ(back.received, play.received);
    EXPECT_TRUE(back.newTrick);
    EXPECT_EQ(back.TurnSeconds(), 20); // below 2 means 20

    // Byte 203 holds the turn seconds, so a value of 2 is kept as it is.
    MessageBuffer m = BuildPlayResult(play);
    m.SetU8(203, 2);
    EXPECT_EQ(ReadPlayResult(m).TurnSeconds(), 2);
    m.SetU8(8, 0);
    m.SetU8(100, 200); // garbage count is not read without byte 8
    EXPECT_TRUE(ReadPlayResult(m).received.empty());
    // Once byte 8 is set, the count of 200 at byte 100 is read and refused as a format error.
    m.SetU8(8, 1);
    EXPECT_THROW(ReadPlayResult(m), MessageFormatError);
    m.SetU8(8, 0);
    // Byte 17 counts the played cards: 21 is refused, and 0 makes the message a pass.
    m.SetU8(17, 21);
    EXPECT_THROW(ReadPlayResult(m), MessageFormatError);
    m.SetU8(17, 0);
    EXPECT_TRUE(ReadPlayResult(m).IsPass());
}

TEST(SessionMessages, ClientRequestsAndKeepAlive) {
    // A ready message is type 16 with the seat mask at byte 6 and 1 at byte 15. A leave message
    // reads back as a leaving table request.
    const MessageBuffer ready = BuildReadyMessage(4);
    EXPECT_EQ(ready.Type(), 16);
    EXPECT_EQ(ready.U8(6), 4);
    EXPECT_EQ(ready.U8(15), 1);
    EXPECT_TRUE(ReadTableRequest(BuildLeaveMessage(4)).Leaving());
    MessageBuffer keepAlive = BuildKeepAlive(8);
    EXPECT_EQ(keepAlive.Type(), 24);
    // Clearing the type at byte 3 and the seat at byte 6 makes the keep-alive equal to an empty
    // buffer.
    keepAlive.SetU8(3, 0);
    keepAlive.SetU8(6, 0);
    EXPECT_EQ(keepAlive, MessageBuffer()); // nothing else set
}

// Sub-kind 3 marks a coin shortage. The seat byte then reads as the mask of seats short of coins,
// and the seat-change byte as the mask of seats that may change rooms.
TEST(SessionMessages, CoinShortageNamesSeatsByMask) {
    TableStatusMessage shortage;
    shortage.subKind = 3;
    shortage.seatByte = 0x0A;
    shortage.seatChange = 0x02;
    const TableStatusMessage back = ReadTableStatus(BuildTableStatus(shortage));
    EXPECT_TRUE(back.IsCoinShortage());
    EXPECT_EQ(back.ShortOfCoinsMasks(), 0x0A);
    EXPECT_EQ(back.MayChangeRoomsMasks(), 0x02);

    TableStatusMessage status;
    status.wealthMultiplier = 0x01020304;
    status.seatChange = 1;
    // The wealth multiplier is written little-endian with its low byte at 16, so 0x01020304 puts
    // 0x04 there.
    EXPECT_EQ(BuildTableStatus(status).U8(16), 0x04);
    EXPECT_TRUE(ReadTableStatus(BuildTableStatus(status)).IsStatus());
}

// When byte 8 is 1, the first name byte at 16 is one above the real character, and reading shifts
// it back. With byte 8 at 0 the byte is taken as it is.
TEST(SessionMessages, DepartureNameShift) {
    MessageBuffer m = MessageBuffer::OfType(kTypeDeparture);
    m.SetU8(8, 1);
    m.SetU8(16, 'c'); // stands for 'b'
    m.SetU8(17, 'o');
    m.SetU8(18, 'b');
    EXPECT_EQ(ReadDeparture(m).accountName, "bob");
    m.SetU8(8, 0);
    EXPECT_EQ(ReadDeparture(m).accountName, "cob");

    // Building applies the same shift, and the countdown built from the value 1 reads back as 10
    // seconds.
    DepartureMessage d{"bob", true, 1};
    EXPECT_EQ(BuildDeparture(d).U8(16), 'c');
    EXPECT_EQ(ReadDeparture(BuildDeparture(d)).accountName, "bob");
    EXPECT_EQ(ReadDeparture(BuildDeparture(d)).StartCountdownSeconds(), 10);
}

TEST(SessionMessages, TableClosedNotice) {
    const std::string notice = "您已被请出房间。";
    EXPECT_EQ(ReadTableClosed(BuildTableClosed({notice})).notice, notice);
}

// SetLoginDialectNumber puts the default dialect number, 10, in byte 11. Turning the login into a
// reconnection request makes it type 28, puts the token at byte 260 and the deal token
// little-endian at 268, and leaves name, key and dialect readable. Turning it back restores type
// 18.
TEST(LoginMessages, ReconnectionRequestCarriesTheTokensAndKeepsTheLogin) {
    MessageBuffer login = *BuildLoginMessage("alice", "key").message;
    SetLoginDialectNumber(login, kDefaultDialectNumber);
    EXPECT_EQ(login.U8(11), 10);
    TurnIntoReconnectionRequest(login, SessionToken{{0xAB, 0xCD}}, 0x11223344);
    EXPECT_EQ(login.Type(), 28);
    EXPECT_EQ(login.U8(260), 0xAB);
    EXPECT_EQ(login.U8(268), 0x44);
    const LoginRequest request = ReadLoginRequest(login);
    EXPECT_TRUE(request.reconnection);
    EXPECT_EQ(request.accountName, "alice");
    EXPECT_EQ(request.loginKey, "key");
    EXPECT_EQ(request.dialectNumber, 10u);
    EXPECT_EQ(request.dealToken, 0x11223344u);
    TurnBackIntoLogin(login);
    EXPECT_EQ(login.Type(), 18);
    EXPECT_EQ(login.U8(260), 0xAB); // only the type changes back
}

// The login reply carries its result, the default countdown and an address string. A reconnection
// reply with result 0 is not accepted.
TEST(LoginMessages, RepliesRoundTrip) {
    const LoginReply reply = ReadLoginReply(BuildLoginReply({kLoginAccepted, 15, "http://ad"}));
    EXPECT_EQ(reply.result, kLoginAccepted);
    EXPECT_EQ(reply.defaultCountdown, 15);
    EXPECT_EQ(reply.advertAddress, "http://ad");
    EXPECT_FALSE(ReadReconnectionReply(BuildReconnectionReply({0})).Accepted());
}

// Reading applies defaults and adjustments. An empty avatar field reads as "m1", dialect number 7
// reads as "0007", and the low nibble of lastValue is replaced by the described seat mask, so
// 0x1230 with mask 8 gives 0x1238. Coins come back as a double, and the local seat mask follows
// from seat byte 2.
TEST(PlayerInfo, RoundTripsAndAppliesTheReadRules) {
    PlayerInfoMessage info;
    info.seatByte = 2;
    info.name = "张三丰";
    info.gender = 1;
    info.location = "北京";
    info.coins = 65000;
    info.credit = 3;
    info.levelText = "初级";
    info.levelValues = {1, 2, 3};
    info.wins = 9;
    info.accountName = "zs";
    info.nameTag = "标签";
    info.ready = true;
    info.dialectNumber = 7;
    info.describedSeatMask = 8;
    info.lastValue = 0x1230; // its lowest byte's low nibble is the seat mask
    info.wealth = 5;
    info.propsDisabled = true;
    const PlayerInfoMessage back = ReadPlayerInfo(BuildPlayerInfo(info));
    EXPECT_EQ(back.name, info.name);
    EXPECT_EQ(back.avatarId, "m1"); // empty field
    EXPECT_EQ(back.location, info.location);
    EXPECT_EQ(back.coins, 65000.0);
    EXPECT_EQ(back.levelValues[2], 3.0);
    EXPECT_EQ(back.wins, 9u);
    EXPECT_EQ(back.accountName, "zs");
    EXPECT_EQ(back.nameTag, "标签");
    EXPECT_TRUE(back.ready);
    EXPECT_EQ(back.dialectId, "0007");
    EXPECT_EQ(back.describedSeatMask, 8);
    EXPECT_EQ(back.lastValue, static_cast<double>(0x1238));
    EXPECT_EQ(back.wealth, 5u);
    EXPECT_TRUE(back.propsDisabled);
    EXPECT_EQ(back.LocalSeatMask(), 2);
}

// Text in bytes 210..213 is the dialect id when present. Otherwise the big-endian number at 214 is
// printed as four digits, with 0 read as 10, giving "0010".
TEST(PlayerInfo, DialectIdFromItsNumber) {
    struct Case {
        std::uint32_t number;
        const char* text; // bytes 210..213
        const char* expected;
    };
    for (const Case& c : {Case{7, "", "0007"}, Case{0, "", "0010"}, Case{999, "", "0999"},
                          Case{1234, "abcd", "abcd"}}) {
        MessageBuffer m = MessageBuffer::OfType(kTypePlayerInfo);
        for (std::size_t i = 0; c.text[i] != 0; ++i) {
            m.SetU8(210 + i, static_cast<std::uint8_t>(c.text[i]));
        }
        m.SetU32BE(214, c.number);
        EXPECT_EQ(ReadPlayerInfo(m).dialectId, c.expected) << c.number;
    }
}

TEST(ChatMessages, ChatDialectAndRelayKinds) {
    ChatMessage chat{2, 1, 4, 3, "你好"};
    const MessageBuffer m = BuildChatMessage(chat);
    const ChatMessage back = ReadChatMessage(m);
    EXPECT_EQ(back.text, "你好");
    EXPECT_EQ(back.phraseList, 1);
    EXPECT_EQ(back.whisperTarget, 4);
    EXPECT_EQ(back.phraseNumber, 3);
    EXPECT_FALSE(IsPropsRelay(m));

    // The announcement sets kind 2 at byte 16 and a fixed big-endian value in bytes 236..239.
    // ChatKind reports it as a dialect message and the number 1234 reads back. DialectIdText
    // prints four digits up to 999 and gives nothing for 1000.
    const MessageBuffer dialect = BuildDialectAnnouncement(1, 1234);
    EXPECT_EQ(dialect.U8(16), 2);
    EXPECT_EQ(dialect.U8(236), 0);
    EXPECT_EQ(dialect.U8(238), 9);
    EXPECT_EQ(dialect.U8(239), 1);
    EXPECT_EQ(ChatKind(dialect), kChatKindDialect);
    EXPECT_EQ(ReadDialectAnnouncement(dialect), 1234u);
    EXPECT_EQ(DialectIdText(12), "0012");
    EXPECT_EQ(DialectIdText(1000), std::nullopt);

    // A chat message whose kind field holds 260 is a props relay, but only while its type is chat.
    MessageBuffer relay = MessageBuffer::OfType(kTypeChat);
    relay.SetU32BE(kChatKindByte, 260);
    EXPECT_TRUE(IsPropsRelay(relay));
    relay.SetType(kTypePropsB);
    EXPECT_FALSE(IsPropsRelay(relay));
}

TEST(CoinChanges, SignSenseAndName) {
    // For another player's change, the negative flag is written as 1 at byte 16 and reads back as
    // -500. An own change carries no name and keeps the 2^40 amount exactly as a double.
    MessageBuffer m = BuildOtherCoinChange({true, 500, "李四"});
    EXPECT_EQ(m.U8(16), 1);
    CoinChangeMessage back = ReadCoinChange(m);
    EXPECT_EQ(back.Amount(), -500.0);
    EXPECT_EQ(back.accountName, "李四");
    back = ReadCoinChange(BuildOwnCoinChange({false, 1ull << 40, {}}));
    EXPECT_EQ(back.Amount(), static_cast<double>(1ull << 40));
    EXPECT_TRUE(back.accountName.empty());
}

TEST(ReadyState, NameAndState) {
    // The first field set to 1 reads back as ready, along with the account name.
    const ReadyStateMessage back = ReadReadyState(BuildReadyState({1, "carol"}));
    EXPECT_TRUE(back.Ready());
    EXPECT_EQ(back.accountName, "carol");
}

// The held kind comes from bytes 8 and 9 read big-endian and divided by eight. A kind written by
// BuildPropsMessage reads back unchanged.
TEST(PropsMessages, HeldKindFromBytes8And9) {
    MessageBuffer m = MessageBuffer::OfType(kTypePropsB);
    m.SetU8(8, 0x04);
    m.SetU8(9, 0x08); // 1032 / 8 = 129
    EXPECT_EQ(PropsMessageKind(m), kPropsHeldKindA);
    EXPECT_EQ(PropsMessageKind(BuildPropsMessage(kTypePropsB, 1, kPropsHeldKindB)),
              kPropsHeldKindB);
}

// A one-bit seat mask maps to the index of its bit. The three ScreenPositionOf cases fix its
// results for those seat pairs.
TEST(Seats, IndexAndScreenPosition) {
    EXPECT_EQ(SeatIndexOfMask(1), 0);
    EXPECT_EQ(SeatIndexOfMask(2), 1);
    EXPECT_EQ(SeatIndexOfMask(4), 2);
    EXPECT_EQ(SeatIndexOfMask(8), 3);
    EXPECT_EQ(ScreenPositionOf(0, 2), 2);
    EXPECT_EQ(ScreenPositionOf(3, 0), 3);
    EXPECT_EQ(ScreenPositionOf(1, 2), 3);
}
