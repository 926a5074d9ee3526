/*
 * Loads the props plug-in with QPluginLoader, checks the interface id in its metadata before
 * creating the root object, and keeps both the loader and that object. Each public call packs a
 * signature, the expected return metatype, a return slot and up to eight arguments into an
 * Invocation. Invoke looks the method up on the object's metaobject and calls it directly. A
 * missing method, a return-type mismatch, a failed invoke or an exception sets failed_; from then
 * on every Invoke returns false until Load clears the flag, and callers see an empty optional or
 * false.
 */
#include "client/props/plugin_calls.h"

#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QPluginLoader>
#include <array>
#include <exception>

namespace kesto::props {

// One call as Invoke needs it: the signature text, the QMetaType id the method must return, where
// the result goes, and eight argument slots. Unused slots stay default-constructed, which invoke
// treats as absent.
struct PluginCalls::Invocation {
    const char* signature;
    int returnType;
    QGenericReturnArgument result;
    std::array<QGenericArgument, 8> args;
};

PluginCalls::PluginCalls() = default;

PluginCalls::~PluginCalls() {
    Release();
}

bool PluginCalls::Load(const QString& file) {
    // Drops any earlier object and library first, so a failed Load leaves nothing held.
    Release();
    failed_ = false;
    auto loader = std::make_unique<QPluginLoader>(file);
    // The library is ours only when it says so before any of its code runs.
    const QString iid = loader->metaData().value(QStringLiteral("IID")).toString();
    // A mismatch returns before instance(), so no object is ever created from that library.
    if (iid != QLatin1String(kPluginIid)) {
        return false;
    }
    QObject* object = nullptr;
    // instance() loads the library and creates the root object; an exception from it counts the
    // same as no object.
    try {
        object = loader->instance();
    } catch (...) {
        object = nullptr;
    }
    if (object == nullptr) {
        // Nothing is kept from this attempt, so the library is unloaded before the loader is
        // dropped.
        loader->unload();
        return false;
    }
    loader_ = std::move(loader);
    object_ = object;
    return true;
}

void PluginCalls::Release() {
    // Cleared before the unload deletes the object, so object_ never points at a deleted object.
    object_ = nullptr;
    if (loader_) {
        // The root object belongs to the loader; unloading deletes it.
        loader_->unload();
        loader_.reset();
    }
}

bool PluginCalls::Invoke(const Invocation& call) {
    // A failure is sticky: after the first failed call, no further method of the object is tried.
    if (object_ == nullptr || failed_) {
        return false;
    }
    const QMetaObject* meta = object_->metaObject();
    // normalizedSignature puts the written text into the form indexOfMethod matches, so spacing in
    // the signature does not matter.
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(call.signature));
    if (index < 0) {
        failed_ = true;
        return false;
    }
    const QMetaMethod method = meta->method(index);
    // A result of another type would be written into storage of ours that
    // does not fit it.
    if (method.returnType() != call.returnType) {
        failed_ = true;
        return false;
    }
    bool ok = false;
    // DirectConnection runs the method on this thread before invoke returns, so the result is
    // already in the caller's local when Result reads it. Exceptions from the plug-in are caught
    // below and count as a failed call.
    try {
        const auto& a = call.args;
        ok = method.invoke(object_, Qt::DirectConnection, call.result, a[0], a[1], a[2], a[3], a[4],
                           a[5], a[6], a[7]);
    } catch (const std::exception&) {
        ok = false;
    } catch (...) {
        ok = false;
    }
    // An invoke that returns false, for example on mismatched argument types, also fails the
    // object until the next Load.
    if (!ok) {
        failed_ = true;
    }
    return ok;
}

namespace {

// Pairs the success flag with the value written through Q_RETURN_ARG. A method that returns false
// gives an optional holding false; a failed call gives nullopt.
template <typename T> std::optional<T> Result(bool ok, T value) {
    return ok ? std::optional<T>(std::move(value)) : std::nullopt;
}

} // namespace

std::optional<bool> PluginCalls::Initdll(const QString& account, const QString& loginKey,
                                         const QString& caller, qulonglong mainWindow,
                                         const QString& word, int displaySize, int propsOption) {
    bool value = false;
    const bool ok =
        Invoke({"Initdll(QString,QString,QString,qulonglong,QString,int,int)",
                QMetaType::Bool,
                Q_RETURN_ARG(bool, value),
                {Q_ARG(QString, account), Q_ARG(QString, loginKey), Q_ARG(QString, caller),
                 Q_ARG(qulonglong, mainWindow), Q_ARG(QString, word), Q_ARG(int, displaySize),
                 Q_ARG(int, propsOption)}});
    return Result(ok, value);
}

