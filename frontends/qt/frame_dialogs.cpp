/*
 * Shows the about box, with the built-in version and the Qt version found at run time, and builds
 * the connection-trouble dialog: it shows the problem and the help topic's name and number, and
 * offers a checkbox that the caller reads through dont_show_again() after the dialog closes.
 */
#include "frame_dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

#include "qt_text.h"

namespace orlo::qt {

void show_about(QWidget* parent) {
    QMessageBox::about(parent, QStringLiteral("About Orlo"),
                       QStringLiteral("<b>Orlo %1</b><p>An IRC client for Linux.</p>"
                                      "<p>Desktop program built with Qt %2.</p>")
                           .arg(QStringLiteral(ORLO_VERSION), QString::fromLatin1(qVersion())));
}

ConnectionHelpBox::ConnectionHelpBox(int topic, std::string_view problem, std::string_view help_topic,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Connection trouble"));
    auto* column = new QVBoxLayout(this);
    // The first arg() fills %1 and %2 with the two strings, and the second fills %3 with the topic
    // number.
    auto* text = new QLabel(QStringLiteral("The connection failed: %1\n\nSee the help topic \"%2\" (topic %3).")
                                .arg(to_qstring(problem), to_qstring(help_topic))
                                .arg(topic),
                            this);
    text->setWordWrap(true);
    column->addWidget(text);
    never_again = new QCheckBox(QStringLiteral("Don't show this again"), this);
    column->addWidget(never_again);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}

bool ConnectionHelpBox::dont_show_again() const { return never_again->isChecked(); }

} // namespace orlo::qt
