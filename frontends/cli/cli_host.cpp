/*
 * Acts as the client's user-interface host on a terminal or pipe. When form.json is set, window
 * events become one JSON object per line; otherwise they become '[window] text' lines, with colour
 * as ANSI codes on a terminal and stripped elsewhere. All output goes through emit_line, which
 * batches text for out in pending and flushes it by size or age, while a line for err flushes the
 * batch first so the two streams keep their order. Questions are answered from the --answer table
 * or a fixed default and reported through report_dialog. attach must run before layout works, and
 * break_requested polls pending signals and stale output while a script runs.
 */
#include "cli_host.h"

#include <signal.h>

#include <nlohmann/json.hpp>

#include "cli_text.h"
#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"
#include "display/window_events.h"
#include "irc/nick_list.h"
#include "typed_input.h"

namespace orlo::cli {

namespace {

using Json = nlohmann::ordered_json; // keys in the documented order

// Bytes are read as Latin-1, where each byte maps to one character, so any input yields valid
// UTF-8 for the JSON.
std::string json_string(std::string_view bytes) { return to_utf8(bytes, ByteCharset::Latin1); }

Json event(std::string_view name) { return Json{{"ev", std::string(name)}}; }

// An indent of -1 keeps each event on one line, and the replace handler substitutes invalid UTF-8
// instead of throwing.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace

// Window text gathers in `pending` until flush(): a burst of server lines
// becomes a few large writes instead of one per line. Text held longer than
// kFlushAfter goes out anyway, so a long-running script still shows its
// lines as it prints them.
void CliHost::emit_line(const std::string& line, std::FILE* to) {
    // Lines for err are written at once, without batching; the newline is added only when the
    // whole line was written.
    if (to != out) {
        flush(); // reports keep their place among the window text
        if (std::fwrite(line.data(), 1, line.size(), to) == line.size()) std::fputc('\n', to);
        std::fflush(to);
        return;
    }
    // Once a write has failed, ok stays false and all later text for out is dropped.
    if (!ok) return;
    pending += line;
    pending += '\n';
    if (pending.size() >= kFlushSize || std::chrono::steady_clock::now() - flushed > kFlushAfter) flush();
}

bool CliHost::flush() {
    // Set even when nothing is written, so the age check restarts from every flush call.
    flushed = std::chrono::steady_clock::now();
    if (!ok || pending.empty()) return ok;
    // A short write or a failed fflush clears ok; pending is emptied either way, so it cannot grow
    // after a failure.
    ok = std::fwrite(pending.data(), 1, pending.size(), out) == pending.size() && std::fflush(out) == 0;
    pending.clear();
    return ok;
}

void CliHost::attach(Client& c) {
    client = &c;
    for (const WindowRecord& w : c.windows.szch) {
        // Windows made before attach are reported now; window_opened skips any window already
        // reported.
        window_opened(w);
        lay_out(w);
    }
}

// A terminal has no window borders: every text area is the output's width.
void CliHost::lay_out(const WindowRecord& w) {
    if (client == nullptr) return;
    // The record is looked up again by handle because window_sized needs a mutable record; every
    // window gets the host's width and height.
    if (WindowRecord* record = client->windows.findhwnd(w.hwnd))
        window_sized(*client, *record, record->show, form.width, form.height);
}

void CliHost::window_opened(const WindowRecord& w) {
    // Handle 0 is ignored, and the set insert fails for a window already reported, so each handle
    // yields one open event.
    if (w.hwnd == 0 || !open_windows.insert(w.hwnd).second) return;
    lay_out(w);
    if (!form.json) return;
    Json j = event("open");
    j["win"] = json_string(w.name);
    j["kind"] = static_cast<int>(w.kind);
    emit_line(dump(j), out);
}

void CliHost::window_closed(const WindowRecord& w) {
    // A window that was never reported as open gives no close event.
    if (open_windows.erase(w.hwnd) == 0) return;
    // Clearing the active handle means the next report_active call is not taken as a repeat.
    if (active == w.hwnd) active = 0;
    if (!form.json) return;
    Json j = event("close");
    j["win"] = json_string(w.name);
    emit_line(dump(j), out);
}

void CliHost::printed(const WindowRecord& w, std::string_view text, int colour) {
    if (form.json) {
        Json j = event("print");
        j["win"] = json_string(w.name);
        j["colour"] = colour;
        j["text"] = json_string(text);
        emit_line(dump(j), out);
        return;
    }
    // A highlighted line carries a mark after its window, in colour or not.
    const bool highlighted = client != nullptr && colour == client->colours.HIGHLIGHT;
    std::string line;
    line.reserve(w.name.size() + text.size() + 4);
    line += '[';
    line += w.name;
    line += highlighted ? "]! " : "] ";
    if (form.terminal)
        line += ansi_text(text, colour, client != nullptr ? client->palette : Palette{});
    else
        append_stripped(line, text, kStripAll);
    // A line that is already valid UTF-8 passes unchanged; otherwise the whole line, brackets
    // included, is re-read as Cp1252.
    if (!is_valid_utf8(line)) line = to_utf8(line, ByteCharset::Cp1252);
    emit_line(line, out);
}

void CliHost::activity_changed(const WindowRecord& w) {
    if (!form.json) return;
    Json j = event("activity");
    j["win"] = json_string(w.name);
    j["level"] = static_cast<int>(w.activity);
    emit_line(dump(j), out);
}

void CliHost::show_edit_line(const WindowRecord& w, std::string_view text) {
    if (form.json) {
        Json j = event("edit");
        j["win"] = json_string(w.name);
        j["text"] = json_string(text);
        emit_line(dump(j), out);
        return;
    }
    // In text mode the edit line goes to err, which leaves out for window text only.
    emit_line(to_utf8("orlo-cli: [" + w.name + "] edit line: " + std::string(text), ByteCharset::Cp1252), err);
}

void CliHost::title_changed(const WindowRecord& w, std::string_view title) {
    if (!form.json) return;
    Json j = event("title");
    j["win"] = json_string(w.name);
    j["text"] = json_string(title);
    emit_line(dump(j), out);
}

void CliHost::items_changed(const WindowRecord& w) {
    // Only channel windows report nick lists; each row is rendered with nick_row_text, and the
    // whole list is sent on every change.
    if (!form.json || w.kind != WindowKind::Channel) return;
    Json j = event("nicks");
    j["win"] = json_string(w.name);
    Json rows = Json::array();
    for (const DisplayLine& row : w.items) rows.push_back(json_string(nick_row_text(row)));
    j["nicks"] = std::move(rows);
    emit_line(dump(j), out);
}

void CliHost::report_active(const WindowRecord& w) {
    // A repeat for the same window is dropped; the active handle is tracked in text mode too, and
    // only the event itself is JSON-only.
    if (w.hwnd == active) return;
    active = w.hwnd;
    if (!form.json) return;
    Json j = event("active");
    j["win"] = json_string(w.name);
    emit_line(dump(j), out);
}

void CliHost::show(const WindowRecord& w, ShowState, bool activate) {
    // A show without activation produces nothing.
    if (activate) report_active(w);
}

void CliHost::raise(const WindowRecord& w) { report_active(w); }

void CliHost::beep() {
    // JSON output gets a beep event, a terminal gets a BEL character, and plain output gets
    // nothing.
    if (form.json)
        emit_line(dump(event("beep")), out);
    else if (form.terminal)
        emit_line("\a", out);
}

void CliHost::edit_text_changed(const WindowRecord& w, std::string_view text) {
    // Without edit_lines the text is dropped, and edit_text then returns an empty string.
    if (edit_lines != nullptr) edit_lines->put_text(w.hwnd, text);
}

std::string CliHost::edit_text(const WindowRecord& w) { return edit_lines != nullptr ? edit_lines->text(w.hwnd) : std::string(); }

bool CliHost::play_sound(const std::string& path) {
    if (form.json) {
        Json j = event("sound");
        j["file"] = json_string(path);
        emit_line(dump(j), out);
    } else {
        emit_line(to_utf8("orlo-cli: sound " + path, ByteCharset::Cp1252), err);
    }
    return true; // nothing to play it on: it counts as played
}

bool CliHost::open_url(std::string_view url) {
    if (form.json) {
        Json j = event("open-url");
        j["url"] = json_string(url);
        emit_line(dump(j), out);
    } else {
        emit_line(to_utf8("orlo-cli: open " + std::string(url), ByteCharset::Cp1252), err);
    }
    return true;
}

void CliHost::report_dialog(std::string_view name, std::string_view text, std::string_view answer, int page) {
    if (form.json) {
        Json j = event("dialog");
        j["name"] = std::string(name);
        // A negative page leaves the key out; setup_dialog is the only caller here that passes a
        // page.
        if (page >= 0) j["page"] = page;
        j["text"] = json_string(text);
        j["answer"] = std::string(answer);
        emit_line(dump(j), out);
        return;
    }
    // Text-mode reports go to err in the form 'orlo-cli: dialog NAME: TEXT [ANSWER]'.
    std::string line = "orlo-cli: dialog " + std::string(name);
    if (page >= 0) line += " page " + std::to_string(page);
    line += ": " + std::string(text) + " [" + std::string(answer) + "]";
    emit_line(to_utf8(line, ByteCharset::Cp1252), err);
}

void CliHost::message_box(std::string_view caption, std::string_view text, MessageBoxIcon) {
    report_dialog("message", std::string(caption) + ": " + std::string(text), "OK");
}

bool CliHost::ask_yes_no(std::string_view caption, std::string_view text) {
    // Every yes/no question is answered No.
    report_dialog("question", std::string(caption) + ": " + std::string(text), "No");
    return false;
}

// Unless told otherwise, nobody is there to ask: the program was told to end.
bool CliHost::confirm_quit(std::string_view caption, std::string_view text) {
    // Only an exact "yes" agrees; add accepts just yes or no for this kind, and when no answer was
    // given the default is yes.
    const bool yes = answers.of("quit").value_or("yes") == "yes";
    report_dialog("quit", std::string(caption) + ": " + std::string(text), yes ? "Yes" : "No");
    return yes;
}

bool CliHost::connection_help(int, std::string_view problem, std::string_view help_topic) {
    report_dialog("connection-help", std::string(problem) + " (help: " + std::string(help_topic) + ")", "OK");
    return false;
}

bool CliHost::break_requested() {
    // ending is never cleared, so once SIGTERM has been seen every later call breaks without
    // checking signals again.
    if (ending) return true;
    // A busy script keeps the loop from going idle: what it printed is
    // written out here instead.
    if (!pending.empty() && std::chrono::steady_clock::now() - flushed > kFlushAfter) (void)flush();
    sigset_t signals;
    // Only blocked signals stay pending, so SIGINT and SIGTERM show up here only while they are
    // blocked; if the query fails, there is no break.
    if (::sigpending(&signals) != 0) return false;
    // SIGTERM is left pending for the signal watch, which closes the client
    // once the run has unwound; until then every run stops at once.
    if (sigismember(&signals, SIGTERM) == 1) {
        ending = true;
        return true;
    }
    if (sigismember(&signals, SIGINT) != 1) return false;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGINT);
    // A zero timeout polls without waiting and removes one pending SIGINT, so one interrupt breaks
    // one run instead of every later check.
    const timespec now{0, 0};
    (void)::sigtimedwait(&only, nullptr, &now);
    return true;
}

// An answer given is the text entered; the report shows it.
std::optional<std::string> CliHost::ask_text(std::string_view prompt, std::string_view) {
    // With no answer given the result is nullopt, reported as Cancel; a given text is returned and
    // also reported as the answer.
    std::optional<std::string> entered = answers.of("text");
    report_dialog("text", prompt, entered ? *entered : "Cancel");
    return entered;
}

std::optional<std::string> CliHost::choose_file(std::string_view title, std::string_view dir, std::string_view,
                                                bool) {
    // File, font, setup, DCC, channel and list dialogs are always cancelled: they are reported
    // with Cancel and nothing is chosen.
    report_dialog("file", std::string(title) + ": " + std::string(dir), "Cancel");
    return std::nullopt;
}

std::optional<FontChoice> CliHost::choose_font(std::string_view title, const FontChoice& current) {
    report_dialog("font", std::string(title) + ": " + current.face + "," + std::to_string(current.size), "Cancel");
    return std::nullopt;
}

void CliHost::setup_dialog(int page, std::string_view text) { report_dialog("setup", text, "Cancel", page); }

bool CliHost::dcc_offer(std::string_view text) {
    report_dialog("dcc", text, "Cancel");
    return false;
}

void CliHost::channel_dialog(const ChannelDialogData& data) {
    report_dialog("channel", channel_dialog_summary(data), "Cancel");
}

void CliHost::list_dialog(const ListDialogData& data) { report_dialog("list", list_dialog_summary(data), "Cancel"); }

// Nothing to answer: the entry is the report.
void CliHost::user_info(const UserInfo& info) {
    std::string text = info.nick;
    // The text is the nick followed by each info line, joined by "; ".
    for (const std::string& line : user_info_lines(info)) text += "; " + line;
    report_dialog("user-info", text, "OK");
}

} // namespace orlo::cli
