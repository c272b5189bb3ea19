/*
 * Builds the channel dialog from a copy of the core's channel data, and builds a new copy from the
 * widgets when asked. The constructor fills in a topic field, one check box for each letter of
 * kFlagLetters, key and limit fields each switched on by a check box, and a ban list whose items
 * remember their index in the original list. result() starts from that original, so fields the
 * dialog does not show pass through unchanged. It then rebuilds the topic, flags, key, limit and
 * bans from the widgets.
 */
#include "channel_info_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qt_text.h"

namespace orlo::qt {

namespace {

// These names pair with kFlagLetters by position. The constructor indexes this array once for each
// letter, so both must have the same length and order.
constexpr const char* kFlagNames[] = {
    "Only operators set the topic (t)", "No messages from outside (n)", "Invite only (i)",
    "Moderated (m)",                    "Private (p)",                  "Secret (s)",
};

constexpr int kEntryRole = Qt::UserRole;

// "mask\t(setter, date)" shows as "mask   (setter, date)".
QString ban_text(const std::string& entry) {
    // Only the first tab is replaced.
    std::string text = entry;
    if (const auto tab = text.find('\t'); tab != std::string::npos) text.replace(tab, 1, "   ");
    return to_qstring(text);
}

} // namespace

ChannelDialog::ChannelDialog(const ChannelDialogData& data, QWidget* parent) : QDialog(parent), before(data) {
    setWindowTitle(to_qstring(data.channel));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    topic = new QLineEdit(to_qstring(data.topic));
    form->addRow(tr("&Topic:"), topic);
    layout->addLayout(form);

    auto* modes = new QGroupBox(tr("Modes"));
    auto* grid = new QGridLayout(modes);
    const std::string letters = kFlagLetters;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* box = new QCheckBox(tr(kFlagNames[i]));
        box->setChecked(data.flags.find(letters[i]) != std::string::npos);
        flags.append(box);
        // The boxes go two to a row, so the six flags fill rows 0 to 2, and key and limit take
        // rows 3 and 4. For example, 'm' at index 3 goes to row 1, column 1.
        grid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    has_key = new QCheckBox(tr("&Key:"));
    key = new QLineEdit(to_qstring(data.key));
    has_key->setChecked(!data.key.empty());
    // The key field is editable only while its box is checked; the toggled connection below keeps
    // the two in step.
    key->setEnabled(!data.key.empty());
    connect(has_key, &QCheckBox::toggled, key, &QWidget::setEnabled);
    has_limit = new QCheckBox(tr("&Limit to"));
    limit = new QSpinBox;
    limit->setRange(1, 99999);
    limit->setSuffix(tr(" users"));
    // With no limit set, the spin box still starts at 10, ready in case the user checks the box.
    // result() ignores the value while the box is unchecked.
    limit->setValue(data.limit > 0 ? data.limit : 10);
    has_limit->setChecked(data.limit > 0);
    limit->setEnabled(data.limit > 0);
    connect(has_limit, &QCheckBox::toggled, limit, &QWidget::setEnabled);
    grid->addWidget(has_key, 3, 0);
    grid->addWidget(key, 3, 1);
    grid->addWidget(has_limit, 4, 0);
    grid->addWidget(limit, 4, 1);
    layout->addWidget(modes);

    auto* ban_group = new QGroupBox(tr("Bans (%1)").arg(data.bans.size()));
    auto* ban_layout = new QHBoxLayout(ban_group);
    bans = new QListWidget;
    bans->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (std::size_t i = 0; i < data.bans.size(); ++i) {
        auto* item = new QListWidgetItem(ban_text(data.bans[i]), bans);
        // Each item keeps its index into data.bans, so result() can return the original entry
        // rather than the text shown.
        item->setData(kEntryRole, static_cast<int>(i));
    }
    remove = new QPushButton(tr("&Remove"));
    remove->setEnabled(false);
    connect(bans, &QListWidget::itemSelectionChanged, this,
            [this] { remove->setEnabled(!bans->selectedItems().isEmpty()); });
    connect(remove, &QPushButton::clicked, this, &ChannelDialog::remove_selected);
    ban_layout->addWidget(bans, 1);
    ban_layout->addWidget(remove, 0, Qt::AlignTop);
    layout->addWidget(ban_group, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 460);
}

QCheckBox* ChannelDialog::flag_box(char letter) const {
    const auto at = std::string_view(kFlagLetters).find(letter);
    // A letter without a box gives null. Boxes were appended in kFlagLetters order, so a letter's
    // position in the string is its position in flags.
    return at == std::string_view::npos ? nullptr : flags.at(static_cast<qsizetype>(at));
}

void ChannelDialog::remove_selected() {
    // Deleting an item takes it out of the list. Its entry stays in before, and result() does not
    // copy it.
    for (QListWidgetItem* item : bans->selectedItems()) delete item;
}

ChannelDialogData ChannelDialog::result() const {
    ChannelDialogData after = before;
    after.topic = to_bytes(topic->text());
    // Letters without a box (a server's own modes) stay as they were.
    const std::string_view shown = kFlagLetters;
    after.flags.clear();
    // Unshown letters come first, then the checked boxes in display order. Example: before "ntl"
    // with t and m checked gives "ltm".
    for (const char ch : before.flags)
        if (shown.find(ch) == std::string_view::npos) after.flags += ch;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (flags.at(static_cast<qsizetype>(i))->isChecked()) after.flags += shown[i];
    // simplified() trims and collapses spaces, and section() keeps the first word, so " a b "
    // becomes "a". An unchecked box gives an empty key.
    after.key = has_key->isChecked() ? to_bytes(key->text().simplified().section(QLatin1Char(' '), 0, 0)) : std::string();
    // A limit of 0 means none, matching the data.limit > 0 test in the constructor.
    after.limit = has_limit->isChecked() ? limit->value() : 0;
    after.bans.clear();
    for (int row = 0; row < bans->count(); ++row)
        after.bans.push_back(before.bans.at(static_cast<std::size_t>(bans->item(row)->data(kEntryRole).toInt())));
    return after;
}

} // namespace orlo::qt
