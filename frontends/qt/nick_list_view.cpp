/*
 * Keeps a list view's rows in step with a window record's items, either as a channel's nick rows
 * with prefix and status or as a list window's coloured rows. The core reports row changes through
 * follow, which keeps them until the pacer calls take_changes. take_changes applies them in order,
 * merging neighbouring inserts or removals into single model stretches. A reset, a burst over
 * kMostChanges, or a change that no longer fits the rows triggers a reload. The reload matches old
 * and new rows by id, keeps the longest run that stays in order and only removes or inserts the
 * rest. The selection lives in the record's kRowSelected bit and is copied both ways, except while
 * a reload is running.
 */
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

// Marks an old row that has no place among the new rows; it is also the end of a chain in before.
constexpr std::size_t kGone = static_cast<std::size_t>(-1);

// Marks the longest run of entries (kGone excluded) whose values increase:
// the rows that keep their order; every other row is removed, and inserted
// again when it is still present.
std::vector<bool> longest_increasing(const std::vector<std::size_t>& values) {
    // Patience method: tails[n] holds the index whose value ends the smallest known increasing run
    // of length n+1.
    std::vector<std::size_t> tails;       // index of the smallest tail of each length
    // before[i] links each entry to the one preceding it in its run, so the longest run can be
    // walked back from its end.
    std::vector<std::size_t> before(values.size(), kGone);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == kGone) continue;
        // lower_bound means an equal value replaces a tail rather than extending it, so the marked
        // run strictly increases.
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](std::size_t t, std::size_t v) { return values[t] < v; });
        if (at != tails.begin()) before[i] = *std::prev(at);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> keep(values.size(), false);
    // Worked example: values {2, 0, 1, kGone, 3} leave tails {1, 2, 4}; walking back from 4
    // through before gives 4, 2, 1, so keep = {false, true, true, false, true}.
    for (std::size_t i = tails.empty() ? kGone : tails.back(); i != kGone; i = before[i]) keep[i] = true;
    return keep;
}

} // namespace

// Whether rows are nick rows is decided once, from the window kind at construction.
NickListModel::NickListModel(Client& c, WindowHandle hwnd, QObject* parent)
    : QAbstractListModel(parent), c(c), hwnd(hwnd) {
    const WindowRecord* w = c.windows.findhwnd(hwnd);
    nick_rows = w != nullptr && w->kind == WindowKind::Channel;
}

// A nick row keeps its colour beside the status in the value; a list
// window's row has its colour in the value.
NickListModel::Row NickListModel::row_of(const DisplayLine& line) const {
    // For nick rows, reserved[0] carries the colour and value carries the status that count_ops
    // compares with kOperator.
    if (nick_rows)
        return {&line, to_qstring(nick_row_text(line)), static_cast<int>(line.reserved[0]),
                static_cast<int>(line.value)};
    // List-window rows take their colour from value and have status 0, so they never count as
    // operators.
    return {&line, to_qstring(line.text), static_cast<int>(line.value), 0};
}

void NickListModel::count_ops() {
    // Recounted from scratch; reload relies on this after its incremental edits.
    ops = 0;
    if (nick_rows)
        for (const Row& row : rows) ops += row.status == kOperator ? 1 : 0;
}

void NickListModel::reload_later() {
    stale = true;
    // Kept changes are dropped because the reload will read the record's current rows anyway.
    changes.clear();
}

void NickListModel::follow(RowChange change, std::size_t index, const DisplayLine* row) {
    if (stale) return; // the reload reads the record as it is then
    // The 301st kept change (kMostChanges is 300) turns the whole burst into one reload.
    if (change == RowChange::Reset || changes.size() >= kMostChanges) {
        reload_later();
        return;
    }
    Change kept{change, static_cast<int>(index), {}, false};
    if (row != nullptr) {
        // The row's text and colour are taken now, as the core reported them, rather than read
        // back when applied.
        kept.row = row_of(*row);
        kept.selected = (row->flag & kRowSelected) != 0;
    }
    changes.push_back(std::move(kept));
}

