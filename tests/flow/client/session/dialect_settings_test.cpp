// The settings window VosSet, the dialect chooser FrmDialect and the dialect
// the login carries, on a client with real widgets and a program folder of
// its own: the login's file outcomes, the chooser's pages, the announcement
// a double click queues, and Cancel undoing the options while OK keeps them.
#include "client/displays/table_displays.h"
#include "client/session/sound_settings.h"
#include "client/session/system_messages.h"
#include "client/settings/class_ini_file.h"
#include "client/sound/sound_system.h"
#include "client/view/layout/display_scale.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/login_message.h"
#include "tests/flow/client/session/session_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

namespace kesto::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLoginDialectByte = 8;

// A list file of `count` dialects with ids 10, 11, ... choosing `chosen`.
std::string ListFile(int count, int chosen) {
    // UTF-8, marked as such; without the mark the client reads GBK.
    std::string text = "\xef\xbb\xbf[dialect1]\nnum=" + std::to_string(count) + "\n";
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + "=方言" + std::to_string(i) + "\n";
    }
    text += "[dialect2]\nnum=" + std::to_string(count) + "\n";
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + "=" + std::to_string(9 + i) + "\n";
    }
    return text + "[default]\nnum=" + std::to_string(chosen) + "\n";
}

// Press and double-click events report the left button as held, while the release reports no
// buttons held. The local point (2,2) and its mapped global point place the event on the same spot
// inside the target.
void SendMouse(QWidget& target, QEvent::Type type) {
    QMouseEvent event(type, QPointF(2, 2), target.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// A press followed by a release, with no event loop run in between; sendEvent delivers both at
// once.
void Click(QWidget& target) {
    SendMouse(target, QEvent::MouseButtonPress);
    SendMouse(target, QEvent::MouseButtonRelease);
}

class DialectSettings : public SessionFixture {
protected:
    fs::path Folder() const { return environment.programFolder; }

    void WriteFile(const std::string& name, const std::string& text) {
        // Binary mode writes the text byte for byte, including the UTF-8 mark. Truncating drops
        // whatever an earlier case left in the file.
        std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << text;
    }

    // Looks the settings object up by type among the table window's children on every call. A
    // missing object is recorded as a test failure.
    session::SoundSettings& Settings() {
        auto* settings = client->View().window.findChild<session::SoundSettings*>();
        EXPECT_NE(settings, nullptr);
        return *settings;
    }
    view::SettingsWindow& VosSet() { return client->View().dialogs.VosSet; }
    view::DialectWindow& FrmDialect() { return client->View().dialogs.FrmDialect; }
    QLabel& Label(int i) { return *FrmDialect().Lbl_dialect[static_cast<std::size_t>(i)]; }
    // A label counts as chosen when its window-text colour is pure red.
    bool Red(int i) { return Label(i).palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    view::ImageElement& Option(int i) { return *VosSet().Command2[static_cast<std::size_t>(i)]; }
    // Option buttons are checked against these entries: 4 and 5 for an option on or off, 6 and 7
    // for the green or blue table.
    int Dialog(int entry) {
        return client->View().tables.dialogButtons[static_cast<std::size_t>(entry)];
    }

    // Expects the login to be the first message sent after socket.sent was cleared. Returns 0 when
    // nothing was sent so the test can go on after the recorded failure.
    std::uint32_t LoginDialect() {
        const auto sent = socket.SentMessages();
        EXPECT_FALSE(sent.empty());
        return sent.empty() ? 0 : sent[0].U32BE(kLoginDialectByte);
    }
    QString UpperStrip() { return session::FirstSystemMessage(elements().chat.Sysmsg[0]); }
};

// Each case rebuilds both files and starts a fresh client, so no outcome leaks into the next case.
TEST_F(DialectSettings, EveryFileOutcomeAtLoginAndTheDialectItCarries) {
    struct Case {
        const char* what;
        bool listFile;
        std::string userFile; // "" = none
        std::uint32_t dialect;
        QString upperStrip;
        int redLabel;
    };
    // The list file is always ListFile(2, 1), so the standard id is 10. The own files here instead
    // use ids 10 to 13, so "chooses entry 2" gives 11 and marks zero-based label 1. A default of 5
    // points past the four entries, so the client falls back to 10 and reports the file error.
    const Case cases[] = {
        {"first login: the list is copied, standard this time", true, "", 10, "", -1},
        {"no list", false, "", 10, QStringLiteral("文件丢失，无法读取用户信息。"), -1},
        {"own file chooses entry 2", true, ListFile(4, 2), 11, "", 1},
        {"own file: default 5 of 4 ids", true, ListFile(4, 5), 10,
         QStringLiteral("文件出错，方言使用普通话"), -1},
        {"own file damaged", true, "[default]\nnum=\x01\xff\n[dialect2]\nnum=x\n", 10,
         QStringLiteral("文件出错，方言使用普通话"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // fs::remove reports an absent file by returning false, so a case with no files starts
        // clean.
        fs::remove(Folder() / "zhang_dialect.ini");
        fs::remove(Folder() / "dialect.ini");
        if (c.listFile) {
            WriteFile("dialect.ini", ListFile(2, 1));
        }
        if (!c.userFile.empty()) {
            WriteFile("zhang_dialect.ini", c.userFile);
        }
        NewClient();
        socket.sent.clear();
        // The account name "zhang" is why the per-user file is zhang_dialect.ini.
        Start(LaunchArgument("zhang"));
        Connect();
        EXPECT_EQ(LoginDialect(), c.dialect);
        EXPECT_EQ(UpperStrip(), c.upperStrip);
        // A redLabel of -1 means no label may be red.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Red(i), i == c.redLabel) << i;
        }
        // The per-user file exists after login exactly when the list file did. In the first case
        // this is the copy the client makes.
        EXPECT_EQ(fs::exists(Folder() / "zhang_dialect.ini"), c.listFile);
        EXPECT_FALSE(fs::exists(Folder() / "test.ini"));
    }
}

TEST_F(DialectSettings, AnAccountNameThatIsNoFileNameGetsTheStandardDialectAndNoFile) {
    WriteFile("dialect.ini", ListFile(2, 2));
    // The name holds a parent-directory step and a backslash, so the client builds no file name
    // from it. It still logs in with the standard id 10.
    Start(LaunchArgument("..\\x"));
    Connect();
    EXPECT_EQ(LoginDialect(), 10u);
    EXPECT_EQ(Settings().LastLoginOutcome(), sound::DialectOutcome::UnsafeAccountName);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        files.push_back(entry.path().filename());
    }
    // directory_iterator order is unspecified, so the names are sorted before comparing. Only
    // chat.ini and the list file may remain.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<fs::path>{"chat.ini", "dialect.ini"}));
}

TEST_F(DialectSettings, TwelveDialectsChosenElevenOpenOnPageTwoAndPageButtonsTurn) {
    // Twelve entries with entry 11 chosen: the chosen one is zero-based label 10.
    WriteFile("dialect.ini", ListFile(12, 11));
    LogIn();
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    ASSERT_TRUE(VosSet().isVisible());
    Click(Option(session::SoundSettings::kDialectOption));
    ASSERT_TRUE(FrmDialect().isVisible());
    // Labels show nine to a page, so the page holding label 10 shows labels 9 to 11 only.
    // isVisibleTo tests visibility within the chooser itself.
    for (int i = 0; i < view::DialectWindow::kMaxDialects; ++i) {
        EXPECT_EQ(Label(i).isVisibleTo(&FrmDialect()), i >= 9 && i <= 11) << i;
        EXPECT_EQ(Red(i), i == 10) << i;
    }
    EXPECT_EQ(Label(10).text(), QStringLiteral("方言11"));
    // Names read from the file must be shown as plain text, never as rich text.
    EXPECT_EQ(Label(10).textFormat(), Qt::PlainText);

    // Img_scr[0] turns back to the page with labels 0 to 8, and Img_scr[1] turns forward again.
    Click(*FrmDialect().Img_scr[0]);
    for (int i = 0; i < view::DialectWindow::kMaxDialects; ++i) {
        EXPECT_EQ(Label(i).isVisibleTo(&FrmDialect()), i <= 8) << i;
    }
    Click(*FrmDialect().Img_scr[1]);
    EXPECT_TRUE(Label(9).isVisibleTo(&FrmDialect()));
    EXPECT_FALSE(Label(0).isVisibleTo(&FrmDialect()));

    // A click reddens one label only; the pointer over a label brings the tip.
    SendMouse(Label(9), QEvent::MouseButtonPress);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Red(i), i == 9) << i;
    }
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&Label(10), &enter);
    QWidget& tip = Settings().TipWindow();
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.objectName(), QStringLiteral("frmTiShi"));
    EXPECT_EQ(tip.size(), QSize(115, 26));
    // The tip is placed at the chooser's position plus the offset TipOffset gives for label 10 at
    // the current display scale.
    const sound::PixelOffset offset = sound::TipOffset(10, client->View().scale);
    EXPECT_EQ(tip.pos(), FrmDialect().pos() + QPoint(offset.x, offset.y));
}

