#pragma once
// A channel's nick list (one row per member with its prefix) or a list
// window's items, with the extended selection kept in the rows' selection
// bit. The model holds what each row shows. It follows the row changes the
// core tells (inserted, removed, changed at a row number), kept and applied
// once per frame; a wholesale change, or a burst too big to apply row by
// row, is taken by comparing with the record's rows, never by starting
// afresh, so the view keeps its place and selection.
#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <functional>
#include <vector>

#include "display/window_record.h"
#include "frame_pacer.h"
#include "ui/host.h"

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
    // A row change the core told: kept until take_changes().
    void follow(RowChange change, std::size_t index, const DisplayLine* row);
    // The record's rows changed wholesale: the next take_changes() reloads.
    void reload_later();
    // Applies the kept changes in order, or reloads when told to or when
    // there are too many for that to pay. `selected` gets each inserted row
    // the record has selected, right after its insertion. True when it
    // reloaded.
    bool take_changes(const std::function<void(int)>& selected);

    // Rows showing an operator.
    int operators() const { return ops; }
    // How many times the rows were taken by comparing with the record.
    std::size_t reloads() const { return reload_count; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // More kept changes than this are taken as one reload.
    static constexpr std::size_t kMostChanges = 300;

private:
    struct Row {
        const void* id = nullptr; // the record's row when taken, compared only
        QString text;
        int colour = 0;
        int status = 0;
    };
    struct Change {
        RowChange kind;
        int index;
        Row row;
        bool selected;
    };
    Row row_of(const DisplayLine& line) const;
    bool apply(const std::function<void(int)>& selected);
    void count_ops();

    Client& c;
    WindowHandle hwnd;
    std::vector<Row> rows;
    std::vector<Change> changes;
    bool stale = false;     // reload at the next take_changes()
    bool nick_rows = false; // a channel's members (shown with their prefix)
    int ops = 0;
    std::size_t reload_count = 0;
};

class NickListView : public QListView {
    Q_OBJECT
public:
    NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent = nullptr);

    // Takes the record's rows now, and their selection.
    void reload();
    // The record's rows changed wholesale, or one row as told: taken with
    // the next frame.
    void reload_later();
    void follow(RowChange change, std::size_t index, const DisplayLine* row);
    // Takes what changed since the last frame.
    void take_changes();
    // The window's font and the list colours (a channel's splitter sets
    // the width).
    void follow_font();
    NickListModel& rows() { return model; }

    // Changes are taken at most this often: a list changing at every frame
    // costs a layout of all its rows each time, and nobody reads a nick list
    // faster than this. A click or key takes them at once.
    static constexpr int kPeriodMs = 100;

signals:
    void activated_window();
    // The rows shown changed (after a frame's changes or a reload).
    void rows_taken();

protected:
    void focusInEvent(QFocusEvent* event) override;
    // The user acts on the rows as the record has them.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selection_to_rows();
    void selection_from_rows();

    Client& c;
    WindowHandle hwnd;
    FontCache& fonts;
    NickListModel model;
    FramePacer pacer;
    bool reloading = false;
};

} // namespace orlo::qt
