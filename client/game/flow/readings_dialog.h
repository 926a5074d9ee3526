#pragma once
// The reading chooser `frmSelect`: a selection with wild cards that can be
// read several ways lists its readings, four to a page; a click plays the one
// chosen. The main window takes no input while it is open.

#include "client/session/client_context.h"
#include "core/rules/hand_type.h"

namespace kesto::game {

// The chooser's labels and buttons to the handlers below (once, at start).
void ConnectReadingsDialog(session::ClientContext& ctx);

// Fills the labels with the readings' ranks (10JQKA), shows the first page,
// disables the main window and shows the chooser.
void OpenReadingsDialog(session::ClientContext& ctx, const rules::Readings& readings);
bool ReadingsDialogOpen(const session::ClientContext& ctx);
// The turn ran out, the table is left: the chooser goes without a play and
// the main window takes input again.
void CloseReadingsDialog(session::ClientContext& ctx);

// A click on reading label k: plays it when it beats the table, else shows
// the invalid-play notice; the chooser closes either way.
void OnReadingChosen(session::ClientContext& ctx, int k);
// The page button: page 1 (readings 0..3) and page 2 (4..8) in turn.
void OnReadingsPage(session::ClientContext& ctx);
// Cancel: nothing is played; the selection stays raised.
void OnReadingsCancel(session::ClientContext& ctx);

// Pointer movement over the chooser, for the buttons' hover pictures.
enum class ReadingsPointer { NextButton, CancelButton, Background };
void OnReadingsPointer(session::ClientContext& ctx, ReadingsPointer where);

} // namespace kesto::game