std::optional<QVariantMap> PluginCalls::GetBaoInfo() {
    QVariantMap value;
    // QMetaType::QVariantMap must equal the method's declared return type, or Invoke fails before
    // running it.
    const bool ok =
        Invoke({"GetBaoInfo()", QMetaType::QVariantMap, Q_RETURN_ARG(QVariantMap, value), {}});
    return Result(ok, value);
}

std::optional<bool> PluginCalls::SetUserinfo(const QString& name, const QString& account,
                                             int seatMask, int position, bool creditNonZero,
                                             int gender, const QString& textField,
                                             const QString& face) {
    bool value = false;
    const bool ok = Invoke({"SetUserinfo(QString,QString,int,int,bool,int,QString,QString)",
                            QMetaType::Bool,
                            Q_RETURN_ARG(bool, value),
                            {Q_ARG(QString, name), Q_ARG(QString, account), Q_ARG(int, seatMask),
                             Q_ARG(int, position), Q_ARG(bool, creditNonZero), Q_ARG(int, gender),
                             Q_ARG(QString, textField), Q_ARG(QString, face)}});
    return Result(ok, value);
}

bool PluginCalls::ClearUser(int position) {
    // Void methods pass an empty return argument, so only the bool from Invoke reports success.
    return Invoke({"ClearUser(int)", QMetaType::Void, {}, {Q_ARG(int, position)}});
}

bool PluginCalls::Rec_MSG(const QByteArray& message) {
    return Invoke({"Rec_MSG(QByteArray)", QMetaType::Void, {}, {Q_ARG(QByteArray, message)}});
}

bool PluginCalls::InitShowEnd() {
    return Invoke({"InitShowEnd()", QMetaType::Void, {}, {}});
}

bool PluginCalls::InitShowNext(bool newHand) {
    return Invoke({"InitShowNext(bool)", QMetaType::Void, {}, {Q_ARG(bool, newHand)}});
}

bool PluginCalls::rec_state(int kind, bool on) {
    return Invoke(
        {"rec_state(int,bool)", QMetaType::Void, {}, {Q_ARG(int, kind), Q_ARG(bool, on)}});
}

std::optional<int> PluginCalls::CheckSendBuff() {
    int value = 0;
    const bool ok = Invoke({"CheckSendBuff()", QMetaType::Int, Q_RETURN_ARG(int, value), {}});
    return Result(ok, value);
}

std::optional<QVariantMap> PluginCalls::GetSendBuff(const QVariantMap& carried) {
    QVariantMap value;
    const bool ok = Invoke({"GetSendBuff(QVariantMap)",
                            QMetaType::QVariantMap,
                            Q_RETURN_ARG(QVariantMap, value),
                            {Q_ARG(QVariantMap, carried)}});
    return Result(ok, value);
}

std::optional<QVariantMap> PluginCalls::GetScoreInfo() {
    QVariantMap value;
    const bool ok =
        Invoke({"GetScoreInfo()", QMetaType::QVariantMap, Q_RETURN_ARG(QVariantMap, value), {}});
    return Result(ok, value);
}

bool PluginCalls::ShowGif(int which, bool on) {
    return Invoke({"ShowGif(int,bool)", QMetaType::Void, {}, {Q_ARG(int, which), Q_ARG(bool, on)}});
}

bool PluginCalls::setbankstate(int state) {
    return Invoke({"setbankstate(int)", QMetaType::Void, {}, {Q_ARG(int, state)}});
}

bool PluginCalls::SetKeyDown(int keyCode) {
    return Invoke({"SetKeyDown(int)", QMetaType::Void, {}, {Q_ARG(int, keyCode)}});
}

// `unused` is still passed as the third int, because the signature needs all three arguments to
// match.
std::optional<bool> PluginCalls::ShowVrVideo(int index, bool show, int unused) {
    bool value = false;
    const bool ok = Invoke({"ShowVrVideo(int,bool,int)",
                            QMetaType::Bool,
                            Q_RETURN_ARG(bool, value),
                            {Q_ARG(int, index), Q_ARG(bool, show), Q_ARG(int, unused)}});
    return Result(ok, value);
}

bool PluginCalls::FixBuffPos() {
    return Invoke({"FixBuffPos()", QMetaType::Void, {}, {}});
}

bool PluginCalls::UpdataMyProp(bool flag) {
    return Invoke({"UpdataMyProp(bool)", QMetaType::Void, {}, {Q_ARG(bool, flag)}});
}

bool PluginCalls::InitExit(int final) {
    return Invoke({"InitExit(int)", QMetaType::Void, {}, {Q_ARG(int, final)}});
}

} // namespace kesto::props
