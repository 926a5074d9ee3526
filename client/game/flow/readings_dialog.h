#pragma once
// The reading chooser `frmSelect`: a selection with wild cards that can be
// read several ways lists its readings, four to a page; a click plays the one
// chosen. The main window takes no input while it is open.

#include "client/session/client_context.h"
#include "core/rules/hand_type.h"
#include "core/rules/play.h"

class QObject;

namespace kesto::game {

// Fills the labels with the readings of the raised cards `selection` (their
// ranks, 10JQKA), shows the first page, disables the main window and shows
// the chooser.
void OpenReadingsDialog(session::ClientContext& ctx, const rules::Readings& readings,
                        const rules::Selection& selection);
bool ReadingsDialogOpen(const session::ClientContext& ctx);
// The turn ran out, the table is left: the chooser goes without a play and
// the main window takes input again.
void CloseReadingsDialog(session::ClientContext& ctx);

// Reading label k (0..8) is up on the open chooser and may be chosen.
bool ReadingOffered(session::ClientContext& ctx, int k);
// Which reading label `object` is, or -1 for none.
int ReadingLabelIndex(session::ClientContext& ctx, const QObject* object);
// The page button: page 1 (readings 0..3) and page 2 (4..8) in turn.
void OnReadingsPage(session::ClientContext& ctx);
// Cancel: nothing is played; the selection stays raised.
void OnReadingsCancel(session::ClientContext& ctx);

// Pointer movement over the chooser, for the buttons' hover pictures.
enum class ReadingsPointer { NextButton, CancelButton, Background };
void OnReadingsPointer(session::ClientContext& ctx, ReadingsPointer where);

} // namespace kesto::game
