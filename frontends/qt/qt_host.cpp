/*
 * Connects the core's host calls to the Qt frame. Most window calls look up the frame's
 * ChildWindow by handle and do nothing when there is no frame or no view. Paints are turned into
 * paint requests, and list-row changes are handed to the list's pacing model. Dialogs that must
 * not interrupt the core's step are posted with after_step to run from Qt's event loop once the
 * step returns, and their answers go back into the client. With ask_user off, each request is
 * recorded in unattended and gets its refusing or empty answer at once.
 */
#include "qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QUrl>

#include "channel_info_dialog.h"
#include "child_window.h"
#include "commands/channel_dialog.h"
#include "commands/list_command.h"
#include "core/client.h"
#include "core/text.h"
#include "display/window_record.h"
#include "frame_dialogs.h"
#include "frame_window.h"
#include "list_options_dialog.h"
#include "net/connection_failure.h"
#include "nick_list_view.h"
#include "qt_text.h"
#include "text_view.h"
#include "user_info_dialog.h"

namespace orlo::qt {

namespace {

// Maps the core's icon kinds to Qt's; any other value shows no icon.
QMessageBox::Icon to_icon(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Info: return QMessageBox::Information;
    case MessageBoxIcon::Warning: return QMessageBox::Warning;
    case MessageBoxIcon::Error: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

FontMetrics QtHost::font_metrics(const WindowRecord& w) { return fonts.metrics(w.fontname, w.fontsize); }

int QtHost::char_width(const WindowRecord& w, char32_t ch, bool bold) {
    return fonts.char_width(w.fontname, w.fontsize, ch, bold);
}

// The scroll bar width comes from the current style's metric.
int QtHost::scrollbar_width() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void QtHost::window_opened(const WindowRecord& w) {
    if (frame != nullptr) frame->open_view(w);
}

void QtHost::window_closed(const WindowRecord& w) {
    if (frame != nullptr) frame->close_view(w.hwnd);
}

void QtHost::scroll_changed(const WindowRecord& w) {
    if (ChildWindow* v = frame != nullptr ? frame->view(w.hwnd) : nullptr) v->scroll_changed();
}

// "Draw now" becomes a paint with the next frame: a burst of lines costs one
// paint, not one per line.
void QtHost::paint(const WindowRecord& w) { invalidate(w); }

void QtHost::invalidate(const WindowRecord& w) {
    ChildWindow* v = frame != nullptr ? frame->view(w.hwnd) : nullptr;
    // Only windows with a text view paint; others ignore the request.
    if (v != nullptr && v->text() != nullptr) v->text()->request_paint();
}

void QtHost::title_changed(const WindowRecord& w, std::string_view title) {
    if (frame == nullptr) return;
    frame->set_title(w, title);
    if (ChildWindow* v = frame->view(w.hwnd)) v->topic_changed();
}

void QtHost::activity_changed(const WindowRecord& w) {
    if (frame == nullptr) return;
    frame->show_activity(w);
    frame->switch_bar_changed();
}

void QtHost::items_changed(const WindowRecord& w) {
    // The list reloads with its next frame rather than now.
    if (ChildWindow* v = frame != nullptr ? frame->view(w.hwnd) : nullptr) v->items_changed_later();
}

void QtHost::item_row_changed(const WindowRecord& w, RowChange change, std::size_t index, const DisplayLine* row) {
    ChildWindow* v = frame != nullptr ? frame->view(w.hwnd) : nullptr;
    // Only windows with a list view follow row changes; the change is kept until the list's next
    // frame.
    if (v != nullptr && v->list() != nullptr) v->list()->follow(change, index, row);
}

void QtHost::edit_text_changed(const WindowRecord& w, std::string_view text) {
    if (ChildWindow* v = frame != nullptr ? frame->view(w.hwnd) : nullptr) v->set_edit_text(text);
}

void QtHost::show(const WindowRecord& w, ShowState state, bool activate) {
    if (frame != nullptr) frame->show_view(w, state, activate);
}

void QtHost::raise(const WindowRecord& w) {
    if (frame != nullptr) frame->raise_view(w);
}

void QtHost::switch_bar_changed() {
    if (frame != nullptr) frame->switch_bar_changed();
}

// Without a frame the core gets a default-constructed geometry.
FrameGeometry QtHost::frame_geometry() { return frame != nullptr ? frame->geometry_for_core() : FrameGeometry{}; }

void QtHost::frame_changed(const WindowRecord& w) {
    if (frame != nullptr) frame->move_view(w);
}

void QtHost::placement_changed(const WindowRecord& w) {
    if (frame != nullptr) frame->place_view(w);
}

void QtHost::font_changed(const WindowRecord& w) {
    if (frame != nullptr) frame->font_view(w);
}

void QtHost::beep() { QApplication::beep(); }

bool QtHost::break_requested() {
    const Client* c = frame != nullptr ? frame->client() : nullptr;
    // The break key is checked against the time elapsed since the current run budget started; with
    // no client it never breaks.
    return c != nullptr && break_key.requested(c->clock().monotonic() - c->run_budget.started);
}

void QtHost::after_step(std::function<void()> fn) {
    QObject* context = frame != nullptr ? static_cast<QObject*>(frame) : QCoreApplication::instance();
    // A queued invocation runs fn from Qt's event loop after the current call returns; with the
    // frame as context the call is dropped if the frame is destroyed first.
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void QtHost::message_box(std::string_view caption, std::string_view text, MessageBoxIcon icon) {
    if (!ask_user) {
        unattended.push_back("message: " + std::string(caption) + ": " + std::string(text));
        return;
    }
    // Going down (a save failed at shut-down): the loop will not come round
    // again to show it later.
    if (const Client* c = frame != nullptr ? frame->client() : nullptr; c != nullptr && c->frame.closing) {
        // exec blocks here and runs its own event loop, so the box is seen before the program
        // ends.
        QMessageBox box(to_icon(icon), to_qstring(caption), to_qstring(text), QMessageBox::Ok, frame);
        box.exec();
        return;
    }
    // Otherwise the box opens non-modally after the step and deletes itself when closed.
    after_step([this, icon, title = to_qstring(caption), body = to_qstring(text)] {
        auto* box = new QMessageBox(to_icon(icon), title, body, QMessageBox::Ok, frame);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

bool QtHost::ask_yes_no(std::string_view caption, std::string_view text) {
    if (!ask_user) {
        unattended.push_back("question: " + std::string(caption) + ": " + std::string(text));
        // An unattended question is recorded and answered no.
        return false;
    }
    return QMessageBox::question(frame, to_qstring(caption), to_qstring(text)) == QMessageBox::Yes;
}

bool QtHost::confirm_quit(std::string_view caption, std::string_view text) {
    if (!ask_user) return true; // nobody is there to keep it running
    // No is the default button, so Enter keeps the program running.
    return QMessageBox::warning(frame, to_qstring(caption), to_qstring(text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// The box answers once it closes: a "don't show again" goes back through
// the core, which asks again and gets the answer at once.
bool QtHost::connection_help(int topic, std::string_view problem, std::string_view help_topic) {
    if (help_hidden == topic) return true;
    if (!ask_user || frame == nullptr) {
        unattended.push_back("connection-help: " + std::string(problem));
        return false;
    }
    // Only one help box at a time; a further request while it is open is refused.
    if (help_showing) return false;
    help_showing = true;
    after_step([this, topic, problem = std::string(problem), help = std::string(help_topic)] {
        auto* box = new ConnectionHelpBox(topic, problem, help, frame);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // When the box is closed with its option ticked, help_hidden is set only for the core's
        // repeated ask, so that ask answers true at once; it is then cleared again.
        QObject::connect(box, &QDialog::finished, frame, [this, box, topic] {
            help_showing = false;
            if (!box->dont_show_again() || frame->client() == nullptr) return;
            help_hidden = topic;
            offer_connection_help(*frame->client(), topic);
            help_hidden = 0;
        });
        box->open();
    });
    return false;
}

std::optional<std::string> QtHost::ask_text(std::string_view prompt, std::string_view initial) {
    // Both an unattended run and a cancelled dialog give nullopt.
    if (!ask_user) return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(frame, QStringLiteral("Orlo"), to_qstring(prompt), QLineEdit::Normal,
                                               to_qstring(initial), &ok);
    if (!ok) return std::nullopt;
    return to_bytes(text);
}

std::optional<std::string> QtHost::choose_file(std::string_view title, std::string_view dir, std::string_view filter,
                                               bool save) {
    if (!ask_user) return std::nullopt;
    // Buffers and logs are appended to: choosing an existing file is no
    // overwrite to confirm.
    const QString file =
        save ? QFileDialog::getSaveFileName(frame, to_qstring(title), to_qstring(dir), to_qstring(filter), nullptr,
                                            QFileDialog::DontConfirmOverwrite)
             : QFileDialog::getOpenFileName(frame, to_qstring(title), to_qstring(dir), to_qstring(filter));
    if (file.isEmpty()) return std::nullopt;
    // Converted to the file-system encoding, so the path's bytes match what file calls expect.
    return QFile::encodeName(file).toStdString();
}

std::optional<FontChoice> QtHost::choose_font(std::string_view title, const FontChoice& current) {
    if (!ask_user) {
        unattended.push_back("font: " + std::string(title));
        return std::nullopt;
    }
    bool ok = false;
    // Only monospaced fonts are offered.
    const QFont chosen = QFontDialog::getFont(&ok, make_window_font(current.face, current.size), frame,
                                              to_qstring(title), QFontDialog::MonospacedFonts);
    if (!ok) return std::nullopt;
    return font_choice_of(chosen);
}

void QtHost::setup_dialog(int page, std::string_view text) {
    if (!ask_user || frame == nullptr) {
        unattended.push_back("setup: page " + std::to_string(page) + ": " + std::string(text));
        return;
    }
    after_step([this, page, reason = std::string(text)] { frame->open_setup(page, reason); });
}

bool QtHost::dcc_offer(std::string_view text) {
    if (!ask_user) return false;
    return QMessageBox::question(frame, QStringLiteral("DCC"), to_qstring(text), QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

// Opens the dialog after the step; OK hands the dialog to `answer` with the
// client, which sends what the user chose.
template <class Dialog, class Data, class Answer>
void QtHost::answer_later(const Data& data, Answer answer) {
    // data and answer are copied into the posted lambda, so the caller's data need not outlive the
    // call.
    after_step([this, data, answer] {
        auto* dialog = new Dialog(data, frame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Only OK answers; the client is looked up at that moment, and nothing is sent if it is
        // gone.
        QObject::connect(dialog, &QDialog::accepted, frame, [this, dialog, answer] {
            if (Client* c = frame->client()) answer(*c, *dialog);
        });
        dialog->open();
    });
}

void QtHost::channel_dialog(const ChannelDialogData& data) {
    if (!ask_user || frame == nullptr) {
        unattended.push_back("channel: " + channel_dialog_summary(data));
        return;
    }
    answer_later<ChannelDialog>(data, [](Client& c, const ChannelDialog& d) {
        apply_channel_dialog(c, d.original(), d.result());
    });
}

void QtHost::list_dialog(const ListDialogData& data) {
    if (!ask_user || frame == nullptr) {
        unattended.push_back("list: " + list_dialog_summary(data));
        return;
    }
    answer_later<ListOptionsDialog>(data, [](Client& c, const ListOptionsDialog& d) {
        start_channels_list(c, d.result());
    });
}

void QtHost::user_info(const UserInfo& info) {
    if (!ask_user || frame == nullptr) {
        unattended.push_back("user-info: " + info.nick);
        return;
    }
    after_step([this, info] {
        UserInfoDialog* dialog = nullptr;
        // An open dialog for the same nick, matched regardless of case, is reused; with several
        // matches the last one found wins.
        for (UserInfoDialog* open : frame->findChildren<UserInfoDialog*>())
            if (equals_nocase(open->nick(), info.nick)) dialog = open;
        if (dialog == nullptr) {
            dialog = new UserInfoDialog(frame);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
        }
        dialog->show_info(info);
        dialog->show();
        dialog->raise();
    });
}

void QtHost::set_clipboard(std::string_view text) { QApplication::clipboard()->setText(to_qstring(text)); }

std::string QtHost::clipboard() { return to_bytes(QApplication::clipboard()->text()); }

bool QtHost::open_url(std::string_view url) {
    // fromUserInput also accepts addresses without a scheme.
    return QDesktopServices::openUrl(QUrl::fromUserInput(to_qstring(url)));
}

bool QtHost::run_program(const std::string& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size()));
    // The program runs detached from this process; the result only tells whether it started.
    return QProcess::startDetached(QString::fromLocal8Bit(program.data(), static_cast<qsizetype>(program.size())),
                                   list);
}

} // namespace orlo::qt
