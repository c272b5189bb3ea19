/*
 * A dialog that edits the client's alias files and, when the remote variables file exists, its
 * variables. The shared state is `shown`, the index of the alias file in the editor; -1 means
 * none, and then keep_edits writes nothing. Switching, loading or unloading a file first moves the
 * editor's text back into the shown file, then fill_files rebuilds the list and selects the file
 * marked as being edited. OK saves everything and stays open with a warning if any write fails.
 */
#include "script_editor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <iterator>

#include "core/client.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/script_editing.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

QPlainTextEdit* script_text(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// A warning that does not hold up the program while it shows.
void warn(QWidget* parent, const QString& text) {
    // open() rather than exec(), so no nested loop runs; WA_DeleteOnClose frees the box once it is
    // dismissed.
    auto* box = new QMessageBox(QMessageBox::Warning, parent->windowTitle(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

ScriptEditor::ScriptEditor(Client& c, QWidget* parent) : QDialog(parent), c(c) {
    setWindowTitle(QStringLiteral("Orlo Script Editor"));
    resize(640, 480);
    auto* column = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    column->addWidget(tabs);

    auto* alias_page = new QWidget;
    auto* alias_column = new QVBoxLayout(alias_page);
    auto* row = new QHBoxLayout;
    file_list = new QComboBox(alias_page);
    QPushButton* load = new QPushButton(QStringLiteral("&Load..."), alias_page);
    QPushButton* unload = new QPushButton(QStringLiteral("&Unload"), alias_page);
    load->setObjectName(QStringLiteral("load"));
    unload->setObjectName(QStringLiteral("unload"));
    row->addWidget(file_list, 1);
    row->addWidget(load);
    row->addWidget(unload);
    alias_column->addLayout(row);
    aliases = script_text(alias_page);
    alias_column->addWidget(aliases, 1);
    tabs->addTab(alias_page, QStringLiteral("&Aliases"));

    variables = script_text(this);
    variables->setPlainText(to_qstring(variables_text(c)));
    // With no remote variables record the tab is disabled, and accept then skips the variables
    // entirely.
    variables->setEnabled(getrid(c.remote, kRemoteVariables) != nullptr);
    tabs->addTab(variables, QStringLiteral("&Variables"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load Aliases"),
                                                          to_qstring(this->c.paths.szPATH),
                                                          QStringLiteral("Alias files (*.ini *.txt);;All files (*)"));
        // An empty path means the file dialog was cancelled.
        if (!path.isEmpty()) load_file(path.toStdString());
    });
    connect(unload, &QPushButton::clicked, this, [this] { unload_shown(); });
    // Only user changes reach show_file this way; fill_files blocks the signal and calls show_file
    // itself.
    connect(file_list, &QComboBox::currentIndexChanged, this, [this](int index) { show_file(index); });
    fill_files();
}

AliasFile* ScriptEditor::shown_file() const {
    // Steps to the shown-th element; an out-of-range index gives null instead of a bad iterator.
    if (shown < 0 || static_cast<std::size_t>(shown) >= c.aliases.files.size()) return nullptr;
    return &*std::next(c.aliases.files.begin(), shown);
}

// The text shown goes into its file (marked modified, not yet written), so
// moving to another file keeps it.
void ScriptEditor::keep_edits() {
    if (AliasFile* f = shown_file()) set_alias_text(*f, aliases->toPlainText().toStdString());
}

void ScriptEditor::fill_files() {
    // Keeps clear() and setCurrentIndex from calling show_file while the list is half rebuilt.
    const QSignalBlocker quiet(file_list);
    file_list->clear();
    int editing = 0;
    int index = 0;
    const AliasFile* current = getaediting(c);
    for (const AliasFile& f : c.aliases.files) {
        file_list->addItem(to_qstring(f.path));
        if (&f == current) editing = index;
        ++index;
    }
    // Reset before showing, so show_file's keep_edits does not copy the editor text into whatever
    // file now sits at the old index.
    shown = -1;
    // With no files the index is -1, which leaves the editor empty and disabled; if no file is
    // marked editing, the first one is shown.
    file_list->setCurrentIndex(c.aliases.files.empty() ? -1 : editing);
    show_file(file_list->currentIndex());
}

void ScriptEditor::show_file(int index) {
    keep_edits();
    shown = index;
    AliasFile* f = shown_file();
    // Exactly the shown file is marked editing, which is how the next fill_files selects it again.
    for (AliasFile& other : c.aliases.files) other.editing = &other == f;
    aliases->setPlainText(f != nullptr ? to_qstring(alias_text(*f)) : QString());
    aliases->setEnabled(f != nullptr);
}

void ScriptEditor::load_file(const std::string& path) {
    keep_edits();
    shown = -1;
    AliasFile* f = loadalias(c, path);
    if (f == nullptr) {
        warn(this, QStringLiteral("Unable to read %1").arg(to_qstring(path)));
        fill_files();
        return;
    }
    // Marks the newly loaded file so fill_files selects and shows it.
    for (AliasFile& other : c.aliases.files) other.editing = &other == f;
    (void)savealiases(c, false);
    fill_files();
}

void ScriptEditor::unload_shown() {
    AliasFile* f = shown_file();
    if (f == nullptr) return;
    shown = -1; // its edits go with it
    // The file unloadalias hands back becomes the one shown; when it returns null, fill_files
    // falls back to the first file.
    if (AliasFile* next = unloadalias(c, *f)) next->editing = true;
    (void)savealiases(c, false);
    fill_files();
}

void ScriptEditor::accept() {
    keep_edits();
    std::string problems;
    // keep_edits has already put the editor's text into its file, so this save includes it.
    if (WriteResult r = savealiases(c, true); !r.ok()) problems += r.error + "\n";
    // The variables file is written only when set_variables_text returns true and the file is
    // marked modified.
    if (variables->isEnabled() && set_variables_text(c, variables->toPlainText().toStdString()))
        if (RemoteFile* vars = getrid(c.remote, kRemoteVariables); vars != nullptr && vars->modified)
            if (WriteResult r = saveremote(c, *vars); !r.ok()) problems += r.error + "\n";
    if (!problems.empty()) {
        // Nothing is lost: the changes stay in memory, marked modified.
        warn(this, QStringLiteral("Unable to save:\n") + to_qstring(problems));
        // Returning without QDialog::accept leaves the dialog open so the user can retry or
        // cancel.
        return;
    }
    QDialog::accept();
}

void ScriptEditor::reject() {
    // Cancel skips keep_edits, so the editor's current text never reaches its file before
    // resetaliases runs.
    resetaliases(c);
    QDialog::reject();
}

} // namespace orlo::qt
