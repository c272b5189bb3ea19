#include "nick_list_view.h"

#include <QItemSelectionModel>

#include "core/client.h"
#include "font_cache.h"
#include "irc/nick_list.h"
#include "qt_text.h"

namespace orlo::qt {

NickListModel::NickListModel(Client& c, WindowHandle hwnd, QObject* parent)
    : QAbstractListModel(parent), c(c), hwnd(hwnd) {}

void NickListModel::reload() {
    beginResetModel();
    rows.clear();
    if (const WindowRecord* w = c.windows.findhwnd(hwnd)) {
        nick_rows = w->kind == WindowKind::Channel;
        rows.reserve(w->items.size());
        for (const DisplayLine& line : w->items) rows.push_back(&line);
    }
    endResetModel();
}

const DisplayLine* NickListModel::row(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : nullptr;
}

int NickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant NickListModel::data(const QModelIndex& index, int role) const {
    const DisplayLine* line = row(index.row());
    if (line == nullptr) return {};
    switch (role) {
    case Qt::DisplayRole: return to_qstring(nick_rows ? nick_row_text(*line) : line->text);
    case Qt::ForegroundRole: return palette_colour(c.palette, static_cast<int>(line->reserved[0]));
    default: return {};
    }
}

NickListView::NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent)
    : QListView(parent), c(c), hwnd(hwnd), fonts(fonts), model(c, hwnd) {
    setModel(&model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // thousands of rows lay out at once
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selection_to_rows(); });
    follow_font();
}

void NickListView::follow_font() {
    const WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return;
    setFont(fonts.font(w->fontname, w->fontsize, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, palette_colour(c.palette, c.colours.LBOX));
    pal.setColor(QPalette::Text, palette_colour(c.palette, c.colours.LBOXTEXT));
    setPalette(pal);
    if (w->kind == WindowKind::Channel) setFixedWidth(w->lbwidth + 2);
}

void NickListView::reload() {
    reloading = true;
    model.reload();
    QItemSelection selected;
    for (int i = 0; i < model.rowCount(); ++i)
        if (model.row(i)->flag & 1u) selected.select(model.index(i), model.index(i));
    selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
    reloading = false;
}

void NickListView::selection_to_rows() {
    if (reloading) return;
    WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return;
    int i = 0;
    for (DisplayLine& line : w->items) {
        const bool on = selectionModel()->isRowSelected(i++, {});
        line.flag = on ? (line.flag | 1u) : (line.flag & ~1u);
    }
}

void NickListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    emit activated_window();
}

} // namespace orlo::qt
