/*
 * Shows the lines of user_info_lines in a word-wrapped, selectable label with a Close button;
 * show_info keeps the nick for nick(), and text() returns what is shown.
 */
#include "user_info_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "qt_text.h"

namespace orlo::qt {

UserInfoDialog::UserInfoDialog(QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    body = new QLabel;
    // Plain text, so a "<" or "&" in a reply shows as it is.
    body->setTextFormat(Qt::PlainText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->setWordWrap(true);
    layout->addWidget(body, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close emits rejected, so it closes the dialog as reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 240);
}

void UserInfoDialog::show_info(const UserInfo& info) {
    shown_nick = info.nick;
    setWindowTitle(tr("User info: %1").arg(to_qstring(info.nick)));
    QStringList lines;
    for (const std::string& line : user_info_lines(info)) lines << to_qstring(line);
    body->setText(lines.join(QLatin1Char('\n')));
}

QString UserInfoDialog::text() const { return body->text(); }

} // namespace orlo::qt