TEST_F(DialectSettings, DoubleClickAnnouncesTheDialectAndKeepsTheChoice) {
    WriteFile("dialect.ini", ListFile(3, 1));
    LogIn();
    SeatFourPlayers(1);
    const std::uint8_t ownMask = records().table.seats[0].seatMask;
    // A zero mask would make the check on the announcement's byte 6 prove nothing.
    ASSERT_NE(ownMask, 0);
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    ASSERT_TRUE(VosSet().isVisible());
    Click(Option(session::SoundSettings::kDialectOption));
    ASSERT_TRUE(FrmDialect().isVisible());
    ASSERT_EQ(Label(2).text(), QStringLiteral("方言3"));
    socket.sent.clear();
    // A double click chooses and closes the chooser at once. The announcement goes out over the
    // following ticks, which Step(3) runs.
    SendMouse(Label(2), QEvent::MouseButtonDblClick);
    EXPECT_FALSE(FrmDialect().isVisible());
    Step(3);

    std::vector<protocol::MessageBuffer> announcements;
    for (const auto& m : socket.SentMessages()) {
        if (m.Type() == protocol::kTypeChat &&
            protocol::ChatKind(m) == protocol::kChatKindDialect) {
            announcements.push_back(m);
        }
    }
    ASSERT_EQ(announcements.size(), 1u);
    const protocol::MessageBuffer& m = announcements[0];
    EXPECT_EQ(m.U8(6), ownMask);
    EXPECT_EQ(m.U8(16), 2);
    // With ListFile(3, 1), label 2 is the third entry, and its id is 9 + 3 = 12.
    EXPECT_EQ(m.U32BE(17), 12u);
    EXPECT_EQ(m.U32BE(236), 2305u);
    // The plain Start() logs in as alice, so the choice goes to alice_dialect.ini as the 1-based
    // entry 3. The shared list file keeps its own default of 1.
    EXPECT_EQ(settings::classIniFile(Folder() / "alice_dialect.ini").GetIniKey("default", "num"),
              "3");
    EXPECT_EQ(settings::classIniFile(Folder() / "dialect.ini").GetIniKey("default", "num"), "1");

    // The next login speaks the chosen dialect.
    NewClient();
    socket.sent.clear();
    Start();
    Connect();
    // A new client reads the saved per-user file, so its login carries 12 without the chooser
    // being opened.
    EXPECT_EQ(LoginDialect(), 12u);
}

