#pragma once
// The line above a channel's nick list ("3 ops, 6 total"). Unlike a label,
// a new text only repaints the line: the window's layout is left alone, so
// a count that changes every frame costs no layout pass up to the frame.
#include <QString>
#include <QWidget>

namespace orlo::qt {

class MemberCount : public QWidget {
    Q_OBJECT
public:
    explicit MemberCount(QWidget* parent = nullptr);

    QString text() const { return shown; }
    void set_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown;
};

} // namespace orlo::qt
