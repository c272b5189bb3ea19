/*
 * Runs the main window: a QMdiArea for child windows held in the frame, top-level DesktopWindows
 * for the rest, a switch bar, menus and a toolbar. It carries the core's window events to Qt and
 * Qt's activations back to the core. frames and desktops map each window handle to its holder, and
 * holder() and view() find everything through them. c stays null until attach(), and most methods
 * assume it is set. Each dialog is kept in a QPointer, so a second request raises the open one.
 * Switch bar updates are deferred to the event loop and merged.
 */
#include "frame_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <optional>

#include "app_icon.h"
#include "child_window.h"
#include "desktop_window.h"
#include "colour_dialog.h"
#include "commands/dispatcher.h"
#include "config/options.h"
#include "core/client.h"
#include "core/frame.h"
#include "core/shutdown.h"
#include "dcc_options_dialog.h"
#include "display/window_events.h"
#include "display/window_geometry.h"
#include "display/window_maker.h"
#include "edit_field.h"
#include "font_dialog.h"
#include "frame_dialogs.h"
#include "options_dialog.h"
#include "qt_host.h"
#include "qt_text.h"
#include "script_editor.h"
#include "setup_dialog.h"
#include "switch_bar.h"
#include "text_view.h"
#include "window_colours.h"
#include "window_menu_items.h"
#include "window_options_dialog.h"

