#pragma once
// Tools > Font: the font of each kind of window. A change is stored at once
// and every open window of that kind takes it.
#include <QDialog>

class QListWidget;

namespace orlo {
struct Client;
}

namespace orlo::qt {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(Client& c, QWidget* parent = nullptr);
    QListWidget* kinds() const { return list; }
    // Gives the selected kind `face` and `size` (what the font chooser does
    // after OK).
    void set_font(const std::string& face, int size);

private:
    void change();
    void refresh();

    Client& c;
    QListWidget* list = nullptr;
};

} // namespace orlo::qt
