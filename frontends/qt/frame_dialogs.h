#pragma once
// The frame's small dialogs: the about box and the connection-trouble help.
#include <QDialog>
#include <string_view>

class QCheckBox;
class QWidget;

namespace orlo::qt {

void show_about(QWidget* parent);

// Says what went wrong connecting, names the help topic, and offers not to
// be shown again.
class ConnectionHelpBox : public QDialog {
    Q_OBJECT
public:
    ConnectionHelpBox(int topic, std::string_view problem, std::string_view help_topic, QWidget* parent = nullptr);
    bool dont_show_again() const;

private:
    QCheckBox* never_again;
};

} // namespace orlo::qt
