#pragma once
// The sample props plug-in: the root object the client loads from
// plugin/tools/libPropDll.so. Every call of plugin/CALLS.md is a
// Q_INVOKABLE with exactly the signature the client looks up by name.
//
// It shows what kesto-server decides and never decides anything itself: the
// items come from the server's item list (type 44), the treasure-box prize
// from the outcome the server sends after every end of hand (type 46).

#include "core/protocol/messages/props_messages.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace kesto::plugin {

class PropPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "VezeDerevu.PropDll")

public:
    explicit PropPlugin(QObject* parent = nullptr);
    ~PropPlugin() override;

    Q_INVOKABLE bool Initdll(QString account, QString loginKey, QString caller,
                             qulonglong mainWindow, QString word, int displaySize, int propsOption);
    Q_INVOKABLE QVariantMap GetBaoInfo();
    Q_INVOKABLE bool SetUserinfo(QString name, QString account, int seatMask, int position,
                                 bool creditNonZero, int gender, QString textField, QString face);
    Q_INVOKABLE void ClearUser(int position);
    Q_INVOKABLE void Rec_MSG(QByteArray message);
    Q_INVOKABLE void InitShowEnd();
    Q_INVOKABLE void InitShowNext(bool newHand);
    Q_INVOKABLE void rec_state(int kind, bool on);
    Q_INVOKABLE int CheckSendBuff();
    Q_INVOKABLE QVariantMap GetSendBuff(QVariantMap carried);
    Q_INVOKABLE QVariantMap GetScoreInfo();
    Q_INVOKABLE void ShowGif(int which, bool on);
    Q_INVOKABLE void setbankstate(int state);
    Q_INVOKABLE void SetKeyDown(int keyCode);
    Q_INVOKABLE bool ShowVrVideo(int index, bool show, int unused);
    Q_INVOKABLE void FixBuffPos();
    Q_INVOKABLE void UpdataMyProp(bool flag);
    Q_INVOKABLE void InitExit(int final);

    // For tests: the warehouse window while it is open.
    QWidget* Warehouse() const { return warehouse_.data(); }

private:
    struct Player {
        QString name;
        QString account;
        int seatMask = 0;
    };

    int Scaled(int v) const;
    void QueueText(const QString& text);
    void QueueNotice(const QString& text);
    void QueueNoticeOutsideHandEnd(const QString& text);
    void QueueRequest(std::uint16_t kind);
    void QueueMessage(const protocol::MessageBuffer& m);
    // Prize news (272) and items shown (260) about another player: a line
    // in the chat window.
    void TellRelay(const protocol::MessageBuffer& m);
    std::optional<QString> NameOfOtherSeat(int seatMask) const;
    // The warehouse's show button: the other players' plug-ins hear of it.
    void ShowItem(const QString& name);
    void OpenWarehouse();
    void CloseWarehouse();
    void FillWarehouse();

    bool loaded_ = false;
    QString account_;
    int displaySize_ = 1;
    // The table's window, where the warehouse opens (0: not known).
    qulonglong mainWindow_ = 0;
    int ownSeatMask_ = 0; // 0 until the own seat is known
    std::array<std::optional<Player>, 4> players_;
    std::vector<protocol::PropsItem> items_;
    bool itemsKnown_ = false;
    std::optional<protocol::PropsBoxOutcome> outcome_; // this hand's, not yet delivered
    // Between InitShowEnd and the next InitShowNext: a round may hold LbProp.
    bool handEnding_ = false;
    std::deque<QVariantMap> outputs_;
    QPointer<QWidget> warehouse_;
};

} // namespace kesto::plugin
