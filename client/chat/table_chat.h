#pragma once
// The chat at the table: the input line with its send gate and whisper, the
// phrase window, the chat window and the message strip, the chat button's
// blink, and the received lines with their bubbles and voices. One object
// per client; the client wires its widgets and routes type 19 to it.

#include "client/chat/phrase_book.h"
#include "client/chat/speech_bubbles.h"
#include "client/net/tick/periodic_timer.h"
#include "core/protocol/message_buffer.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kesto::session {
struct ClientContext;
}

namespace kesto::chat {

class TableChat : public QObject {
    Q_OBJECT
public:
    TableChat(session::ClientContext& ctx, const view::PictureCatalogue& catalogue,
              net::PeriodicTimer::Mode timerMode);

    // The widgets' events: the input line, the send and chat buttons, the
    // portraits, the phrase buttons and lists, the strip.
    void ConnectWidgets();

    // Enter in the input line: gated, at most one line per 800 ms.
    void OnEnter();
    // The send button: the same line, not gated.
    void OnSendButton();
    // Any key typed in the input line: a long history is cleared first.
    void OnKeyTyped();
    // A click on the portrait of position 1..3.
    void StartWhisper(int position);
    // A double click on phrase `row` (from 0) of list 1 or 2.
    void SendPhrase(int list, int row);

    // The handler of type 19: chat lines, stock phrases, dialect
    // announcements. Props relays go to the props hook when one is set.
    void HandleChat(const protocol::MessageBuffer& message);
    // A line from outside the chat (the props plug-in's texts) in the chat
    // window and the strip, wrapped and filtered like a received line.
    void ShowPlainLine(const QString& text);
    // One step of the chat button's blink (the tick's chat slot).
    void BlinkStep();

    void ToggleChatWindow();
    // Opens the phrase window on list 1 or 2, or closes it when it shows.
    void TogglePhraseWindow(int list);

    // The table minimised, restored, or the session over.
    void OnMinimised();
    void OnRestored();
    void OnSessionReset();

    SpeechBubbles& Bubbles() { return bubbles_; }
    const PhraseBook& Phrases() const { return phrases_; }
    net::PeriodicTimer& TimerChat() { return timerChat_; }
    // A props plug-in message carried by the chat type.
    std::function<void(const protocol::MessageBuffer&)> propsRelay;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The input line as it goes out (the gate is the caller's).
    void SendLine();
    void Send(const std::u32string& text, std::uint8_t target, int list, int number);
    // A whisper, sent or received, looks different from a public line.
    enum class LineLook { Public, Whisper };
    void ShowReceivedLine(std::u32string line, LineLook look = LineLook::Public);
    void SpeakPhrase(int position, int list, int number);
    void PlacePhraseWindow();
    int WrapWidth() const;

    session::ClientContext& ctx_;
    SpeechBubbles bubbles_;
    PhraseBook phrases_;
    net::PeriodicTimer timerChat_;
};

} // namespace kesto::chat
