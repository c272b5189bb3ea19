#pragma once
// A user's whois entry in a window of its own; a second look-up of the same
// nick updates the open window.
#include <QDialog>

#include "ui/dialog_data.h"

class QLabel;

namespace orlo::qt {

class UserInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserInfoDialog(QWidget* parent = nullptr);
    void show_info(const UserInfo& info);
    const std::string& nick() const { return shown_nick; }
    QString text() const;

private:
    QLabel* body;
    std::string shown_nick;
};

} // namespace orlo::qt
