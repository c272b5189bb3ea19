/*
 * Declares the dialog: the constructor fills its controls from a ListDialogData and result() reads
 * them back, while the four accessors expose the spin boxes and word edits to outside code.
 */
#pragma once
// The channels-list options; OK starts the listing with them.
#include <QDialog>

#include "ui/dialog_data.h"

// Forward declarations suffice, as the class holds these controls only by pointer.
class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace orlo::qt {

class ListOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ListOptionsDialog(const ListDialogData& data, QWidget* parent = nullptr);
    ListDialogData result() const;

    QSpinBox* min_spin() const { return min_users; }
    QSpinBox* max_spin() const { return max_users; }
    QLineEdit* include_edit() const { return include; }
    QLineEdit* exclude_edit() const { return exclude; }

private:
    QSpinBox* min_users;
    QSpinBox* max_users;
    QLineEdit* include;
    QLineEdit* exclude;
    QCheckBox* topics;
    QCheckBox* symbols;
    QCheckBox* unsorted;
    QCheckBox* file;
};

} // namespace orlo::qt
