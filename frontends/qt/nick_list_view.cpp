#include "nick_list_view.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "core/client.h"
#include "font_cache.h"
#include "irc/nick_list.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

constexpr std::size_t kGone = static_cast<std::size_t>(-1);

// Marks the longest run of entries (kGone excluded) whose values increase:
// the rows that keep their order; every other row is removed, and inserted
// again when it is still present.
std::vector<bool> longest_increasing(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;       // index of the smallest tail of each length
    std::vector<std::size_t> before(values.size(), kGone);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == kGone) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](std::size_t t, std::size_t v) { return values[t] < v; });
        if (at != tails.begin()) before[i] = *std::prev(at);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> keep(values.size(), false);
    for (std::size_t i = tails.empty() ? kGone : tails.back(); i != kGone; i = before[i]) keep[i] = true;
    return keep;
}

} // namespace

NickListModel::NickListModel(Client& c, WindowHandle hwnd, QObject* parent)
    : QAbstractListModel(parent), c(c), hwnd(hwnd) {}

NickListModel::Row NickListModel::row_of(const DisplayLine& line) const {
    return {&line, to_qstring(nick_rows ? nick_row_text(line) : line.text), static_cast<int>(line.reserved[0])};
}

void NickListModel::reload() {
    std::vector<Row> fresh;
    if (const WindowRecord* w = c.windows.findhwnd(hwnd)) {
        nick_rows = w->kind == WindowKind::Channel;
        fresh.reserve(w->items.size());
        for (const DisplayLine& line : w->items) fresh.push_back(row_of(line));
    }
    std::unordered_map<const DisplayLine*, std::size_t> place;
    place.reserve(fresh.size());
    for (std::size_t j = 0; j < fresh.size(); ++j) place.emplace(fresh[j].line, j);
    std::vector<std::size_t> target(rows.size(), kGone);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto it = place.find(rows[i].line); it != place.end()) target[i] = it->second;
    const std::vector<bool> keep = longest_increasing(target);

    std::vector<std::size_t> kept; // new places of the rows that stay, in order
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (keep[i]) kept.push_back(target[i]);
    // Remove from the bottom up, a stretch at a time.
    for (auto i = static_cast<std::ptrdiff_t>(rows.size()) - 1; i >= 0;) {
        if (keep[static_cast<std::size_t>(i)]) {
            --i;
            continue;
        }
        const std::ptrdiff_t last = i;
        while (i >= 0 && !keep[static_cast<std::size_t>(i)]) --i;
        beginRemoveRows({}, static_cast<int>(i + 1), static_cast<int>(last));
        rows.erase(rows.begin() + i + 1, rows.begin() + last + 1);
        endRemoveRows();
    }
    // Then insert the new rows between the kept ones, and update kept rows
    // whose text or colour changed.
    std::size_t k = 0;
    for (std::size_t j = 0; j < fresh.size();) {
        if (k < kept.size() && kept[k] == j) {
            Row& row = rows[j]; // every row above j is in place already
            const bool changed = row.text != fresh[j].text || row.colour != fresh[j].colour;
            row = std::move(fresh[j]);
            if (changed) emit dataChanged(index(static_cast<int>(j)), index(static_cast<int>(j)));
            ++k;
            ++j;
            continue;
        }
        std::size_t end = j;
        while (end < fresh.size() && (k >= kept.size() || kept[k] != end)) ++end;
        beginInsertRows({}, static_cast<int>(j), static_cast<int>(end - 1));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(j), std::make_move_iterator(fresh.begin() + j),
                    std::make_move_iterator(fresh.begin() + end));
        endInsertRows();
        j = end;
    }
}

const DisplayLine* NickListModel::row(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)].line : nullptr;
}

int NickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant NickListModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows.size()) return {};
    switch (role) {
    case Qt::DisplayRole: return rows[static_cast<std::size_t>(index.row())].text;
    case Qt::ForegroundRole: return palette_colour(c.palette, rows[static_cast<std::size_t>(index.row())].colour);
    default: return {};
    }
}

NickListView::NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent)
    : QListView(parent), c(c), hwnd(hwnd), fonts(fonts), model(c, hwnd), pacer([this] { reload(); }, this) {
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
}

void NickListView::reload() {
    pacer.ran();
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

void NickListView::mousePressEvent(QMouseEvent* event) {
    if (pacer.pending()) reload();
    QListView::mousePressEvent(event);
}

void NickListView::keyPressEvent(QKeyEvent* event) {
    if (pacer.pending()) reload();
    QListView::keyPressEvent(event);
}

void NickListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    emit activated_window();
}

} // namespace orlo::qt