namespace orlo::qt {

namespace {

// The least frame size, and the least area size before fit_child moves anything.
constexpr int kMinFrameSize = 100;
// Kept as a dynamic property on the holder, so the marks can be added and dropped without losing
// the title.
constexpr const char* kTitleProperty = "orloTitle"; // the core's title, before activity marks

bool placement_set(const WindowPlacement& p) {
    // One unset field means the window has no stored placement.
    return p.left != kUnsetPos && p.top != kUnsetPos && p.width != kUnsetPos && p.height != kUnsetPos;
}

// A dialog that is open already comes to the front instead of a second one.
template <class Dialog>
bool raise_open(const QPointer<Dialog>& dialog) {
    // The QPointer turns null once the dialog is deleted on close, so a closed dialog is made
    // again.
    if (dialog == nullptr) return false;
    dialog->raise();
    dialog->activateWindow();
    return true;
}

// Window-modal, without a nested loop; gone once closed.
void open_modeless(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

FrameWindow::FrameWindow(QtHost& host, QWidget* parent) : QMainWindow(parent), host(host) {
    setWindowTitle(QStringLiteral("Orlo"));
    setWindowIcon(app_icon());
    setMinimumSize(kMinFrameSize, kMinFrameSize);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mdi = new QMdiArea(central);
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar starts below the area; place_switch_bar moves it when the options say top.
    bar = new SwitchBar(central);
    column->addWidget(mdi, 1);
    column->addWidget(bar);
    setCentralWidget(central);
    connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { child_activated(sub); });
    connect(bar, &SwitchBar::window_chosen, this, [this](WindowHandle hwnd) { bring_forward(hwnd); });
    host.attach(this);
}

// The children go while this is still a whole FrameWindow, and without
// telling it of the activation changes their going causes.
FrameWindow::~FrameWindow() {
    host.attach(nullptr);
    // Keeps signals sent while the children are destroyed from reaching this window's handlers.
    mdi->disconnect(this);
    bar->disconnect(this);
    for (ChildWindow* v : views()) v->disconnect(this);
    // DesktopWindows are made without a parent, so they are deleted here by hand.
    for (auto& [hwnd, window] : desktops) delete window;
    desktops.clear();
    delete takeCentralWidget();
}

void FrameWindow::attach(Client& client) {
    c = &client;
    // The core's options command now opens the dialog; the Tools and toolbar Options items reach
    // it through this hook.
    c->frame.hooks.commands[kCmdOptions] = [this](Client&) { open_options(); };
    build_menus();
    // A view is opened for each record with a window handle, shown as stored; only the core's
    // active window is activated.
    for (const WindowRecord& w : c->windows.szch) {
        if (w.hwnd == 0) continue;
        open_view(w);
        show_view(w, w.show, w.hwnd == c->windows.CActive);
    }
    refresh_frame_state();
}

// A menu item that is a command runs as if typed in the status window.
void FrameWindow::run_command(std::string_view line) {
    // The command's result is not used.
    if (c != nullptr) (void)docommand(*c, c->windows.statwin, line, {}, 0);
}

void FrameWindow::build_menus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Kept, so that refresh_frame_state can change its text; the toolbar shares the same action.
    connect_item = file->addAction(QStringLiteral("&Connect"), this, [this] { CommandHandler(*c, kCmdConnect); });
    file->addSeparator();
    file->addAction(QStringLiteral("S&etup..."), this, [this] { CommandHandler(*c, kCmdSetup); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, [this] { CommandHandler(*c, kCmdExit); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Options..."), this, [this] { CommandHandler(*c, kCmdOptions); });
    tools->addAction(QStringLiteral("&Aliases..."), this, [this] { open_script_editor(); });
    tools->addAction(QStringLiteral("&Font..."), this, [this] { open_fonts(); });
    tools->addAction(QStringLiteral("&Colours..."), this, [this] { open_colours(); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("&List Channels..."), this, [this] { run_command("/list"); });

    // Enabled while connected (the core's dcc_menu). This client sends no
    // files and opens no chats: those items stay off and say so.
    dcc = menuBar()->addMenu(QStringLiteral("&DCC"));
    dcc->setToolTipsVisible(true);
    const QString unavailable = QStringLiteral("This version of Orlo does not send files or open DCC chats");
    for (const QString& text : {QStringLiteral("&Send..."), QStringLiteral("&Chat...")}) {
        QAction* item = dcc->addAction(text);
        item->setEnabled(false);
        item->setToolTip(unavailable);
        item->setStatusTip(unavailable);
    }
    dcc->addSeparator();
    dcc->addAction(QStringLiteral("&Options..."), this, [this] { open_dcc_options(); });
    // refresh_frame_state turns this on when the core's dcc_menu is set.
    dcc->menuAction()->setEnabled(false);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    // Rebuilt each time it opens, so the window list and check marks are current.
    connect(window, &QMenu::aboutToShow, this, [this, window] { build_window_menu(window); });
    build_window_menu(window);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents"), this, [this] { run_command("/help"); });
    help->addAction(QStringLiteral("&About..."), this, [this] { show_about(this); });

    QToolBar* tools_bar = addToolBar(QStringLiteral("Toolbar"));
    tools_bar->setObjectName(QStringLiteral("toolbar"));
    tools_bar->setMovable(false);
    tools_bar->addAction(connect_item);
    tools_bar->addAction(QStringLiteral("Setup"), this, [this] { CommandHandler(*c, kCmdSetup); });
    tools_bar->addAction(QStringLiteral("Options"), this, [this] { CommandHandler(*c, kCmdOptions); });
    tools_bar->addSeparator();
    status = new QLabel(tools_bar);
    status->setContentsMargins(8, 0, 8, 0);
    tools_bar->addWidget(status);
}

void FrameWindow::build_window_menu(QMenu* menu) {
    menu->clear();
    menu->addAction(QStringLiteral("&Tile"), this, [this] { mdi->tileSubWindows(); });
    menu->addAction(QStringLiteral("&Cascade"), this, [this] { cascade(); });
    menu->addAction(QStringLiteral("&Arrange Icons"), this, [this] {
        // Minimised children line up along the bottom of the area.
        int x = 0;
        for (QMdiSubWindow* sub : mdi->subWindowList())
            if (sub->isMinimized()) {
                sub->move(x, mdi->viewport()->height() - sub->height());
                x += sub->width();
            }
    });
    menu->addSeparator();
    // Both are checked before the toggled handlers are connected, so the initial state does not
    // save the options.
    auto_cascade = menu->addAction(option_label("acascade"));
    auto_cascade->setCheckable(true);
    auto_arrange = menu->addAction(option_label("aarrange"));
    auto_arrange->setCheckable(true);
    if (c != nullptr) {
        auto_cascade->setChecked(c->settings.acascade != 0);
        auto_arrange->setChecked(c->settings.aarrange != 0);
    }
    connect(auto_cascade, &QAction::toggled, this, [this](bool on) {
        c->settings.acascade = on ? 1 : 0;
        (void)saveoptions(c->settings, c->profile, c->paths.szINI);
    });
    connect(auto_arrange, &QAction::toggled, this, [this](bool on) {
        c->settings.aarrange = on ? 1 : 0;
        (void)saveoptions(c->settings, c->profile, c->paths.szINI);
    });
    menu->addAction(QStringLiteral("&Options..."), this, [this] { open_window_options(); });
    if (c == nullptr) return;
    // The "This Window" submenu appears only when the active handle has a record.
    if (c->windows.findhwnd(c->windows.CActive) != nullptr) {
        QMenu* own = menu->addMenu(QStringLiteral("This &Window"));
        add_window_menu_items(own, *c, c->windows.CActive);
    }
    menu->addSeparator();
    int n = 1;
    for (const WindowRecord& w : c->windows.szch) {
        if (w.hwnd == 0) continue;
        const WindowHandle hwnd = w.hwnd;
        // Numbered from 1, with the number as the accelerator; the active window's item is
        // checked.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(tab_text(w)), this,
                                        [this, hwnd] { bring_forward(hwnd); });
        item->setCheckable(true);
        item->setChecked(hwnd == c->windows.CActive);
    }
}

// The saved "main" position: left, width, top, height, show state. None
// saved: three quarters of the desktop, centred.
void FrameWindow::restore_position() {
    // The switch bar is placed first, so the area's size is right before the frame is sized.
    place_switch_bar();
    const auto& m = c->settings.main_window;
    // Without a screen, a 1024 by 768 desktop is assumed.
    const QRect desk = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 0) {
        // All zero means nothing was saved. On a 1920 by 1080 desktop at 0,0 the frame is 1440 by
        // 810 at 240,135.
        const int w = desk.width() * 3 / 4;
        const int h = desk.height() * 3 / 4;
        setGeometry(desk.x() + (desk.width() - w) / 2, desk.y() + (desk.height() - h) / 2, w, h);
    } else {
        // Stored under another scale factor or screen, it may need to come in.
        const WindowPlacement fitted =
            fit_placement(WindowPlacement{m[0] - desk.x(), m[2] - desk.y(), std::max(m[1], kMinFrameSize),
                                          std::max(m[3], kMinFrameSize)},
                          desk.width(), desk.height());
        setGeometry(fitted.left + desk.x(), fitted.top + desk.y(), fitted.width, fitted.height);
        // A stored state of 2 means maximised and 1 minimised.
        if (m[4] == 2) setWindowState(Qt::WindowMaximized);
        if (m[4] == 1) setWindowState(Qt::WindowMinimized);
    }
}

void FrameWindow::save_frame_position() {
    // The restored rectangle, so a maximised or minimised frame saves its normal place.
    const QRect r = normalGeometry();
    auto& m = c->settings.main_window;
    m[0] = r.x();
    m[1] = r.width();
    m[2] = r.y();
    m[3] = r.height();
    m[4] = isMaximized() ? 2 : isMinimized() ? 1 : 0;
}

void FrameWindow::place_switch_bar() {
    auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    const bool on_top = c->settings.tabtop != 0;
    // The bar is moved only when its side changes or it is not in the layout; index 0 is above the
    // area and 1 below it.
    if (on_top != bar_on_top || column->indexOf(bar) < 0) {
        column->removeWidget(bar);
        column->insertWidget(on_top ? 0 : 1, bar);
        bar_on_top = on_top;
    }
    bar->setShape(on_top ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
    bar->setVisible(c->settings.showtabs != 0);
}

void FrameWindow::open_view(const WindowRecord& w) {
    // Does nothing without a client or when the window already has a view, so no window gets two.
    if (c == nullptr || view(w.hwnd) != nullptr) return;
    auto* view = new ChildWindow(*c, w, host.font_cache());
    QRect place;
    // Without a full stored placement the rectangle stays invalid and Qt picks the place.
    if (placement_set(w.placement))
        place = QRect(w.placement.left, w.placement.top, w.placement.width, w.placement.height);
    if (w.in_frame)
        add_frame(view, w, place);
    else
        add_desktop(view, w, place);
    apply_colours(*c, *view);
    connect(view, &ChildWindow::activated, this, [this](WindowHandle hwnd) {
        // A frame child is activated through the area, whose signal reaches child_activated; a
        // desktop window tells the core directly.
        if (ChildFrame* f = child_frame(hwnd); f != nullptr && mdi->activeSubWindow() != f)
            mdi->setActiveSubWindow(f);
        else if (desktop_window(hwnd) != nullptr)
            view_activated(hwnd);
    });
    // With automatic cascade on, every new frame child rearranges all of them.
    if (w.in_frame && c->settings.acascade) cascade();
    switch_bar_changed();
}

ChildFrame* FrameWindow::add_frame(ChildWindow* view, const WindowRecord& w, const QRect& place) {
    auto* frame = new ChildFrame(*c, view);
    mdi->addSubWindow(frame);
    frame->setWindowTitle(tab_text(w));
    frame->setWindowIcon(windowIcon());
    if (place.isValid()) frame->setGeometry(place);
    // Clamped into the area before it is recorded in frames.
    fit_child(frame);
    frames[w.hwnd] = frame;
    return frame;
}

void FrameWindow::fit_child(QMdiSubWindow* sub) {
    const QSize area = mdi->viewport()->size();
    // Does nothing while the frame is hidden, while the area is smaller than kMinFrameSize either
    // way, or for a maximised or minimised child.
    if (!isVisible() || area.width() < kMinFrameSize || area.height() < kMinFrameSize || sub->isMaximized() ||
        sub->isMinimized())
        return;
    const QRect g = sub->geometry();
    const WindowPlacement fitted =
        fit_placement(WindowPlacement{g.x(), g.y(), g.width(), g.height()}, area.width(), area.height());
    const QRect want(fitted.left, fitted.top, fitted.width, fitted.height);
    // Moves the child only when fitting changed its rectangle.
    if (want != g) sub->setGeometry(want);
}

void FrameWindow::cascade() {
    const QSize area = mdi->viewport()->size();
    const int step = geometry_for_core().cascade_step;
    int counter = -1; // the first window at the top left corner
    // The stacking order lists the bottom window first, so raising each in turn keeps the order.
    // Hidden and minimised children are skipped, and a maximised one is restored so the new
    // geometry takes.
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized()) continue;
        if (sub->isMaximized()) sub->showNormal();
        const WindowPlacement p = place_window({}, area.width(), area.height(), step, counter, {});
        sub->setGeometry(p.left, p.top, p.width, p.height);
        sub->raise();
    }
}

void FrameWindow::fit_children() {
    for (QMdiSubWindow* sub : mdi->subWindowList()) fit_child(sub);
}

void FrameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // After the first layout of the frame's area.
    QTimer::singleShot(0, this, [this] { fit_children(); });
}

DesktopWindow* FrameWindow::add_desktop(ChildWindow* view, const WindowRecord& w, const QRect& place) {
    // A top-level without a parent: the desktops map and this class own it.
    auto* window = new DesktopWindow(*c, view);
    window->setWindowTitle(tab_text(w));
    window->setWindowIcon(windowIcon());
    if (place.isValid()) window->setGeometry(place);
    window->set_on_top(w.ontop);
    desktops[w.hwnd] = window;
    return window;
}

void FrameWindow::close_view(WindowHandle hwnd) {
    if (const auto it = frames.find(hwnd); it != frames.end()) {
        ChildFrame* frame = it->second;
        // Taken out of the map first, so lookups stop finding it; deleteLater frees it after the
        // current event.
        frames.erase(it);
        frame->hide();
        mdi->removeSubWindow(frame);
        frame->deleteLater();
    } else if (const auto d = desktops.find(hwnd); d != desktops.end()) {
        DesktopWindow* window = d->second;
        desktops.erase(d);
        window->hide();
        window->deleteLater();
    }
    // Updates the switch bar for whichever kind of holder was closed.
    switch_bar_changed();
}

ChildFrame* FrameWindow::child_frame(WindowHandle hwnd) const {
    const auto it = frames.find(hwnd);
    return it == frames.end() ? nullptr : it->second;
}

DesktopWindow* FrameWindow::desktop_window(WindowHandle hwnd) const {
    const auto it = desktops.find(hwnd);
    return it == desktops.end() ? nullptr : it->second;
}

QWidget* FrameWindow::holder(WindowHandle hwnd) const {
    // Looks in the frame children first, then the desktop windows; null when neither has the
    // handle.
    if (ChildFrame* f = child_frame(hwnd)) return f;
    return desktop_window(hwnd);
}

ChildWindow* FrameWindow::view(WindowHandle hwnd) const {
    if (ChildFrame* f = child_frame(hwnd)) return f->view();
    if (DesktopWindow* d = desktop_window(hwnd)) return d->view();
    return nullptr;
}

std::vector<ChildWindow*> FrameWindow::views() const {
    std::vector<ChildWindow*> out;
    for (const auto& [hwnd, frame] : frames) out.push_back(frame->view());
    for (const auto& [hwnd, window] : desktops) out.push_back(window->view());
    return out;
}

void FrameWindow::set_title(const WindowRecord& w, std::string_view title) {
    if (QWidget* h = holder(w.hwnd)) {
        // The core's title is stored, then show_activity sets the visible one.
        h->setProperty(kTitleProperty, to_qstring(title));
        show_activity(w);
    }
}

// A minimised window's title tells of unseen text: "* " before it for new
// text, "! " for highlighted text.
void FrameWindow::show_activity(const WindowRecord& w) {
    QWidget* h = holder(w.hwnd);
    if (h == nullptr) return;
    QString title = h->property(kTitleProperty).toString();
    // Without a stored title, the tab text is used.
    if (title.isEmpty()) title = tab_text(w);
    // Marks are added only while the holder is minimised; otherwise the plain title is set, which
    // clears an earlier mark.
    if (h->isMinimized() && w.activity != 0) title.prepend(w.activity >= 2 ? QStringLiteral("! ") : QStringLiteral("* "));
    h->setWindowTitle(title);
}

void FrameWindow::show_view(const WindowRecord& w, ShowState state, bool activate) {
    QWidget* h = holder(w.hwnd);
    if (h == nullptr) return;
    // Qt makes a child it shows the active one, minimised too, and taking
    // the activation from a maximised child restores it. A window the core
    // shows without making it the active child goes behind the active one,
    // which stays as it is; the core hears nothing of the passing activation.
    const bool behind = !activate && c != nullptr && c->windows.CActive != w.hwnd && child_frame(w.hwnd) != nullptr;
    QMdiSubWindow* keep = behind ? mdi->activeSubWindow() : nullptr;
    std::optional<QSignalBlocker> quiet;
    // Records the option's previous state so it can be put back.
    const bool maximise_on_activation = !mdi->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Nothing is kept back when the shown window is itself the active one. The blocker stops the
    // area's activation signal from reaching child_activated, and the option keeps the kept child
    // from being maximised.
    if (keep != nullptr && keep != h) {
        quiet.emplace(mdi);
        mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    }
    switch (state) {
    case ShowState::Minimised: h->showMinimized(); break;
    case ShowState::Maximised: h->showMaximized(); break;
    case ShowState::Normal: h->showNormal(); break;
    }
    if (quiet) {
        mdi->setActiveSubWindow(keep);
        mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !maximise_on_activation);
    }
    if (activate) activate_view(w.hwnd);
    // holder() was found above, so the view exists.
    view(w.hwnd)->report_size();
}

