#pragma once
// A channel's nick list (one row per member with its prefix) or a list
// window's items, with the extended selection kept in the rows' selection
// bit. The model holds what each row shows and follows the record's rows by
// inserting, removing and changing rows, never by starting afresh; changes
// that come in a burst are taken once per frame.
#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <vector>

#include "display/window_record.h"
#include "frame_pacer.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class FontCache;

class NickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    NickListModel(Client& c, WindowHandle hwnd, QObject* parent = nullptr);

    // Brings the rows in line with the record's: rows gone are removed,
    // new ones inserted where they belong, changed ones updated.
    void reload();
    // The record's row shown at i; only valid right after reload().
    const DisplayLine* row(int i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        const DisplayLine* line = nullptr; // identity only: read after reload()
        QString text;
        int colour = 0;
    };
    Row row_of(const DisplayLine& line) const;

    Client& c;
    WindowHandle hwnd;
    std::vector<Row> rows;
    bool nick_rows = false; // a channel's members (shown with their prefix)
};

class NickListView : public QListView {
    Q_OBJECT
public:
    NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent = nullptr);

    // Takes the record's rows now, and their selection.
    void reload();
    // The record's rows changed: taken with the next frame.
    void reload_later() { pacer.request(); }
    // The window's font and the list colours (a channel's splitter sets
    // the width).
    void follow_font();
    NickListModel& rows() { return model; }

signals:
    void activated_window();

protected:
    void focusInEvent(QFocusEvent* event) override;
    // The user acts on the rows as the record has them.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selection_to_rows();

    Client& c;
    WindowHandle hwnd;
    FontCache& fonts;
    NickListModel model;
    FramePacer pacer;
    bool reloading = false;
};

} // namespace orlo::qt
