#include "plugin/prop_plugin.h"

#include "core/protocol/message_buffer.h"
#include "core/protocol/message_types.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace kesto::plugin {
namespace {

// The table the layout is drawn for; the client scales it by 0.78125 at
// display size 2.
constexpr int kTableWidth = 1024;
constexpr int kTableHeight = 768;
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 48;
constexpr int kPrizeSide = 40;
constexpr int kBoxColumns = 5;
constexpr int kBoxRows = 3;
constexpr int kBoxPitchX = 90;
constexpr int kBoxPitchY = 70;
constexpr int kStepMs = 80;
constexpr int kSteps = 15;
// The round's caption (two lines: the call and the seconds left) sits this
// far above the centre, clear of the boxes' first row.
constexpr int kLabelAboveCentre = 175;
// What the client's prize tally shows in front of the own coins.
constexpr const char* kOwnPrizeLead = "恭喜获得";
// A player's name in a line about them, at most this many characters.
constexpr int kMaxShownName = 16;
// The notice label: interval, ticks (4 s), font size, gold as 0xBBGGRR,
// centred (Qt::AlignCenter).
constexpr int kNoticeIntervalMs = 100;
constexpr int kNoticeTicks = 40;
constexpr int kNoticeFontSize = 14;
constexpr int kNoticeColour = 0x00D7FF;
constexpr int kNoticeAlignment = 0x84;

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small chest: a brown body with a domed lid, iron bands and a gold lock.
QByteArray ChestPicture() {
    QImage image(kBoxWidth, kBoxHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 30, 10), 2));
    p.setBrush(QColor(150, 85, 35));
    p.drawRoundedRect(QRectF(4, 18, 52, 27), 3, 3);
    p.setBrush(QColor(175, 105, 45));
    p.drawChord(QRectF(4, 4, 52, 28), 0, 180 * 16);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(4, 17, 52, 4));
    p.drawRect(QRectF(12, 18, 4, 27));
    p.drawRect(QRectF(44, 18, 4, 27));
    p.setBrush(QColor(240, 200, 60));
    p.drawRoundedRect(QRectF(25, 21, 10, 12), 2, 2);
    p.end();
    return Png(image);
}

// A gold coin with a rim and a square hole.
QByteArray CoinPicture() {
    QImage image(kPrizeSide, kPrizeSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 100, 10), 2));
    p.setBrush(QColor(250, 205, 50));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    p.setBrush(QColor(255, 225, 110));
    p.drawEllipse(QRectF(8, 8, 24, 24));
    p.setBrush(QColor(150, 100, 10));
    p.drawRect(QRectF(16, 16, 8, 8));
    p.end();
    return Png(image);
}

