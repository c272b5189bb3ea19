#pragma once
// The desktop program's side of the core's UiHost: measurements from the
// window fonts, views through the frame window, questions as dialogs.
// Dialogs that answer nothing (message boxes, the connection-trouble help,
// the setup dialog) open after the current step of the core's loop, without
// a nested loop, so the core runs on while they show; questions the core
// waits for (ask_yes_no, confirm_quit, ask_text, choose_file, dcc_offer) are
// modal, and the core's loop waits with them.
#include <functional>
#include <string>

#include "break_key.h"
#include "font_cache.h"
#include "ui/host.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class FrameWindow;

class QtHost final : public UiHost {
public:
    QtHost() = default;

    // Views exist once a frame is attached; until then the records wait
    // (the frame announces them when it attaches).
    void attach(FrameWindow* f) { frame = f; }
    FontCache& font_cache() { return fonts; }

    // False: every question takes its default answer without a dialog (tests
    // and screenshots run unattended), as the terminal program does.
    bool ask_user = true;
    // What was answered without asking, newest last (for unattended runs).
    std::vector<std::string> unattended;

    FontMetrics font_metrics(const WindowRecord& w) override;
    int char_width(const WindowRecord& w, char32_t ch, bool bold) override;
    int scrollbar_width() override;

    void window_opened(const WindowRecord& w) override;
    void window_closed(const WindowRecord& w) override;
    void scroll_changed(const WindowRecord& w) override;
    void paint(const WindowRecord& w) override;
    void invalidate(const WindowRecord& w) override;
    void title_changed(const WindowRecord& w, std::string_view title) override;
    void activity_changed(const WindowRecord& w) override;
    void items_changed(const WindowRecord& w) override;
    void item_row_changed(const WindowRecord& w, RowChange change, std::size_t index, const DisplayLine* row) override;
    bool follows_rows() const override { return true; }
    // Every row change was told as it happened.
    void items_reported(const WindowRecord&) override {}
    void edit_text_changed(const WindowRecord& w, std::string_view text) override;
    void show(const WindowRecord& w, ShowState state, bool activate) override;
    void raise(const WindowRecord& w) override;
    void frame_changed(const WindowRecord& w) override;
    void placement_changed(const WindowRecord& w) override;
    void font_changed(const WindowRecord& w) override;
    void switch_bar_changed() override;
    FrameGeometry frame_geometry() override;

    void beep() override;

    void message_box(std::string_view caption, std::string_view text, MessageBoxIcon icon) override;
    bool ask_yes_no(std::string_view caption, std::string_view text) override;
    bool confirm_quit(std::string_view caption, std::string_view text) override;
    bool connection_help(int topic, std::string_view problem, std::string_view help_topic) override;
    std::optional<std::string> ask_text(std::string_view prompt, std::string_view initial) override;
    std::optional<std::string> choose_file(std::string_view title, std::string_view dir, std::string_view filter,
                                           bool save) override;
    std::optional<FontChoice> choose_font(std::string_view title, const FontChoice& current) override;
    void setup_dialog(int page, std::string_view text) override;
    bool dcc_offer(std::string_view text) override;
    void channel_dialog(const ChannelDialogData& data) override;
    void list_dialog(const ListDialogData& data) override;
    void user_info(const UserInfo& info) override;

    // Ctrl+Break or Ctrl+Pause during a command run (BreakKey).
    bool break_requested() override;

    void set_clipboard(std::string_view text) override;
    std::string clipboard() override;
    bool open_url(std::string_view url) override;
    bool run_program(const std::string& program, const std::vector<std::string>& args) override;

private:
    // Runs fn once the current step of the core's loop has returned.
    void after_step(std::function<void()> fn);
    template <class Dialog, class Data, class Answer>
    void answer_later(const Data& data, Answer answer);

    FontCache fonts;
    BreakKey break_key;
    FrameWindow* frame = nullptr;
    bool help_showing = false; // the connection-trouble help is open or on its way
    int help_hidden = 0;       // the topic whose box just closed with "don't show again"
};

} // namespace orlo::qt
