/*
 * Implements a props plug-in double for tests. Each invokable call formats itself through Record,
 * appends the result to recorded_, and returns whatever the test scripted through the header's
 * setters. Record throws std::runtime_error after appending when the call's name equals the one
 * set by SetThrowingCall, so the call still shows up in Recorded() while the host meets a failure.
 * CheckSendBuff is the only call that is not recorded. GetSendBuff hands out the outputs queued by
 * QueueOutput, oldest first.
 */
#include "tests/flow/client/props/recording_plugin/recording_plugin.h"

#include <stdexcept>

namespace {

// Booleans are recorded as the words true or false rather than 1 or 0, as in InitShowNext(true).
QString Flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Appends before the throw check, so a scripted failure still leaves its entry. Record("ShowGif",
// {"1", "true"}) appends ShowGif(1,true), and a call with no arguments appends Name().
void RecordingPlugin::Record(const QString& name, const QStringList& arguments) {
    recorded_.append(name + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (name == throwing_) {
        throw std::runtime_error("scripted failure");
    }
}

bool RecordingPlugin::Initdll(QString account, QString loginKey, QString caller, qulonglong,
                              QString word, int displaySize, int propsOption) {
    // The window id differs from run to run: only that it came is kept.
    Record(QStringLiteral("Initdll"), {account, loginKey, caller, QStringLiteral("window"), word,
                                       QString::number(displaySize), QString::number(propsOption)});
    // This is the value set by SetInitAnswer, which is true unless the test changes it.
    return initAnswer_;
}

QVariantMap RecordingPlugin::GetBaoInfo() {
    Record(QStringLiteral("GetBaoInfo"));
    // By default this map holds ok set to false until SetBaoInfo replaces it.
    return baoInfo_;
}

bool RecordingPlugin::SetUserinfo(QString name, QString account, int seatMask, int position,
                                  bool creditNonZero, int gender, QString textField, QString face) {
    Record(QStringLiteral("SetUserinfo"),
           {name, account, QString::number(seatMask), QString::number(position),
            Flag(creditNonZero), QString::number(gender), textField, face});
    // This is the value set by SetUserAnswer, which is true by default.
    return userAnswer_;
}

void RecordingPlugin::ClearUser(int position) {
    Record(QStringLiteral("ClearUser"), {QString::number(position)});
}

// Byte 3 is read only when the message is longer than three bytes, otherwise -1 is recorded: a
// 2-byte message gives Rec_MSG(2,-1).
void RecordingPlugin::Rec_MSG(QByteArray message) {
    // The size and the type byte say which message came.
    Record(QStringLiteral("Rec_MSG"),
           {QString::number(message.size()),
            QString::number(message.size() > 3 ? static_cast<unsigned char>(message[3]) : -1)});
}

void RecordingPlugin::InitShowEnd() {
    Record(QStringLiteral("InitShowEnd"));
}

void RecordingPlugin::InitShowNext(bool newHand) {
    Record(QStringLiteral("InitShowNext"), {Flag(newHand)});
}

void RecordingPlugin::rec_state(int kind, bool on) {
    Record(QStringLiteral("rec_state"), {QString::number(kind), Flag(on)});
}

#ifdef KESTO_PLUGIN_WITH_CHECK_SEND_BUFF
int RecordingPlugin::CheckSendBuff() {
    // Not recorded: the tick asks every 50 ms.
    if (throwing_ == QLatin1String("CheckSendBuff")) {
        throw std::runtime_error("scripted failure");
    }
    // A non-negative SetReportedOutputs value overrides the queue length, so the count can differ
    // from what GetSendBuff will actually return. With the default -1, two queued outputs report
    // 2.
    return reportedOutputs_ >= 0 ? reportedOutputs_ : static_cast<int>(outputs_.size());
}
#endif

QVariantMap RecordingPlugin::GetSendBuff(QVariantMap carried) {
    // The kind entry is recorded as an int, which is 0 when it is absent or not numeric.
    Record(QStringLiteral("GetSendBuff"),
           {QString::number(carried.value(QStringLiteral("kind")).toInt())});
    // Once the queue is empty, the carried map itself is echoed back.
    return outputs_.isEmpty() ? carried : outputs_.takeFirst();
}

QVariantMap RecordingPlugin::GetScoreInfo() {
    Record(QStringLiteral("GetScoreInfo"));
    return scoreInfo_;
}

void RecordingPlugin::ShowGif(int which, bool on) {
    Record(QStringLiteral("ShowGif"), {QString::number(which), Flag(on)});
}

void RecordingPlugin::setbankstate(int state) {
    Record(QStringLiteral("setbankstate"), {QString::number(state)});
}

void RecordingPlugin::SetKeyDown(int keyCode) {
    Record(QStringLiteral("SetKeyDown"), {QString::number(keyCode)});
}

bool RecordingPlugin::ShowVrVideo(int index, bool show, int unused) {
    Record(QStringLiteral("ShowVrVideo"),
           {QString::number(index), Flag(show), QString::number(unused)});
    // Always reports success. The third argument is still recorded as given.
    return true;
}

void RecordingPlugin::FixBuffPos() {
    Record(QStringLiteral("FixBuffPos"));
}

void RecordingPlugin::UpdataMyProp(bool flag) {
    Record(QStringLiteral("UpdataMyProp"), {Flag(flag)});
}

void RecordingPlugin::InitExit(int final) {
    Record(QStringLiteral("InitExit"), {QString::number(final)});
}