bool NickListModel::take_changes(const std::function<void(int)>& selected) {
    // apply clears the kept changes whether or not they all fit, so a reload after a failed apply
    // starts from the record.
    if (!stale && apply(selected)) return false;
    reload();
    return true;
}

// False, with the changes taken so far kept, when a change does not fit the
// rows (they were changed behind the model's back): a reload then mends them.
bool NickListModel::apply(const std::function<void(int)>& selected) {
    // Operator count delta of a row; always 0 outside nick rows.
    const auto status_ops = [&](const Row& row) { return nick_rows && row.status == kOperator ? 1 : 0; };
    std::size_t k = 0;
    for (; k < changes.size();) {
        Change& first = changes[k];
        const int at = first.index;
        const int count = static_cast<int>(rows.size());
        std::size_t end = k + 1;
        // Inserting at count is allowed and appends to the end.
        if (first.kind == RowChange::Inserted) {
            if (at < 0 || at > count) break;
            // Rows inserted one below the other go in as one stretch.
            while (end < changes.size() && changes[end].kind == RowChange::Inserted &&
                   changes[end].index == changes[end - 1].index + 1)
                ++end;
            beginInsertRows({}, at, at + static_cast<int>(end - k) - 1);
            rows.reserve(rows.size() + (end - k));
            auto place = rows.begin() + at;
            for (std::size_t i = k; i < end; ++i) {
                ops += status_ops(changes[i].row);
                // place moves past each inserted row so the stretch keeps the order the changes
                // gave.
                place = std::next(rows.insert(place, std::move(changes[i].row)));
            }
            endInsertRows();
            // Selection is applied only after endInsertRows, once the view's selection model knows
            // the new rows.
            for (std::size_t i = k; i < end; ++i)
                if (changes[i].selected) selected(changes[i].index);
        } else if (first.kind == RowChange::Removed) {
            if (at < 0 || at >= count) break;
            // Rows removed one after the other at one place go as one stretch.
            while (end < changes.size() && changes[end].kind == RowChange::Removed && changes[end].index == at &&
                   at + static_cast<int>(end - k) < count)
                ++end;
            const int last = at + static_cast<int>(end - k) - 1;
            beginRemoveRows({}, at, last);
            for (int i = at; i <= last; ++i) ops -= status_ops(rows[static_cast<std::size_t>(i)]);
            rows.erase(rows.begin() + at, rows.begin() + last + 1);
            endRemoveRows();
        } else if (first.kind == RowChange::Changed) {
            if (at < 0 || at >= count) break;
            Row& row = rows[static_cast<std::size_t>(at)];
            ops += status_ops(first.row) - status_ops(row);
            row = std::move(first.row);
            // Only the display text and colour are shown, so a one-row dataChanged covers a status
            // change too.
            emit dataChanged(index(at), index(at));
        } else {
            // Any other kind (a Reset never gets here, because follow turns it into a reload)
            // fails the apply.
            break;
        }
        k = end;
    }
    // k stops short of the end at the first change that did not fit, which makes take_changes
    // reload.
    const bool all = k == changes.size();
    changes.clear();
    return all;
}

void NickListModel::reload() {
    // Counted so callers can tell a reload from an incremental apply.
    ++reload_count;
    stale = false;
    changes.clear();
    std::vector<Row> fresh;
    if (const WindowRecord* w = c.windows.findhwnd(hwnd)) {
        fresh.reserve(w->items.size());
        for (const DisplayLine& line : w->items) fresh.push_back(row_of(line));
    }
    // Rows are matched by id, which is the address of the record's line when the row was taken;
    // the first row holding an id wins.
    std::unordered_map<const void*, std::size_t> place;
    place.reserve(fresh.size());
    for (std::size_t j = 0; j < fresh.size(); ++j) place.emplace(fresh[j].id, j);
    std::vector<std::size_t> target(rows.size(), kGone);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto it = place.find(rows[i].id); it != place.end()) target[i] = it->second;
    // Worked example: old rows A B C and new rows C A D give targets {1, kGone, 0}; only C is
    // kept, A and B are removed, and A and D are then inserted after C.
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
    // After the removals, rows holds only the kept rows in increasing target order, so a kept
    // row's new place j is also its current index.
    for (std::size_t j = 0; j < fresh.size();) {
        if (k < kept.size() && kept[k] == j) {
            Row& row = rows[j]; // every row above j is in place already
            // Status is not compared, because data() never shows it.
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
    count_ops();
}

int NickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant NickListModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows.size()) return {};
    switch (role) {
    case Qt::DisplayRole: return rows[static_cast<std::size_t>(index.row())].text;
    // The stored colour is looked up in the client's palette on every paint, so a palette change
    // shows without a reload.
    case Qt::ForegroundRole: return palette_colour(c.palette, rows[static_cast<std::size_t>(index.row())].colour);
    default: return {};
    }
}

