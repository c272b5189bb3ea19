#include "list_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qt_text.h"

namespace orlo::qt {

namespace {

QCheckBox* check(const QString& text, bool on) {
    auto* box = new QCheckBox(text);
    box->setChecked(on);
    return box;
}

} // namespace

ListOptionsDialog::ListOptionsDialog(const ListDialogData& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("List Channels"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    min_users = new QSpinBox;
    min_users->setRange(0, 999999);
    min_users->setValue(data.min_users);
    max_users = new QSpinBox;
    max_users->setRange(0, 999999);
    max_users->setValue(data.max_users);
    include = new QLineEdit(to_qstring(data.include));
    include->setPlaceholderText(tr("any of these words"));
    exclude = new QLineEdit(to_qstring(data.exclude));
    exclude->setPlaceholderText(tr("none of these words"));
    form->addRow(tr("Mi&nimum users:"), min_users);
    form->addRow(tr("Ma&ximum users:"), max_users);
    form->addRow(tr("&With words:"), include);
    form->addRow(tr("With&out words:"), exclude);
    layout->addLayout(form);
    topics = check(tr("Search the &topics for the words too"), data.match_topics);
    symbols = check(tr("&Hide channels whose name starts with a symbol"), data.hide_non_alnum);
    unsorted = check(tr("Keep the &server's order (do not sort)"), data.unsorted);
    file = check(tr("Also write the list to &channels.txt"), data.list_file);
    for (QCheckBox* box : {topics, symbols, unsorted, file}) layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&List"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ListDialogData ListOptionsDialog::result() const {
    ListDialogData d;
    d.min_users = min_users->value();
    d.max_users = max_users->value();
    d.include = to_bytes(include->text().simplified());
    d.exclude = to_bytes(exclude->text().simplified());
    d.match_topics = topics->isChecked();
    d.hide_non_alnum = symbols->isChecked();
    d.unsorted = unsorted->isChecked();
    d.list_file = file->isChecked();
    return d;
}

} // namespace orlo::qt