void FrameWindow::activate_view(WindowHandle hwnd) {
    if (ChildFrame* f = child_frame(hwnd)) {
        // For a frame child, the area's activation signal reaches child_activated, which tells the
        // core; a desktop window tells it here.
        mdi->setActiveSubWindow(f);
    } else if (DesktopWindow* d = desktop_window(hwnd)) {
        d->raise();
        d->activateWindow();
        view_activated(hwnd);
    }
    if (ChildWindow* v = view(hwnd)) v->focus_input();
}

void FrameWindow::raise_view(const WindowRecord& w) { bring_forward(w.hwnd); }

void FrameWindow::bring_forward(WindowHandle hwnd) {
    QWidget* h = holder(hwnd);
    if (h == nullptr) return;
    // A minimised window is restored before it is activated.
    if (h->isMinimized()) h->showNormal();
    activate_view(hwnd);
}

void FrameWindow::view_activated(WindowHandle hwnd) {
    WindowRecord* w = c->windows.findhwnd(hwnd);
    if (w == nullptr) return;
    // The core hears of it only when the window is not already its active one, or still has unseen
    // activity to clear.
    if (c->windows.CActive != w->hwnd || w->activity != 0) window_activated(*c, *w);
    switch_bar_changed();
}

// The view changes holder; its restored rectangle keeps its place on the
// screen.
void FrameWindow::move_view(const WindowRecord& w) {
    QWidget* viewport = mdi->viewport();
    // The title is read before the old holder is deleted and is set on the new one below.
    const QVariant title = holder(w.hwnd) != nullptr ? holder(w.hwnd)->property(kTitleProperty) : QVariant();
    if (DesktopWindow* d = desktop_window(w.hwnd); d != nullptr && w.in_frame) {
        const QRect r = d->normalGeometry();
        // Desktop to frame: the normal rectangle's global corner is mapped into the area and
        // clamped at 0. A window at 50,80 with the area at 100,120 on the screen lands at 0,0.
        const QPoint at = viewport->mapFromGlobal(r.topLeft());
        ChildWindow* v = d->release();
        desktops.erase(w.hwnd);
        d->hide();
        d->deleteLater();
        add_frame(v, w, QRect(QPoint(std::max(at.x(), 0), std::max(at.y(), 0)), r.size()))->show();
    } else if (ChildFrame* f = child_frame(w.hwnd); f != nullptr && !w.in_frame) {
        // Frame to desktop: a minimised or maximised child uses its normal rectangle, mapped to
        // screen coordinates.
        const QRect r = f->isMinimized() || f->isMaximized() ? f->normalGeometry() : f->geometry();
        const QPoint at = viewport->mapToGlobal(r.topLeft());
        ChildWindow* v = f->release();
        frames.erase(w.hwnd);
        f->hide();
        mdi->removeSubWindow(f);
        f->deleteLater();
        add_desktop(v, w, QRect(at, r.size()))->show();
    }
    if (DesktopWindow* d = desktop_window(w.hwnd)) d->set_on_top(w.ontop);
    if (QWidget* h = holder(w.hwnd)) {
        h->setProperty(kTitleProperty, title);
        show_activity(w);
    }
    if (ChildWindow* v = view(w.hwnd)) {
        // The core learns the new holder's rectangle, then the window is activated and its size
        // reported.
        report_restored_placement(*c, w.hwnd, holder(w.hwnd)->geometry());
        activate_view(w.hwnd);
        v->report_size();
    }
    switch_bar_changed();
}