QVariantList IntList(std::initializer_list<int> values) {
    QVariantList list;
    for (int v : values) {
        list.append(v);
    }
    return list;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PropPlugin::PropPlugin(QObject* parent) : QObject(parent) {}

PropPlugin::~PropPlugin() {
    CloseWarehouse();
}

int PropPlugin::Scaled(int v) const {
    return displaySize_ == 2 ? static_cast<int>(v * 0.78125) : v;
}

bool PropPlugin::Initdll(QString account, QString loginKey, QString caller, qulonglong mainWindow,
                         QString word, int displaySize, int propsOption) {
    if (account.isEmpty() || account.size() > 32) {
        return false;
    }
    account_ = account;
    displaySize_ = displaySize == 2 ? 2 : 1;
    mainWindow_ = mainWindow;
    loaded_ = true;
    // The hello goes out once the own seat is known (SetUserinfo): the server
    // takes a request only with the seat mask of the connection's seat.
    QueueText(QStringLiteral("道具已加载，点击【仓库】查看物品"));
    return true;
}

QVariantMap PropPlugin::GetBaoInfo() {
    // The left edges of boxes 0..14 first, then their top edges: box m at
    // entries m and m + 15. Each group of five is one row.
    QVariantList lefts;
    QVariantList tops;
    const int left = kTableWidth / 2 - (kBoxColumns - 1) * kBoxPitchX / 2 - kBoxWidth / 2;
    const int top = kTableHeight / 2 - (kBoxRows - 1) * kBoxPitchY / 2 - kBoxHeight / 2;
    for (int row = 0; row < kBoxRows; ++row) {
        for (int column = 0; column < kBoxColumns; ++column) {
            lefts.append(Scaled(left + column * kBoxPitchX));
            tops.append(Scaled(top + row * kBoxPitchY));
        }
    }
    const QVariantList places = lefts + tops;
    QVariantMap info;
    info[QStringLiteral("ok")] = true;
    info[QStringLiteral("boxPlaces")] = places;
    info[QStringLiteral("openPoint")] =
        IntList({Scaled(kTableWidth / 2), Scaled(kTableHeight / 2)});
    // Bottom (own seat), left, top, right.
    info[QStringLiteral("prizeTargets")] =
        IntList({Scaled(492), Scaled(660), Scaled(90), Scaled(364), Scaled(492), Scaled(70),
                 Scaled(894), Scaled(364)});
    info[QStringLiteral("labelAnchor")] =
        IntList({Scaled(kTableWidth / 2), Scaled(kTableHeight / 2 - kLabelAboveCentre)});
    info[QStringLiteral("timing")] = IntList({kStepMs, kSteps});
    info[QStringLiteral("boxPicture")] = ChestPicture();
    info[QStringLiteral("boxSize")] = IntList({Scaled(kBoxWidth), Scaled(kBoxHeight)});
    info[QStringLiteral("prizePicture")] = CoinPicture();
    info[QStringLiteral("prizeSize")] = IntList({Scaled(kPrizeSide), Scaled(kPrizeSide)});
    return info;
}

bool PropPlugin::SetUserinfo(QString name, QString account, int seatMask, int position,
                             bool creditNonZero, int gender, QString textField, QString face) {
    if (position < 0 || position > 3) {
        return true; // ignored; false would shut the plug-in down
    }
    const bool validMask = seatMask == 1 || seatMask == 2 || seatMask == 4 || seatMask == 8;
    players_[position] = Player{name, account, validMask ? seatMask : 0};
    if (loaded_ && position == 0 && validMask && seatMask != ownSeatMask_) {
        ownSeatMask_ = seatMask;
        QueueRequest(protocol::kPropsKindHello);
    }
    return true;
}

void PropPlugin::ClearUser(int position) {
    if (position >= 0 && position <= 3) {
        players_[position].reset();
    }
}

void PropPlugin::Rec_MSG(QByteArray message) {
    if (!loaded_ || message.size() != static_cast<qsizetype>(protocol::kMessageSize)) {
        return;
    }
    const protocol::MessageBuffer m(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(message.constData()), protocol::kMessageSize));
    if (m.Type() == protocol::kTypeChat) {
        TellRelay(m);
        return;
    }
    // Only what the server addressed to this seat.
    if (ownSeatMask_ != 0 && m.SeatMask() != ownSeatMask_) {
        return;
    }
    if (const auto items = protocol::ReadPropsItemList(m)) {
        items_ = *items;
        itemsKnown_ = true;
        FillWarehouse();
        return;
    }
    if (const auto outcome = protocol::ReadPropsBoxOutcome(m)) {
        outcome_ = *outcome;
        // The prize is shown by the client's round (the tally and its chat
        // lines), which uses the label a notice would take.
        if (outcome->round && !outcome->prizeItem.empty()) {
            itemsKnown_ = false; // the server's list is asked for again
            if (warehouse_) {
                QueueRequest(protocol::kPropsKindListItems);
            }
        }
    }
}

void PropPlugin::TellRelay(const protocol::MessageBuffer& m) {
    // The news is about another player at this table, named as the client
    // introduced them; the seat mask is the server's, the rest is shown as
    // plain text by the client.
    const std::optional<QString> name = NameOfOtherSeat(m.SeatMask());
    if (!name) {
        return;
    }
    if (const auto news = protocol::ReadPropsPrizeNews(m)) {
        QString text = QStringLiteral("【%1】开出宝箱：%2 金币").arg(*name).arg(news->prizeCoins);
        if (!news->prizeItem.empty()) {
            text += QStringLiteral("和【%1】").arg(FromUtf8(news->prizeItem));
        }
        QueueText(text);
    } else if (const auto item = protocol::ReadPropsItemShow(m)) {
        const QString text = QStringLiteral("【%1】展示了道具【%2】").arg(*name, FromUtf8(*item));
        QueueText(text);
        QueueNoticeOutsideHandEnd(text);
    }
}

