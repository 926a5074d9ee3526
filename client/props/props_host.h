#pragma once
// The host of the props plug-in: loads it from the program folder when a
// player's information comes in, tells it about the players, the messages
// meant for it and the end of each hand, polls its outputs on the tick, lets
// it hold the settlement back until its score information is there, and
// shuts it down. A plug-in that fails in any way is disabled for the run and
// the game goes on without it.

#include "client/net/tick/periodic_timer.h"
#include "client/props/plugin_calls.h"
#include "client/props/props_outputs.h"
#include "core/protocol/message_buffer.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

namespace kesto::session {
struct ClientContext;
}
namespace kesto::view {
class ImageElement;
}

namespace kesto::props {

// Where the plug-in lives below the program folder.
inline constexpr const char* kPluginFile = "plugin/tools/libPropDll.so";

// What the host reaches in other modules; empty ones are skipped.
struct PropsHostHooks {
    // A chat line in the chat window and the strip (the chat's own rules).
    std::function<void(const QString& text)> showChatLine;
    // A click on the portrait of position 1..3: the whisper.
    std::function<void(int position)> whisper;
    // A key press with this key code on the table surface.
    std::function<void(int keyCode)> pressKey;
    // The treasure-box round: its start after the score information, its
    // countdown step on the tick, and the tally's count-up step.
    std::function<void()> startTreasureBoxes;
    std::function<void()> boxCountdownStep;
    std::function<void()> tallyStep;
    // A click on box image ImgProp(index).
    std::function<void(int index)> boxClicked;
};

class PropsHost : public QObject {
    Q_OBJECT
public:
    PropsHost(session::ClientContext& ctx, net::PeriodicTimer::Mode timerMode);
    ~PropsHost() override;

    PropsHostHooks hooks;

    // Loads and starts the plug-in; true when it runs.
    bool LoadProps();
    // A player-information message for `position`: the plug-in is loaded on
    // the first one, and hears of each player with coins.
    void OnPlayerInfo(int position, int seatMask);
    // The position became free or was cleared.
    void OnClearUser(int position);
    // A message for the plug-in: types 44, 45, 46, unknown types, and the
    // chat's props relays. Type 46 also means its score is ready.
    void Forward(const protocol::MessageBuffer& message);
    // The end of a hand: true when the plug-in takes the settlement over.
    bool TakeOverSettlement();
    // The tick's plug-in duty.
    void PropsTick();
    // The plug-in's display goes; 1 when the main window closes. With 0, a
    // settlement the plug-in held (its score awaited, or its treasure-box
    // round running) is settled at once.
    void ShutDownProps(int final);
    // The table cleared for a hand.
    void ClearPropsForHand();
    // After every settlement the host or the treasure-box round runs: the
    // plug-in hears of it, and a table that closed meanwhile shuts it down.
    void AfterSettlement();

    // The single-number calls other modules make ("rec_state",
    // "setbankstate"); rec_state(1, ...) carries the effects switch.
    void Notice(std::string_view call, int value);
    void RecState(int kind, bool on);
    // The treasure-box round's calls by name: "ShowGif" (which, on) and
    // "InitShowNext" (unused, newHand); other names are ignored.
    void CallPlugin(const char* call, int a, bool b);
    void SetBankState(int state);
    void KeyDown(int keyCode);
    void Restored();
    void LeavingByExitDialog();
    // The hover preview of the props element.
    void Preview(int index, bool show);
    // The main window closes: the plug-in is shut down for good and released.
    void Close();

    void ShowPropsText(const QString& text);
    void ShowPropsLabel(const QString& text, const std::vector<int>& geometry,
                        const std::vector<int>& style);
    // One TimerProp event.
    void OnTimerProp();

    // ImgProp 0 and the box images the load created after it.
    std::vector<view::ImageElement*>& BoxImages() { return boxImages_; }
    net::PeriodicTimer& TimerProp() { return timerProp_; }
    PluginCalls& Calls() { return calls_; }

private:
    // After every call: a failed one disables the plug-in. False then.
    bool Alive();
    void Disable();
    void ClearDisplays();
    void TakeOutputs();
    void Act(SendOutput& output);
    void SettleNow();
    void SettleWhatWasHeld();
    void SettlementStep();

    session::ClientContext& ctx_;
    PluginCalls calls_;
    net::PeriodicTimer timerProp_;
    std::vector<view::ImageElement*> boxImages_;
    // The fields of the previous output, carried into the next GetSendBuff.
    SendOutput carried_;
};

} // namespace kesto::props
