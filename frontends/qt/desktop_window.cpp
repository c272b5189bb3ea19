/*
 * Holds one view in a margin-free top-level window, registers itself through set_holder so the
 * view's show state follows it, and forwards close, state, move and resize events to the view or
 * to the core.
 */
#include "desktop_window.h"

#include <QBoxLayout>
#include <QCloseEvent>

#include "child_window.h"

namespace orlo::qt {

DesktopWindow::DesktopWindow(Client& c, ChildWindow* view) : QWidget(nullptr, Qt::Window), c(c), child(view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->show();
    view->set_holder(this);
    setFocusProxy(view);
}

// Clearing the holder stops the view from reporting this window's geometry. child becomes null, so
// the event handlers below do nothing afterwards.
ChildWindow* DesktopWindow::release() {
    ChildWindow* view = child;
    layout()->removeWidget(view);
    view->setParent(nullptr);
    view->set_holder(nullptr);
    child = nullptr;
    return view;
}

void DesktopWindow::set_on_top(bool on) {
    if (on == windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const bool shown = isVisible();
    // Changing window flags hides a shown window, so it is shown again only if it was visible
    // before.
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides the window
    if (shown) show();
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
    // The close is always ignored here; request_close leaves the decision to the core.
    event->ignore();
    if (child != nullptr) request_close(c, child->handle());
}

void DesktopWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && child != nullptr) child->report_size();
}

void DesktopWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (child != nullptr) child->holder_moved();
}

void DesktopWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (child != nullptr) child->holder_moved();
}

} // namespace orlo::qt