TEST_F(DialectSettings, CancelUndoesWhatChangedSinceOpeningAndOkKeepsIt) {
    LogIn();
    session::SoundSettings& settings = Settings();
    std::vector<std::pair<std::string, int>> notices;
    // Records each call the settings make through propsNotice, in order. Forcing a 32-bit depth
    // lets the colour option take effect.
    settings.propsNotice = [&notices](std::string_view call, int value) {
        notices.emplace_back(call, value);
    };
    settings.screenDepth = [] { return 32; };
    sound::SoundSystem& sound = client->Sound();
    view::TableWindow& window = client->View().window;
    // A green bid bubble at the left seat, shown before the switch.
    const int greenBid = client->View().tables.bidBubbles[0];
    const int blueBid = client->View().tables.bidBubbles[8];
    // Entries 0 and 8 of the bid bubble table are its green and blue pictures. The bubble shown at
    // seat 1 must change picture with the table colour.
    client->Displays().bidBubbles.Show(1, 0);
    view::ImageElement& bubble = *elements().seats.Speak[1];
    ASSERT_EQ(bubble.PictureId(), greenBid);

    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    EXPECT_EQ(Option(1).PictureId(), Dialog(4));
    Click(Option(session::SoundSettings::kMusicOption));
    EXPECT_FALSE(sound.Switches().music);
    EXPECT_EQ(Option(1).PictureId(), Dialog(5));
    // Switching music back on clears its mark. An option returned to its opening state counts as
    // unchanged, so Cancel has nothing to undo for it.
    Click(Option(session::SoundSettings::kMusicOption));
    EXPECT_TRUE(sound.Switches().music);
    EXPECT_FALSE(settings.Marked(session::SoundSettings::kMusicOption));
    Click(Option(session::SoundSettings::kEffectsOption));
    EXPECT_FALSE(sound.Switches().effects);
    EXPECT_EQ(Option(2).PictureId(), Dialog(5));
    Click(Option(session::SoundSettings::kColourOption));
    EXPECT_TRUE(window.BlueColourSet());
    EXPECT_EQ(Option(3).PictureId(), Dialog(7));
    EXPECT_EQ(bubble.PictureId(), blueBid);
    Click(Option(session::SoundSettings::kDialectOption));
    EXPECT_TRUE(FrmDialect().isVisible());

    // Command1[1] is Cancel. It closes the chooser too and restores effects, colour and bubble to
    // their state when the window opened.
    Click(*VosSet().Command1[1]);
    EXPECT_FALSE(VosSet().isVisible());
    EXPECT_FALSE(FrmDialect().isVisible());
    EXPECT_TRUE(sound.Switches().music);
    EXPECT_TRUE(sound.Switches().effects);
    EXPECT_EQ(Option(2).PictureId(), Dialog(4));
    EXPECT_FALSE(window.BlueColourSet());
    EXPECT_EQ(Option(3).PictureId(), Dialog(6));
    EXPECT_EQ(bubble.PictureId(), greenBid);
    EXPECT_FALSE(sound.Switches().voices) << "the voices follow the dialect option's mark";
    // The exact calls and their order the settings made during this visit; the list is compared
    // whole.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, int>>{
                           {"setbankstate", 2}, {"rec_state", 0}, {"rec_state", 1}}));

    // OK keeps the changes, and a later Cancel does not undo them.
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    Click(Option(session::SoundSettings::kEffectsOption));
    Click(Option(session::SoundSettings::kColourOption));
    // Command1[0] is OK. It saves the new states, so the Cancel below has nothing left to undo.
    Click(*VosSet().Command1[0]);
    EXPECT_FALSE(VosSet().isVisible());
    EXPECT_FALSE(sound.Switches().effects);
    EXPECT_TRUE(window.BlueColourSet());
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    Click(*VosSet().Command1[1]);
    EXPECT_FALSE(sound.Switches().effects);
    EXPECT_TRUE(window.BlueColourSet());

    // On a 16-bit screen the colour option does nothing.
    settings.screenDepth = [] { return session::SoundSettings::kSixteenBitDepth; };
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    Click(Option(session::SoundSettings::kColourOption));
    EXPECT_TRUE(window.BlueColourSet());
    EXPECT_FALSE(settings.Marked(session::SoundSettings::kColourOption));
    // The round button closes the window again.
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    EXPECT_FALSE(VosSet().isVisible());
}

