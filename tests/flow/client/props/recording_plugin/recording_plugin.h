#pragma once
// A props plug-in for the client's tests: it answers every call of
// plugin/CALLS.md, writes each call with its arguments into a list the test
// reads, and answers as the test scripts it. Built without
// KESTO_PLUGIN_WITH_CHECK_SEND_BUFF it lacks that one call.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtPlugin>

class RecordingPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "VezeDerevu.PropDll")
public:
    // What the test reads and scripts.
    Q_INVOKABLE QStringList Recorded() const { return recorded_; }
    Q_INVOKABLE void ClearRecorded() { recorded_.clear(); }
    Q_INVOKABLE void SetInitAnswer(bool answer) { initAnswer_ = answer; }
    Q_INVOKABLE void SetUserAnswer(bool answer) { userAnswer_ = answer; }
    Q_INVOKABLE void SetBaoInfo(const QVariantMap& info) { baoInfo_ = info; }
    Q_INVOKABLE void QueueOutput(const QVariantMap& output) { outputs_.append(output); }
    // Every call of CheckSendBuff reports this many outputs (-1: the queue's).
    Q_INVOKABLE void SetReportedOutputs(int n) { reportedOutputs_ = n; }
    Q_INVOKABLE void SetScoreInfo(const QVariantMap& info) { scoreInfo_ = info; }
    // The call of this name throws.
    Q_INVOKABLE void SetThrowingCall(const QString& name) { throwing_ = name; }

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
#ifdef KESTO_PLUGIN_WITH_CHECK_SEND_BUFF
    Q_INVOKABLE int CheckSendBuff();
#endif
    Q_INVOKABLE QVariantMap GetSendBuff(QVariantMap carried);
    Q_INVOKABLE QVariantMap GetScoreInfo();
    Q_INVOKABLE void ShowGif(int which, bool on);
    Q_INVOKABLE void setbankstate(int state);
    Q_INVOKABLE void SetKeyDown(int keyCode);
    Q_INVOKABLE bool ShowVrVideo(int index, bool show, int unused);
    Q_INVOKABLE void FixBuffPos();
    Q_INVOKABLE void UpdataMyProp(bool flag);
    Q_INVOKABLE void InitExit(int final);

private:
    void Record(const QString& name, const QStringList& arguments = {});

    QStringList recorded_;
    bool initAnswer_ = true;
    bool userAnswer_ = true;
    QVariantMap baoInfo_{{QStringLiteral("ok"), false}};
    QList<QVariantMap> outputs_;
    int reportedOutputs_ = -1;
    QVariantMap scoreInfo_;
    QString throwing_;
};
