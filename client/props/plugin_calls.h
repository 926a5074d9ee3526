#pragma once
// The props plug-in as the client reaches it: a Qt plug-in loaded from one
// file, whose root object answers each call by name. Every call is looked up
// with its exact signature and return type before it runs; a call the
// object lacks or one that throws is a failure the caller sees as an empty
// result, and from then on every call fails until the next Load.

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QObject;
class QPluginLoader;

namespace kesto::props {

// The interface id the plug-in's metadata must carry.
inline constexpr const char* kPluginIid = "VezeDerevu.PropDll";

class PluginCalls {
public:
    PluginCalls();
    ~PluginCalls();
    PluginCalls(const PluginCalls&) = delete;
    PluginCalls& operator=(const PluginCalls&) = delete;

    // Loads `file` and takes its root object; false (and nothing held) when
    // the file does not load, carries another interface id, or has no
    // object. Clears an earlier failure.
    bool Load(const QString& file);
    bool HasObject() const { return object_ != nullptr; }
    // Drops the object and unloads the library.
    void Release();
    // A call failed (missing, wrong return type, or threw) since Load.
    bool Failed() const { return failed_; }
    QObject* Object() const { return object_; }

    std::optional<bool> Initdll(const QString& account, const QString& loginKey,
                                const QString& caller, qulonglong mainWindow, const QString& word,
                                int displaySize, int propsOption);
    std::optional<QVariantMap> GetBaoInfo();
    std::optional<bool> SetUserinfo(const QString& name, const QString& account, int seatMask,
                                    int position, bool creditNonZero, int gender,
                                    const QString& textField, const QString& face);
    bool ClearUser(int position);
    bool Rec_MSG(const QByteArray& message);
    bool InitShowEnd();
    bool InitShowNext(bool newHand);
    bool rec_state(int kind, bool on);
    std::optional<int> CheckSendBuff();
    std::optional<QVariantMap> GetSendBuff(const QVariantMap& carried);
    std::optional<QVariantMap> GetScoreInfo();
    bool ShowGif(int which, bool on);
    bool setbankstate(int state);
    bool SetKeyDown(int keyCode);
    std::optional<bool> ShowVrVideo(int index, bool show, int unused);
    bool FixBuffPos();
    bool UpdataMyProp(bool flag);
    bool InitExit(int final);

private:
    struct Invocation;
    bool Invoke(const Invocation& call);

    std::unique_ptr<QPluginLoader> loader_;
    QObject* object_ = nullptr;
    bool failed_ = false;
};

} // namespace kesto::props
