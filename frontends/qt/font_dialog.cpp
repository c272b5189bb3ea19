/*
 * Lists each kind of window with its stored font, or the default when none is stored. Change, or
 * activating a row, opens Qt's monospaced font chooser on the current font; an accepted choice
 * goes through font_choice_of() and set_font(), which stores it with set_kind_font() and rebuilds
 * the list with the same row selected.
 */
#include "font_dialog.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/client.h"
#include "display/window_fonts.h"
#include "font_cache.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

struct KindFont {
    const char* label;
    const char* key;
};

// A row number in the list is an index into this array, because refresh() adds the kinds in this
// order.
constexpr std::array<KindFont, 12> kKinds{{
    {"Status window", "fstatus"},
    {"Channels", "fchannel"},
    {"Queries and chats", "fquery"},
    {"Message window", "fmessage"},
    {"DCC sends", "fdccs"},
    {"DCC gets", "fdccg"},
    {"Channels list", "flist"},
    {"Finger", "ffinger"},
    {"URL list", "fwwwlist"},
    {"Notify list", "fnotify"},
    {"Links", "flinks"},
    {"Custom windows", "fuser"},
}};

FontChoice current_font(Client& c, const char* key) {
    // With nothing stored, the system fixed font at 12 pixels.
    return stored_font(c, key).value_or(FontChoice{"FixedSys", -12});
}

} // namespace

FontDialog::FontDialog(Client& c, QWidget* parent) : QDialog(parent), c(c) {
    setWindowTitle(QStringLiteral("Fonts"));
    auto* column = new QVBoxLayout(this);
    list = new QListWidget(this);
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* change_button = buttons->addButton(QStringLiteral("&Change..."), QDialogButtonBox::ActionRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(change_button, &QPushButton::clicked, this, [this] { change(); });
    connect(list, &QListWidget::itemActivated, this, [this] { change(); });
    refresh();
    list->setCurrentRow(0);
}

void FontDialog::refresh() {
    // Keeps the selection across the rebuild.
    const int row = list->currentRow();
    list->clear();
    for (const KindFont& k : kKinds) {
        const FontChoice f = current_font(c, k.key);
        list->addItem(QStringLiteral("%1: %2, %3").arg(QString::fromUtf8(k.label), to_qstring(f.face)).arg(f.size));
    }
    list->setCurrentRow(row);
}

void FontDialog::change() {
    const int row = list->currentRow();
    // No row selected leaves every font as it is.
    if (row < 0) return;
    const FontChoice f = current_font(c, kKinds[static_cast<std::size_t>(row)].key);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, make_window_font(f.face, f.size), this,
                                              QString::fromUtf8(kKinds[static_cast<std::size_t>(row)].label),
                                              QFontDialog::MonospacedFonts);
    // Cancelling the chooser changes nothing.
    if (!ok) return;
    const FontChoice choice = font_choice_of(chosen);
    set_font(choice.face, choice.size);
}

void FontDialog::set_font(const std::string& face, int size) {
    const int row = list->currentRow();
    // Stores nothing when no row is selected.
    if (row < 0) return;
    set_kind_font(c, kKinds[static_cast<std::size_t>(row)].key, FontChoice{face, size});
    refresh();
}

} // namespace orlo::qt
