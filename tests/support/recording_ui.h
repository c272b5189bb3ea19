#pragma once
// The front end of every core test: it records what the core shows, asks
// and opens, and answers questions from fields the test sets. Text is
// measured one cell per character unless a test sets other widths.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"
#include "ui/host.h"

namespace orlo::test {

// One printed text: the window's name, the text and its colour class.
struct Shown {
    std::string window;
    std::string text;
    int colour = 0;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.window << ", \"" << s.text << "\", " << s.colour << "}";
}

class RecordingUi : public UiHost {
public:
    // Windows and their text.
    void window_opened(const WindowRecord& w) override { windows_opened.push_back(w.name); }
    void window_closed(const WindowRecord& w) override { windows_closed.push_back(w.name); }
    void printed(const WindowRecord& w, std::string_view text, int colour) override {
        shown.push_back({w.name, std::string(text), colour});
    }
    void show(const WindowRecord& w, ShowState state, bool activate) override {
        if (activate) activations.push_back({w.name, state});
    }
    void raise(const WindowRecord& w) override { raised.push_back(w.name); }
    void paint(const WindowRecord&) override { ++paints; }
    void invalidate(const WindowRecord&) override { ++invalidations; }
    void title_changed(const WindowRecord&, std::string_view title) override { titles.emplace_back(title); }
    std::string edit_text(const WindowRecord& w) override { return edits[w.name]; }
    int char_width(const WindowRecord&, char32_t ch, bool bold) override {
        const auto it = widths.find(ch);
        return (it == widths.end() ? 1 : it->second) + (bold ? bold_extra : 0);
    }
    void beep() override { ++beeps; }

    // Dialogs and questions.
    bool confirm_quit(std::string_view caption, std::string_view) override {
        questions.emplace_back(caption);
        return answer;
    }
    bool connection_help(int topic, std::string_view, std::string_view) override {
        helps.push_back(topic);
        return false;
    }
    std::optional<std::string> ask_text(std::string_view prompt, std::string_view) override {
        prompts.emplace_back(prompt);
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> choose_file(std::string_view title, std::string_view dir, std::string_view,
                                           bool save) override {
        file_dialogs.push_back(std::string(title) + "|" + std::string(dir) + (save ? "|to write" : ""));
        if (file_answers.empty()) return std::nullopt;
        auto chosen = file_answers.front();
        file_answers.pop_front();
        return chosen;
    }
    void setup_dialog(int page, std::string_view) override { setups.push_back(page); }
    void channel_dialog(const ChannelDialogData& d) override { channel_dialogs.push_back(d); }
    void list_dialog(const ListDialogData& d) override { list_dialogs.push_back(d); }
    void user_info(const UserInfo& info) override { user_infos.push_back(info); }
    bool break_requested() override { return break_request && break_request(); }

    // The desktop.
    void set_clipboard(std::string_view text) override {
        clip = text;
        ++copies;
    }
    std::string clipboard() override { return clip; }
    bool open_url(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }

    // The texts of `shown` from index `from` on.
    std::vector<std::string> texts(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < shown.size(); ++i) out.push_back(shown[i].text);
        return out;
    }

    struct Activation {
        std::string window;
        ShowState state;
    };

    std::vector<Shown> shown;
    std::vector<std::string> windows_opened, windows_closed;
    std::vector<Activation> activations; // windows shown and activated
    std::vector<std::string> raised;
    std::vector<std::string> titles;
    int paints = 0;
    int invalidations = 0;
    int beeps = 0;
    std::map<std::string, std::string> edits; // edit line text by window name
    std::map<char32_t, int> widths;           // per character; others 1
    int bold_extra = 0;                       // added to every bold character

    std::vector<std::string> questions; // captions of quit questions
    bool answer = false;                // what they get
    std::vector<int> helps;             // connection help topics offered
    std::vector<std::string> prompts;   // text entries asked for
    std::deque<std::string> answers;    // what the next entries get; Cancel when empty
    std::vector<std::string> file_dialogs;               // "title|dir", "|to write" for saving
    std::deque<std::optional<std::string>> file_answers; // what they get; Cancel when empty
    std::vector<int> setups;            // setup dialog pages
    std::vector<ChannelDialogData> channel_dialogs;
    std::vector<ListDialogData> list_dialogs;
    std::vector<UserInfo> user_infos;
    std::function<bool()> break_request; // asked at every step of a script run

    std::string clip;
    int copies = 0;                  // clipboard writes
    std::vector<std::string> opened; // URLs
};

} // namespace orlo::test
