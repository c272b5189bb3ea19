/*
 * Builds DCC > Options from the shared options dialog: three pages of option lines described by a
 * static table, plus a Folders tab holding the send and get directories. apply() first lets the
 * base class store the option lines, then checks both directories and saves them. If saving fails,
 * a line is printed in the status window.
 */
#include "dcc_options_dialog.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "config/file_paths.h"
#include "config/settings_io.h"
#include "core/client.h"
#include "display/print.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// The dialog's own floor for the time-outs: a shorter one would end an offer
// or a transfer before a person could act on it.
constexpr int kMinTimeout = 5;
constexpr int kMaxTimeout = 99999;

} // namespace

// The table is built on the first call, and the returned reference stays valid for the rest of the
// program.
const std::vector<OptionPage>& dcc_option_pages() {
    static const std::vector<OptionPage> pages = {
        {"Offers", {{"sad", 0, 2, true}, {"gfsrm"}, {"das", 0, 2, true}, {"accrm"}}},
        {"Transfers", {{"psize", 512, 4096}, {"bsc"}, {"bgc"}, {"bcc"}}},
        {"Time-outs",
         {{"tod", kMinTimeout, kMaxTimeout}, {"tod2", kMinTimeout, kMaxTimeout}, {"tod3", kMinTimeout, kMaxTimeout}}},
    };
    return pages;
}

DccOptionsDialog::DccOptionsDialog(Client& c, QWidget* parent)
    : OptionsDialog(c, QStringLiteral("DCC Options"), dcc_option_pages(), &Settings::dopttab, parent) {
    auto* widget = new QWidget;
    auto* form = new QFormLayout(widget);
    // Both rows start from the client's current directories.
    send = directory_row(form, QStringLiteral("Send files from"), c.settings.senddir);
    get = directory_row(form, QStringLiteral("Get files into"), c.settings.getdir);
    send->setObjectName(QStringLiteral("senddir"));
    get->setObjectName(QStringLiteral("getdir"));
    pages->addTab(widget, QStringLiteral("Folders"));
    open_saved_page();
}

QLineEdit* DccOptionsDialog::directory_row(QFormLayout* form, const QString& label, const std::string& value) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(to_qstring(value));
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    row->addWidget(edit, 1);
    row->addWidget(browse);
    form->addRow(label, row);
    // The edit and label are captured by value. A cancelled folder dialog returns an empty string,
    // which leaves the text unchanged.
    connect(browse, &QPushButton::clicked, this, [this, edit, label] {
        const QString dir = QFileDialog::getExistingDirectory(this, label, edit->text());
        if (!dir.isEmpty()) edit->setText(dir);
    });
    return edit;
}

void DccOptionsDialog::apply() {
    // The base class stores the option lines before the directories are handled.
    OptionsDialog::apply();
    // As loading would take them: a folder that does not exist is the Orlo
    // directory.
    c.settings.senddir = checkdir(c.paths, to_bytes(send->text().trimmed()));
    c.settings.getdir = checkdir(c.paths, to_bytes(get->text().trimmed()));
    // Only a failure to save the directories is reported here, as an info line in the status
    // window.
    if (const WriteResult saved = savedirs(c.settings, c.profile, c.paths); !saved.ok())
        Print(c, c.status_window(), "* Settings not saved: " + saved.error, c.colours.INFO);
}

} // namespace orlo::qt