std::optional<QString> PropPlugin::NameOfOtherSeat(int seatMask) const {
    if (seatMask == 0 || seatMask == ownSeatMask_) {
        return std::nullopt;
    }
    for (const std::optional<Player>& player : players_) {
        if (player && player->seatMask == seatMask) {
            return player->name.left(kMaxShownName);
        }
    }
    return std::nullopt;
}

void PropPlugin::ShowItem(const QString& name) {
    if (ownSeatMask_ == 0) {
        return; // the server would refuse it
    }
    const protocol::MessageBuffer m =
        protocol::BuildPropsItemShow(static_cast<std::uint8_t>(ownSeatMask_), name.toStdString());
    QueueMessage(m);
    const QString text = QStringLiteral("你展示了道具【%1】").arg(name);
    QueueText(text);
    QueueNoticeOutsideHandEnd(text);
}

void PropPlugin::QueueNoticeOutsideHandEnd(const QString& text) {
    // From the end of a hand until its settlement ran, the label and its
    // timer may belong to a treasure-box round: the chat line is enough then.
    if (!handEnding_) {
        QueueNotice(text);
    }
}

void PropPlugin::InitShowEnd() {
    handEnding_ = true;
}

void PropPlugin::InitShowNext(bool newHand) {
    handEnding_ = false;
    if (newHand) {
        outcome_.reset();
    }
}

void PropPlugin::rec_state(int kind, bool on) {}

int PropPlugin::CheckSendBuff() {
    return static_cast<int>(outputs_.size());
}

QVariantMap PropPlugin::GetSendBuff(QVariantMap carried) {
    if (outputs_.empty()) {
        return carried;
    }
    QVariantMap out = outputs_.front();
    outputs_.pop_front();
    return out;
}

QVariantMap PropPlugin::GetScoreInfo() {
    QVariantMap info;
    if (!outcome_) {
        info[QStringLiteral("result")] = 0;
        return info;
    }
    QStringList texts{QString(), QString(), QString(), QString()};
    QVariantList coins{0, 0, 0, 0};
    QStringList names = texts;
    QStringList items = texts;
    if (outcome_->round) {
        // The client puts the name in front of the coins, glued: the own
        // line reads as a congratulation ("恭喜获得100金币"), not a name.
        names[0] = QString::fromUtf8(kOwnPrizeLead);
        coins[0] = static_cast<qlonglong>(outcome_->prizeCoins);
        items[0] = FromUtf8(outcome_->prizeItem);
        texts[0] = QStringLiteral("宝箱奖励|%1 金币").arg(outcome_->prizeCoins);
    }
    info[QStringLiteral("result")] = 1;
    info[QStringLiteral("settlementTexts")] = texts;
    info[QStringLiteral("coinWins")] = coins;
    info[QStringLiteral("boxNames")] = names;
    info[QStringLiteral("boxItems")] = items;
    outcome_.reset(); // delivered once per hand
    return info;
}

void PropPlugin::ShowGif(int which, bool on) {}

void PropPlugin::setbankstate(int state) {
    if (state != 0 || !loaded_) {
        return;
    }
    if (warehouse_) {
        CloseWarehouse();
    } else {
        OpenWarehouse();
    }
}

void PropPlugin::SetKeyDown(int keyCode) {}

bool PropPlugin::ShowVrVideo(int index, bool show, int unused) {
    return false;
}

void PropPlugin::FixBuffPos() {}

void PropPlugin::UpdataMyProp(bool flag) {}

void PropPlugin::InitExit(int final) {
    CloseWarehouse();
    if (final == 1) {
        loaded_ = false;
        outputs_.clear();
    }
}

void PropPlugin::QueueText(const QString& text) {
    QVariantMap out;
    out[QStringLiteral("kind")] = 0;
    out[QStringLiteral("text")] = text;
    outputs_.push_back(out);
}

