#pragma once
// The settings window VosSet (round button AnNiu(3)) and the dialect chooser
// FrmDialect with its tip window frmTiShi, and the dialect the login carries.
//
// VosSet's five options, one under the other: Command2(0) opens the dialect
// chooser, (1) music, (2) effects, (3) the table's colour set, (4) the
// voices. Each is labelled with what it sets and its state ("音乐：开"); its
// button says what a click does ("关闭", "蓝色"). A click flips the option's
// change mark and acts at once; OK keeps what changed, Cancel undoes every
// option whose mark is set. The marks are cleared each time the window
// opens, so Cancel undoes only what changed since then.
//
// The files live in the program folder: dialect.ini (the list of packs) and
// the player's own <account>_dialect.ini (see client/sound/dialect_choice.h).

#include "client/session/client_context.h"
#include "client/sound/dialect_choice.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLabel;

namespace kesto::view {
class DialogWindow;
}

namespace kesto::session {

class SoundSettings : public QObject {
    Q_OBJECT
public:
    static constexpr int kOptionCount = 5;
    enum Option : int {
        kDialectOption = 0,
        kMusicOption = 1,
        kEffectsOption = 2,
        kColourOption = 3,
        kVoicesOption = 4,
    };
    // Colour depth of a screen on which the colour option does nothing.
    static constexpr int kSixteenBitDepth = 16;

    // Connects AnNiu(3), VosSet and FrmDialect; the player's files are read
    // from and written to `settingsFolder` only, the shipped dialect list is
    // read from `programFolder` unless the player has an own copy.
    SoundSettings(ClientContext& ctx, std::filesystem::path programFolder,
                  std::filesystem::path settingsFolder, QObject* parent = nullptr);
    ~SoundSettings() override;

    // The login's dialect for the local account (see ChooseDialectAtLogin);
    // a file problem shows its line in Sysmsg(0) and gives the standard one.
    std::uint32_t DialectAtLogin(std::string_view account);
    sound::DialectOutcome LastLoginOutcome() const { return lastOutcome_; }
    // The per-user file the last login remembered; "" for none.
    const std::string& RememberedUserFile() const { return userFile_; }

    // AnNiu(3): opens the settings window, or closes it when it shows.
    void ToggleSettings();
    void ClickOption(int option);
    void Ok();
    void Cancel();

    // The dialect chooser (filled from the list file on its first use).
    void OpenDialectWindow();
    void ShowDialectPage(int page);
    void ClickDialect(int label);
    void HoverDialect(int label);
    void ChooseDialect(int label);

    bool Marked(int option) const;
    QWidget& TipWindow();

    // A call on the props plug-in with one number ("rec_state",
    // "setbankstate"); the client hands it to the props plug-in's host.
    std::function<void(std::string_view call, int value)> propsNotice;
    // The colour depth of the screen; the primary screen's by default.
    std::function<int()> screenDepth;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    void OpenSettings();
    void CloseWindows();
    void ShowOptionStates();
    void SwitchMusic();
    void SwitchEffects();
    void SwitchColours();
    void SwitchVoices();
    void FillDialectWindow();
    void ColourLabels(int red);
    void Notify(std::string_view call, int value);

    ClientContext& ctx_;
    sound::FolderDialectFiles files_;
    std::array<bool, kOptionCount> marks_{};
    std::string userFile_;
    sound::DialectOutcome lastOutcome_ = sound::DialectOutcome::NoUserFile;
    int pendingRedLabel_ = -1;
    bool dialectsFilled_ = false;
    sound::DialectList dialects_;
    std::unique_ptr<view::DialogWindow> tip_;
    QLabel* tipText_ = nullptr;
};

// Builds the settings behaviour on the context's program folder, owned by
// `owner`, and makes it the context's dialect-at-login hook.
SoundSettings* InstallSoundSettings(ClientContext& ctx, QObject* owner);

} // namespace kesto::session