void FrameWindow::place_view(const WindowRecord& w) {
    const WindowPlacement& p = w.placement;
    QWidget* h = holder(w.hwnd);
    if (h == nullptr || !placement_set(p)) return;
    // Restored first, so the geometry set is the normal rectangle; a frame child is then clamped
    // into the area.
    if (h->isMinimized() || h->isMaximized()) h->showNormal();
    h->setGeometry(p.left, p.top, p.width, p.height);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(h)) fit_child(sub);
}

void FrameWindow::font_view(const WindowRecord& w) {
    // The core reads the new metrics (and the nick list width) after this
    // call: lay out once it has.
    QTimer::singleShot(0, this, [this, hwnd = w.hwnd] {
        // The view is looked up again by handle, since the window may have closed before the timer
        // runs.
        if (ChildWindow* v = view(hwnd)) v->apply_font();
    });
}

void FrameWindow::switch_bar_changed() {
    // Calls made before the loop runs share one sync.
    if (bar_pending || c == nullptr) return;
    bar_pending = true;
    QTimer::singleShot(0, this, [this] {
        bar_pending = false;
        bar->sync(*c);
    });
}

FrameGeometry FrameWindow::geometry_for_core() const {
    FrameGeometry g;
    const QSize area = mdi->viewport()->size();
    // Before layout the area may be 1 pixel or less; the frame size is then left at its defaults.
    if (area.width() > 1 && area.height() > 1) {
        g.frame_width = area.width();
        g.frame_height = area.height();
    }
    if (const QScreen* s = screen()) {
        g.desktop_width = s->availableGeometry().width();
        g.desktop_height = s->availableGeometry().height();
    }
    // Cascade moves each window by a title bar's height plus 4 pixels.
    g.cascade_step = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    return g;
}

