#pragma once
// A channel's nick list (one row per member with its prefix) or a list
// window's items, drawn from the record's rows (no copy of the nicks), extended selection kept in the rows'
// selection bit.
#include <QAbstractListModel>
#include <QListView>
#include <vector>

#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class FontCache;

class NickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    NickListModel(Client& c, WindowHandle hwnd, QObject* parent = nullptr);

    // The record's rows changed: take them again.
    void reload();
    const DisplayLine* row(int i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Client& c;
    WindowHandle hwnd;
    std::vector<const DisplayLine*> rows;
    bool nick_rows = false; // a channel's members (shown with their prefix)
};

class NickListView : public QListView {
    Q_OBJECT
public:
    NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent = nullptr);

    void reload();
    // Width and font follow the window's font (its lbwidth).
    void follow_font();
    NickListModel& rows() { return model; }

signals:
    void activated_window();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void selection_to_rows();

    Client& c;
    WindowHandle hwnd;
    FontCache& fonts;
    NickListModel model;
    bool reloading = false;
};

} // namespace orlo::qt
