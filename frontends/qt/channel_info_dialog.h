#pragma once
// The channel dialog: topic, modes, key, limit and the ban list of one
// channel. It edits a copy of what the core gave; result() is the copy.
#include <QDialog>

#include "ui/dialog_data.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace orlo::qt {

class ChannelDialog : public QDialog {
    Q_OBJECT
public:
    ChannelDialog(const ChannelDialogData& data, QWidget* parent = nullptr);

    const ChannelDialogData& original() const { return before; }
    ChannelDialogData result() const;

    // The mode letters with a check box, in the order shown.
    static constexpr const char* kFlagLetters = "tnimps";
    QCheckBox* flag_box(char letter) const;
    QLineEdit* topic_edit() const { return topic; }
    QCheckBox* key_box() const { return has_key; }
    QLineEdit* key_edit() const { return key; }
    QCheckBox* limit_box() const { return has_limit; }
    QSpinBox* limit_spin() const { return limit; }
    QListWidget* ban_list() const { return bans; }
    QPushButton* remove_button() const { return remove; }

private:
    void remove_selected();

    ChannelDialogData before;
    QLineEdit* topic;
    QList<QCheckBox*> flags;
    QCheckBox* has_key;
    QLineEdit* key;
    QCheckBox* has_limit;
    QSpinBox* limit;
    QListWidget* bans;
    QPushButton* remove;
};

} // namespace orlo::qt
