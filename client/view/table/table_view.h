#pragma once

#include "client/view/layout/picture_tables.h"
#include "client/view/table/table_dialogs.h"
#include "client/view/table/table_window.h"

namespace kesto::view {

class PictureCatalogue;

// Everything the table shows, built in order by one owner: the picture
// tables for the scale, the small windows, then the main window that uses
// them. The catalogue is the owner's too and must outlive this.
struct TableView {
    TableView(const PictureCatalogue& catalogue, double scale)
        : scale(scale), tables(BuildPictureTables(scale)), dialogs(catalogue, tables, scale),
          window(catalogue, tables, scale, dialogs) {
        window.SetScaleChangedHandler([this](double relaid) { this->scale = relaid; });
    }
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // The table's scale now: the one it was built at until the window is
    // resized or maximised, which lays it out again.
    double scale;
    PictureTables tables;
    TableDialogs dialogs;
    TableWindow window;
};

} // namespace kesto::view
