#pragma once
// orlo-cli's front end: every view becomes lines on standard output, in the
// human form "[window] text" or as one JSON event per line. Questions get
// the answer given on the command line, else their default or Cancel, and
// are reported.
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "answers.h"
#include "display/window_record.h"
#include "ui/host.h"

namespace orlo {
struct Client;
}

namespace orlo::cli {

class TypedInput;

struct OutputForm {
    bool json = false;
    bool terminal = false; // human form with ANSI attributes
    int width = 80;        // text-area width in character cells
    int height = 24;       // text-area height in lines
};

class CliHost final : public UiHost {
public:
    // Events go to `out`; reports of the human form that are not window
    // text go to `err`.
    CliHost(OutputForm form, Answers answers, std::FILE* out, std::FILE* err)
        : form(form), answers(std::move(answers)), out(out), err(err) {}
    // Text gathered on a way out that skips the main loop (a failed start)
    // still reaches the output.
    ~CliHost() override { (void)flush(); }
    CliHost(const CliHost&) = delete;
    CliHost& operator=(const CliHost&) = delete;

    // From now on every view is laid out at the output's width; windows
    // the client already has are announced and laid out now.
    void attach(Client& c);

    // The edit lines that standard input types into.
    void attach_edit_lines(TypedInput& lines) { edit_lines = &lines; }

    // False once a write to the output failed (the reader went away).
    bool output_ok() const { return ok; }
    // Writes out the window text gathered so far; output_ok() after.
    bool flush();
    // A window's edit line now holds `text` and waits for more typing (a
    // completed nick): an "edit" event, or a note on the error stream.
    void show_edit_line(const WindowRecord& w, std::string_view text);
    int width() const { return form.width; }

    // A terminal cell per character, whatever it is.
    int char_width(const WindowRecord&, char32_t, bool) override { return 1; }
    int widest_char(const WindowRecord&) override { return 1; }

    void window_opened(const WindowRecord& w) override;
    void window_closed(const WindowRecord& w) override;
    void printed(const WindowRecord& w, std::string_view text, int colour) override;
    void title_changed(const WindowRecord& w, std::string_view title) override;
    void activity_changed(const WindowRecord& w) override;
    // A channel's nick list, as its rows show it (JSON form only).
    void items_changed(const WindowRecord& w) override;
    void show(const WindowRecord& w, ShowState state, bool activate) override;
    void raise(const WindowRecord& w) override;
    void beep() override;
    void edit_text_changed(const WindowRecord& w, std::string_view text) override;
    std::string edit_text(const WindowRecord& w) override;

    bool play_sound(const std::string& path) override;
    void message_box(std::string_view caption, std::string_view text, MessageBoxIcon icon) override;
    bool ask_yes_no(std::string_view caption, std::string_view text) override;
    bool confirm_quit(std::string_view caption, std::string_view text) override;
    bool connection_help(int topic, std::string_view problem, std::string_view help_topic) override;
    std::optional<std::string> ask_text(std::string_view prompt, std::string_view initial) override;
    std::optional<FontChoice> choose_font(std::string_view title, const FontChoice& current) override;
    std::optional<std::string> choose_file(std::string_view title, std::string_view dir, std::string_view filter,
                                           bool save) override;
    void setup_dialog(int page, std::string_view text) override;
    bool dcc_offer(std::string_view text) override;
    void channel_dialog(const ChannelDialogData& data) override;
    void list_dialog(const ListDialogData& data) override;
    void user_info(const UserInfo& info) override;

    // SIGINT and SIGTERM are blocked (they are read through a signalfd). A
    // pending SIGINT breaks a running script and is taken, so it does not
    // also quit; a pending SIGTERM breaks every run from then on and is
    // left for the signal watch to end the program.
    bool break_requested() override;

    void set_clipboard(std::string_view text) override { clip = text; }
    std::string clipboard() override { return clip; }
    bool open_url(std::string_view url) override;

private:
    void emit_line(const std::string& line, std::FILE* to);
    // A dialog that was answered without asking anyone.
    void report_dialog(std::string_view name, std::string_view text, std::string_view answer, int page = -1);
    void report_active(const WindowRecord& w);
    void lay_out(const WindowRecord& w);

    OutputForm form;
    Answers answers;
    Client* client = nullptr;
    TypedInput* edit_lines = nullptr;
    std::FILE* out;
    std::FILE* err;
    bool ok = true;
    static constexpr std::chrono::milliseconds kFlushAfter{50};
    static constexpr std::size_t kFlushSize = 64 * 1024;
    std::string pending; // window text not yet written to `out`
    std::chrono::steady_clock::time_point flushed = std::chrono::steady_clock::now();
    std::set<WindowHandle> open_windows; // each window is announced once
    WindowHandle active = 0;
    std::string clip; // the in-process clipboard
    bool ending = false; // a SIGTERM was seen: the program is ending
};

} // namespace orlo::cli
