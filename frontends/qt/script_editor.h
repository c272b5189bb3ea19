#pragma once
// Tools > Aliases: the alias files, one shown at a time as editable text,
// with loading and unloading, and the variables as "%name value" lines.
// OK writes what changed; Cancel reverts edited alias files from disk.
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace orlo {
struct Client;
struct AliasFile;
}

namespace orlo::qt {

class ScriptEditor : public QDialog {
    Q_OBJECT
public:
    explicit ScriptEditor(Client& c, QWidget* parent = nullptr);

    QComboBox* files() const { return file_list; }
    QPlainTextEdit* alias_edit() const { return aliases; }
    QPlainTextEdit* variables_edit() const { return variables; }
    // Loads another alias file and shows it (what Load does after its dialog).
    void load_file(const std::string& path);

    void accept() override;
    void reject() override;

private:
    AliasFile* shown_file() const;
    void keep_edits();
    void show_file(int index);
    void fill_files();
    void unload_shown();

    Client& c;
    QTabWidget* tabs = nullptr;
    QComboBox* file_list = nullptr;
    QPlainTextEdit* aliases = nullptr;
    QPlainTextEdit* variables = nullptr;
    int shown = -1;
};

} // namespace orlo::qt
