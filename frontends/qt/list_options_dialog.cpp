/*
 * Builds the List Channels dialog with each control seeded from a ListDialogData, and reads the
 * controls back into a new one through result(). Three checkboxes take their label and tooltip
 * from the option table by key, so they read the same as those options elsewhere; the file
 * checkbox has its own text.
 */
#include "list_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "options_dialog.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// The box has no parent here; adding it to the dialog's layout later makes the dialog its owner.
QCheckBox* check(const QString& text, bool on) {
    auto* box = new QCheckBox(text);
    box->setChecked(on);
    return box;
}

// An option of the channels list, in the option table's words.
QCheckBox* option_check(const char* field, bool on) {
    QCheckBox* box = check(option_label(field), on);
    box->setToolTip(option_tooltip(field));
    return box;
}

} // namespace

ListOptionsDialog::ListOptionsDialog(const ListDialogData& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("List Channels"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    min_users = new QSpinBox;
    // QSpinBox clamps values to its range, so a stored -1 shows, and is read back, as 0.
    min_users->setRange(0, 999999);
    min_users->setValue(data.min_users);
    max_users = new QSpinBox;
    max_users->setRange(0, 999999);
    max_users->setValue(data.max_users);
    include = new QLineEdit(to_qstring(data.include));
    include->setPlaceholderText(tr("any of these words"));
    exclude = new QLineEdit(to_qstring(data.exclude));
    exclude->setPlaceholderText(tr("none of these words"));
    min_users->setToolTip(option_tooltip("listmin"));
    max_users->setToolTip(option_tooltip("listmax"));
    // The option table's label with a colon appended, matching the form's other row labels.
    form->addRow(option_label("listmin") + ':', min_users);
    form->addRow(option_label("listmax") + ':', max_users);
    form->addRow(tr("&With words:"), include);
    form->addRow(tr("With&out words:"), exclude);
    layout->addLayout(form);
    topics = option_check("matchtext", data.match_topics);
    symbols = option_check("hnanc", data.hide_non_alnum);
    unsorted = option_check("dscl", data.unsorted);
    file = check(tr("Also write the list to &channels.txt"), data.list_file);
    // This order is the order the boxes appear and take focus in.
    for (QCheckBox* box : {topics, symbols, unsorted, file}) layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Only the text changes; the OK role still emits accepted, which closes the dialog with
    // accept().
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&List"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ListDialogData ListOptionsDialog::result() const {
    ListDialogData d;
    d.min_users = min_users->value();
    d.max_users = max_users->value();
    // simplified() trims both ends and collapses inner whitespace to single spaces, so "  foo
    // bar " is stored as "foo bar".
    d.include = to_bytes(include->text().simplified());
    d.exclude = to_bytes(exclude->text().simplified());
    d.match_topics = topics->isChecked();
    d.hide_non_alnum = symbols->isChecked();
    d.unsorted = unsorted->isChecked();
    d.list_file = file->isChecked();
    return d;
}

} // namespace orlo::qt
