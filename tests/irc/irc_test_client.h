#pragma once
// A client with a manual clock and a front end that records every printed
// text, for feeding server lines and comparing what is shown.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/temp_dir.h"
#include "ui/host.h"

namespace orlo::test {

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
    void printed(const WindowRecord& w, std::string_view text, int colour) override {
        shown.push_back({w.name, std::string(text), colour});
    }
    void channel_dialog(const ChannelDialogData& d) override { channel_dialogs.push_back(d); }
    void list_dialog(const ListDialogData& d) override { list_dialogs.push_back(d); }
    void user_info(const UserInfo& info) override { user_infos.push_back(info); }
    void set_clipboard(std::string_view text) override { clip = text; }
    bool open_url(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<Shown> shown;
    std::vector<ChannelDialogData> channel_dialogs;
    std::vector<ListDialogData> list_dialogs;
    std::vector<UserInfo> user_infos;
    std::vector<std::string> opened;
    std::string clip;
};

// A gtest parameter name made of a case's description.
inline std::string case_name(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char ch : description) {
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        upper = false;
    }
    return name;
}

inline constexpr const char* kStatus = kStatusWindowName;

// Separator lines print as this text.
inline constexpr const char* kSeparator = "-";

struct IrcTestClient {
    IrcTestClient() {
        c.settings.linesep = kSeparator;
        c.settings.szNickName = {"me", "me_"};
        c.server.szCHN = "irc.example.net";
        c.server.target.szHostName = "irc.example.net";
    }

    // A channel window record, for output that goes elsewhere than status.
    WindowRecord& add_channel(const std::string& name) {
        WindowRecord& w = c.windows.chnew();
        w.name = name;
        w.kind = WindowKind::Channel;
        return w;
    }

    ManualClock clock;
    EventLoop loop{clock};
    RecordingUi ui;
    TempDir dir;
    Client c{loop, ui, dir.path()};
};

} // namespace orlo::test
