#pragma once

#include "client/view/layout/chat_key_marks.h"
#include "client/view/layout/picture_tables.h"
#include "client/view/table/table_elements.h"
#include "client/view/widgets/picture_buttons.h"
#include "client/view/widgets/window_drag.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kesto::view {

class PictureCatalogue;
struct TableDialogs;

// The main window: a skinned frame without a system frame around the table
// surface Pic1, on which every named element stands at its place times the
// display scale. Built by its owner with the catalogue, the picture tables
// and the table's small windows; it keeps references to all three.
class TableWindow : public QWidget {
    Q_OBJECT
public:
    TableWindow(const PictureCatalogue& catalogue, const PictureTables& tables, double scale,
                TableDialogs& dialogs);
    ~TableWindow() override;

    double Scale() const { return scale_; }
    const PictureTables& Tables() const { return tables_; }
    const PictureCatalogue& Catalogue() const { return catalogue_; }
    TableElements& Elements() { return elements_; }
    const TableElements& Elements() const { return elements_; }
    TableDialogs& Dialogs() { return dialogs_; }

    // An element by its name and array index (-1 for a single element), or
    // nullptr. Frame elements included.
    QWidget* Element(const QString& name, int index = -1) const;

    // Picture button groups, for the parts that change their pictures.
    PictureButtons& RoundButtons() { return *roundButtons_; }
    PictureButtons& PlayButtons() { return *playButtons_; }
    PictureButtons& BidButtons() { return *bidButtons_; }
    PictureButtons& PhraseButtons() { return *phraseButtons_; }
    PictureButtons& WarehouseButton() { return *warehouseButton_; }

    // The start button shows start before the first hand of a session and
    // continue afterwards.
    void ShowStartPictures(bool showStart);
    // Green (the first set) or blue table surface.
    void ShowColourSet(bool blue);
    bool BlueColourSet() const { return blueColours_; }
    // The table caption in the title strip; it comes from outside, so plain text.
    void SetCaption(const QString& caption);

    // Lays the table out again at another scale: every element, picture and
    // letter where it stood in design terms, the small windows too; what is
    // shown, moving or open stays. The scale keeps to the picture set the
    // table was built with. Resizing and maximising the window come here.
    void Relay(double scale);
    // Told after every re-lay with the new scale (the table view keeps it).
    void SetScaleChangedHandler(std::function<void(double)> handler) {
        scaleChanged_ = std::move(handler);
    }
    // Double-clicking the title strip: maximised, or back to its size.
    void ToggleMaximised();
    // Shown again from minimised (or hidden) in the state it was left in:
    // maximised stays maximised.
    void ShowRestored();

    // What the window asks its owner: is a hand running, is a session active.
    // Both answer false until the owner says otherwise.
    void SetHandRunningQuery(std::function<bool()> query) { handRunning_ = std::move(query); }
    void SetSessionActiveQuery(std::function<bool()> query) { sessionActive_ = std::move(query); }

    // Opens the chat window where the table places it (Alt then C).
    void OpenChatWindow();
    // Esc on the table: hides the exit dialog when it shows, else shows it
    // centred with the background that fits the table's state.
    void ToggleExitDialog();
    // F1 without the plug-in's share: the small windows go, BossKeyPressed,
    // and the window is minimised. The game presses it too, when repeated
    // time-outs hand the table over to unattended play.
    void PressBossKey(bool full);
    // F1 as the key handlers work it: the props plug-in hears of it, then
    // the boss key (full: from the table surface).
    void PressF1(bool full);

signals:
    // F1, after the window has hidden the small windows: the game switches to
    // unattended play and hands the lobby its window back.
    void BossKeyPressed(bool full);
    // F1..F6 for the props plug-in, as key codes 112..117.
    void PluginKeyPressed(int keyCode);
    void EscapePressed();
    // The pointer moved over the table surface: hover pictures were reset.
    void PointerOverTable();
    void Minimised();
    void Restored();
    // The window's size or maximised state changed (worth remembering).
    void PlaceChanged();
    // The table was laid out again from one scale to another (after the
    // table view took the new scale).
    void Relaid(double from, double to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class KeySource { Surface, ChatInput, Window, ChatWindow };

    // The element tree, built once by the constructor (table_assembly.cpp).
    void BuildSurface();
    void BuildElements();
    void BuildFrame();
    // The frame's buttons, caption and drag strip for the window's width.
    void PlaceFrameElements();
    // The table surfaces at the scale, centred in the window (table_relay.cpp).
    void PlaceSurfaces();
    double ScaleWithinPictureSet(double scale) const;
    // The window's edges under a point, for resizing a window without a
    // system frame.
    Qt::Edges ResizeEdgesAt(QPoint at) const;
    // A press on the title strip that completes a double click.
    bool IsSecondTitleClick(QEvent* event);
    void DressElements();
    void ConnectBehaviour();
    QWidget* MakeElement(const struct ElementPlace& place);
    void Register(QWidget* widget, const QString& name, int index);
    template <typename T> T* Find(const QString& name, int index = -1) const;
    void CollectElements();

    bool HandleKey(QKeyEvent* event, KeySource source);
    void OnSurfaceButtonDown();
    void OnSecondSurfaceButtonDown();
    void OnSurfaceMoved();
    void HideForMinimise();
    void ConnectFrameButton(std::array<ImageElement*, 4>& button);
    void RestoreFramePictures();
    // The chat windows go as the window starts moving.
    void MakeWayForDrag();

    const PictureCatalogue& catalogue_;
    const PictureTables& tables_;
    double scale_;
    const bool largePictureSet_;
    TableDialogs& dialogs_;
    TableElements elements_;
    QHash<QString, QWidget*> byKey_;

    std::unique_ptr<PictureButtons> roundButtons_;
    std::unique_ptr<PictureButtons> playButtons_;
    std::unique_ptr<PictureButtons> bidButtons_;
    std::unique_ptr<PictureButtons> phraseButtons_;
    std::unique_ptr<PictureButtons> warehouseButton_;

    ChatKeyMarks tableKeys_;
    ChatKeyMarks chatWindowKeys_;
    bool blueColours_ = false;
    bool showStart_ = true;
    bool frameRestoreMark_ = true;
    bool wasMinimised_ = false;
    std::function<bool()> handRunning_ = [] { return false; };
    std::function<bool()> sessionActive_ = [] { return false; };
    WindowDrag drag_;
    std::function<void(double)> scaleChanged_;
    // The colour of the bars beside a table in a window of other proportions.
    QColor letterbox_;
    QElapsedTimer titleClick_;
    QTimer drawingsSettle_;
    QPoint titleClickAt_;
};

} // namespace kesto::view