TEST_F(DialectSettings, EachOptionNamesWhatItSetsAndShowsItsState) {
    LogIn();
    Settings().screenDepth = [] { return 32; };
    sound::SoundSystem& sound = client->Sound();
    const auto label = [this](int i) {
        return VosSet().lblOption[static_cast<std::size_t>(i)]->text();
    };
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    EXPECT_EQ(label(session::SoundSettings::kDialectOption), QStringLiteral("方言"));
    EXPECT_EQ(label(session::SoundSettings::kMusicOption), QStringLiteral("音乐：开"));
    EXPECT_EQ(label(session::SoundSettings::kEffectsOption), QStringLiteral("音效：开"));
    EXPECT_EQ(label(session::SoundSettings::kColourOption), QStringLiteral("桌面：绿色"));
    EXPECT_EQ(label(session::SoundSettings::kVoicesOption), QStringLiteral("语音：开"));
    for (int i = 0; i < session::SoundSettings::kOptionCount; ++i) {
        QLabel& shown = *VosSet().lblOption[static_cast<std::size_t>(i)];
        EXPECT_TRUE(shown.isVisible()) << i;
        EXPECT_EQ(shown.textFormat(), Qt::PlainText);
        // Beside its button, not under it.
        EXPECT_LE(shown.geometry().right(), Option(i).x()) << i;
        EXPECT_TRUE(VosSet().rect().contains(Option(i).geometry())) << i;
    }

    // The label follows every click; the button then offers the way back.
    Click(Option(session::SoundSettings::kMusicOption));
    EXPECT_EQ(label(session::SoundSettings::kMusicOption), QStringLiteral("音乐：关"));
    EXPECT_EQ(Option(session::SoundSettings::kMusicOption).PictureId(), Dialog(5));
    Click(Option(session::SoundSettings::kColourOption));
    EXPECT_EQ(label(session::SoundSettings::kColourOption), QStringLiteral("桌面：蓝色"));
    // The fifth option switches the voices.
    Click(Option(session::SoundSettings::kVoicesOption));
    EXPECT_FALSE(sound.Switches().voices);
    EXPECT_EQ(label(session::SoundSettings::kVoicesOption), QStringLiteral("语音：关"));
    EXPECT_EQ(Option(session::SoundSettings::kVoicesOption).PictureId(), Dialog(5));

    // Cancel undoes all three, and the labels say so.
    Click(*VosSet().Command1[1]);
    EXPECT_TRUE(sound.Switches().voices);
    EXPECT_TRUE(sound.Switches().music);
    EXPECT_EQ(label(session::SoundSettings::kMusicOption), QStringLiteral("音乐：开"));
    EXPECT_EQ(label(session::SoundSettings::kColourOption), QStringLiteral("桌面：绿色"));
    EXPECT_EQ(label(session::SoundSettings::kVoicesOption), QStringLiteral("语音：开"));

    // OK keeps the voices off.
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    Click(Option(session::SoundSettings::kVoicesOption));
    Click(*VosSet().Command1[0]);
    EXPECT_FALSE(sound.Switches().voices);
    // Reopening the window shows the state OK saved, not the state from before.
    Click(*elements().buttons.AnNiu[model::kSettingsButton]);
    EXPECT_EQ(label(session::SoundSettings::kVoicesOption), QStringLiteral("语音：关"));
}

} // namespace
} // namespace kesto::testing