NickListView::NickListView(Client& c, WindowHandle hwnd, FontCache& fonts, QWidget* parent)
    : QListView(parent), c(c), hwnd(hwnd), fonts(fonts), model(c, hwnd), pacer([this] { take_changes(); }, this, kPeriodMs) {
    setModel(&model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // thousands of rows lay out at once
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Any selection change the user makes is written into the record's rows' selection bits.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selection_to_rows(); });
    follow_font();
}

void NickListView::follow_font() {
    const WindowRecord* w = c.windows.findhwnd(hwnd);
    // A window that is gone keeps its current font and colours.
    if (w == nullptr) return;
    setFont(fonts.font(w->fontname, w->fontsize, false));
    QPalette pal = palette();
    // The list's background and text take the client's list colours rather than the style's.
    pal.setColor(QPalette::Base, palette_colour(c.palette, c.colours.LBOX));
    pal.setColor(QPalette::Text, palette_colour(c.palette, c.colours.LBOXTEXT));
    setPalette(pal);
}

void NickListView::reload_later() {
    model.reload_later();
    pacer.request();
}

void NickListView::follow(RowChange change, std::size_t index, const DisplayLine* row) {
    model.follow(change, index, row);
    pacer.request();
}

void NickListView::reload() {
    pacer.ran();
    // Inserts, removals and select calls emit selectionChanged; the flag stops selection_to_rows
    // from writing those passing selections into the record.
    reloading = true;
    model.reload();
    selection_from_rows();
    reloading = false;
    emit rows_taken();
}

void NickListView::take_changes() {
    pacer.ran();
    reloading = true;
    const bool reloaded = model.take_changes(
        [this](int i) { selectionModel()->select(model.index(i), QItemSelectionModel::Select); });
    // Only a reload rebuilds the whole selection; an applied batch keeps the current selection and
    // adds its inserted rows through the callback.
    if (reloaded) selection_from_rows();
    reloading = false;
    emit rows_taken();
}

// Assumes model row i is record item i, which holds right after a reload.
void NickListView::selection_from_rows() {
    const WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return;
    QItemSelection selected;
    int i = 0;
    for (const DisplayLine& line : w->items) {
        if (line.flag & kRowSelected) selected.select(model.index(i), model.index(i));
        ++i;
    }
    // ClearAndSelect replaces the whole selection in one call.
    selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
}

void NickListView::selection_to_rows() {
    if (reloading) return;
    WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return;
    int i = 0;
    for (DisplayLine& line : w->items) {
        // Every item is rewritten, so row i of the view must match item i of the record here too.
        const bool on = selectionModel()->isRowSelected(i++, {});
        line.flag = on ? (line.flag | kRowSelected) : (line.flag & ~kRowSelected);
    }
}

void NickListView::mousePressEvent(QMouseEvent* event) {
    // Pending changes are taken first, so the press lands on the row the record has there.
    if (pacer.pending()) take_changes();
    QListView::mousePressEvent(event);
}

void NickListView::keyPressEvent(QKeyEvent* event) {
    if (pacer.pending()) take_changes();
    QListView::keyPressEvent(event);
}

void NickListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    emit activated_window();
}

} // namespace orlo::qt