void PropPlugin::QueueNotice(const QString& text) {
    QVariantMap out;
    out[QStringLiteral("kind")] = 1;
    out[QStringLiteral("text")] = text;
    const int width = 320;
    const int height = 40;
    out[QStringLiteral("geometry")] =
        IntList({Scaled(width), Scaled(height), Scaled((kTableWidth - width) / 2), Scaled(180)});
    out[QStringLiteral("style")] = IntList(
        {kNoticeIntervalMs, kNoticeTicks, kNoticeFontSize, kNoticeColour, kNoticeAlignment});
    outputs_.push_back(out);
}

void PropPlugin::QueueRequest(std::uint16_t kind) {
    if (ownSeatMask_ == 0) {
        return; // the server would refuse it
    }
    QueueMessage(protocol::BuildPropsRequest(kind, static_cast<std::uint8_t>(ownSeatMask_),
                                             account_.toStdString()));
}

void PropPlugin::QueueMessage(const protocol::MessageBuffer& m) {
    QVariantMap out;
    out[QStringLiteral("kind")] = 2;
    out[QStringLiteral("bytes")] = QByteArray(reinterpret_cast<const char*>(m.data()),
                                              static_cast<qsizetype>(protocol::kMessageSize));
    outputs_.push_back(out);
}

void PropPlugin::OpenWarehouse() {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("PropWarehouse"));
    window->setWindowTitle(QStringLiteral("仓库"));
    window->setStyleSheet(
        QStringLiteral("QWidget#PropWarehouse { background: #3a2a1a; "
                       "border: 2px solid #c8a040; } QLabel { color: #f0e0b0; } "
                       "QPushButton { background: #6a4a26; color: #f0e0b0; "
                       "border: 1px solid #c8a040; border-radius: 3px; padding: 2px 10px; } "
                       "QPushButton:pressed { background: #8a6a36; } "
                       "QPushButton:disabled { color: #8a7a60; }"));
    auto* layout = new QVBoxLayout(window);
    auto* title = new QLabel(QStringLiteral("我的仓库"), window);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* list = new QWidget(window);
    list->setObjectName(QStringLiteral("PropWarehouseItems"));
    new QVBoxLayout(list);
    layout->addWidget(list);
    layout->addStretch(1); // the rows stay under the title, the spare room above the close button
    auto* close = new QPushButton(QStringLiteral("关闭"), window);
    QObject::connect(close, &QPushButton::clicked, this, [this] { CloseWarehouse(); });
    layout->addWidget(close);
    window->setFixedSize(220, 260);
    warehouse_ = window;
    FillWarehouse();
    // Over the middle of the table when the client's window is found in this
    // process; the system's place otherwise.
    if (const QWidget* table = QWidget::find(static_cast<WId>(mainWindow_))) {
        const QRect area = table->frameGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    QueueRequest(protocol::kPropsKindListItems);
}

void PropPlugin::CloseWarehouse() {
    if (warehouse_) {
        QWidget* window = warehouse_.data();
        warehouse_.clear();
        window->close(); // deletes itself
    }
}

void PropPlugin::FillWarehouse() {
    if (!warehouse_) {
        return;
    }
    auto* list = warehouse_->findChild<QWidget*>(QStringLiteral("PropWarehouseItems"));
    if (list == nullptr || list->layout() == nullptr) {
        return;
    }
    QLayout* layout = list->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto add = [&](const QString& text) {
        auto* label = new QLabel(text, list);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("PropWarehouseItem"));
        layout->addWidget(label);
        return label;
    };
    if (!itemsKnown_ && items_.empty()) {
        add(QStringLiteral("正在读取……"));
        return;
    }
    if (items_.empty()) {
        add(QStringLiteral("仓库是空的"));
    }
    for (const protocol::PropsItem& item : items_) {
        // A row: the item with its count, and a button that shows it to
        // the table.
        auto* row = new QWidget(list);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* label =
            new QLabel(QStringLiteral("%1 × %2").arg(FromUtf8(item.name)).arg(item.count));
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("PropWarehouseItem"));
        rowLayout->addWidget(label, 1);
        auto* show = new QPushButton(QStringLiteral("展示"));
        show->setObjectName(QStringLiteral("PropWarehouseShow"));
        show->setEnabled(item.count > 0);
        const QString name = FromUtf8(item.name);
        QObject::connect(show, &QPushButton::clicked, this, [this, name] { ShowItem(name); });
        rowLayout->addWidget(show);
        layout->addWidget(row);
    }
}

} // namespace kesto::plugin