void FrameWindow::refresh_frame_state() {
    if (c == nullptr) return;
    const FrameState& f = c->frame;
    connect_item->setText(QString::fromStdString(f.connect_item));
    dcc->menuAction()->setEnabled(f.dcc_menu);
    // Online is shown over connecting when both are set.
    status->setText(f.toolbar_online       ? QStringLiteral("Online")
                    : f.toolbar_connecting ? QStringLiteral("Connecting")
                                           : QStringLiteral("Offline"));
}

void FrameWindow::child_activated(QMdiSubWindow* sub) {
    auto* frame = qobject_cast<ChildFrame*>(sub);
    // Ignores no active child (Qt sends null), a child that is not a ChildFrame, and the time
    // before attach.
    if (frame == nullptr || c == nullptr) return;
    view_activated(frame->view()->handle());
    frame->view()->focus_input();
}

void FrameWindow::open_setup(int page, std::string_view reason) {
    if (raise_open(setup)) return;
    setup = new SetupDialog(*c, this);
    setup->open_on(page, reason);
    // The core's flag is set while the dialog is open and cleared when it finishes; an accepted
    // dialog that asked to connect posts the connect command.
    c->frame.setup_dialog = true;
    connect(setup, &QDialog::finished, this, [this, dialog = setup.data()](int result) {
        c->frame.setup_dialog = false;
        if (result == QDialog::Accepted && dialog->connect_requested()) post_command(*c, kCmdConnect);
    });
    open_modeless(setup);
}

// The main timer holds timed ignores back while this is open (options_dialog).
void FrameWindow::open_options() {
    // The core's own flag also stops a second dialog.
    if (raise_open(options) || c->frame.options_dialog) return;
    c->frame.options_dialog = true;
    options = new OptionsDialog(*c, this);
    connect(options, &QDialog::finished, this, [this, dialog = options.data()](int result) {
        // Only an accepted dialog is applied, and then the bar is placed and synced again; the
        // core's flag is cleared either way.
        if (result == QDialog::Accepted) {
            dialog->apply();
            place_switch_bar();
            switch_bar_changed();
            // The multi-line edit box option changes open edit lines too.
            for (ChildWindow* view : views())
                if (EditField* edit = view->edit()) edit->follow_options();
        }
        c->frame.options_dialog = false;
    });
    open_modeless(options);
}

void FrameWindow::open_window_options() {
    if (raise_open(window_options)) return;
    window_options = new WindowOptionsDialog(*c, this);
    connect(window_options, &QDialog::finished, this, [this, dialog = window_options.data()](int result) {
        // A cancelled dialog changes nothing.
        if (result != QDialog::Accepted) return;
        dialog->apply();
        place_switch_bar();
        switch_bar_changed();
    });
    open_modeless(window_options);
}

void FrameWindow::open_script_editor() {
    if (raise_open(scripts)) return;
    scripts = new ScriptEditor(*c, this);
    open_modeless(scripts);
}

void FrameWindow::open_fonts() {
    if (raise_open(fonts)) return;
    fonts = new FontDialog(*c, this);
    open_modeless(fonts);
}

void FrameWindow::open_colours() {
    if (raise_open(colours)) return;
    colours = new ColourDialog(*c, this);
    connect(colours, &QDialog::finished, this, [this, dialog = colours.data()](int result) {
        if (result != QDialog::Accepted) return;
        dialog->apply();
        // Recolours every open view and the switch bar.
        colours_changed();
    });
    open_modeless(colours);
}

void FrameWindow::open_dcc_options() {
    if (raise_open(dcc_options)) return;
    dcc_options = new DccOptionsDialog(*c, this);
    connect(dcc_options, &QDialog::finished, this, [dialog = dcc_options.data()](int result) {
        // Only an accepted dialog is applied.
        if (result == QDialog::Accepted) dialog->apply();
    });
    open_modeless(dcc_options);
}

SetupDialog* FrameWindow::setup_dialog() const { return setup; }
OptionsDialog* FrameWindow::options_dialog() const { return options; }
ColourDialog* FrameWindow::colour_dialog() const { return colours; }
DccOptionsDialog* FrameWindow::dcc_options_dialog() const { return dcc_options; }
FontDialog* FrameWindow::font_dialog() const { return fonts; }
ScriptEditor* FrameWindow::script_editor() const { return scripts; }
WindowOptionsDialog* FrameWindow::window_options_dialog() const { return window_options; }

void FrameWindow::colours_changed() {
    // Each view, frame child or desktop window, takes the colours again.
    for (ChildWindow* v : views()) apply_colours(*c, *v);
    switch_bar_changed();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // Without a client, or once the core's frame is destroyed, the close goes through at once.
    if (c == nullptr || c->frame.destroyed) {
        event->accept();
        return;
    }
    // The position is saved before the core decides; the close is refused while the core is
    // already closing or when request_close declines it.
    save_frame_position();
    if (!c->frame.closing && request_close(*c))
        event->accept();
    else
        event->ignore();
}

} // namespace orlo::qt
