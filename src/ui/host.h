#pragma once
// What the core needs from a front end. The core owns every window record;
// a front end gives each a view, is told of changes, and reports back what
// the user does to a view through the display functions (window_sized,
// window_activated, window_scrolled, closewindow). Every call has a default
// that does nothing (or answers Cancel/No), so a front end implements only
// what it shows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_data.h"
#include "ui/text_metrics.h"

namespace orlo {

struct DisplayLine;
struct WindowRecord;

// How one row of a channel's nick list changed.
enum class RowChange { Inserted, Removed, Changed, Reset };

enum class ShowState { Normal, Minimised, Maximised };

enum class MessageBoxIcon { Info, Warning, Error, Question };

// The frame as the front end shows it; used where placement needs it.
struct FrameGeometry {
    int frame_width = 800;    // the frame's client area (restored size when minimised)
    int frame_height = 600;
    int desktop_width = 1024; // the desktop's work area
    int desktop_height = 768;
    int cascade_step = 20;    // caption height + frame height - 2
};

class UiHost : public TextMetrics {
public:
    ~UiHost() override = default;

    // --- views ---------------------------------------------------------
    // A record got a view. The record says what to build: `kind`,
    // `subkind`, `name` (the title), `placement`, `in_frame`, `has_edit`,
    // `editpreset`, `lbwidth`, `sorted`, `ontop`. The record stays valid
    // until window_closed.
    virtual void window_opened(const WindowRecord&) {}
    // The record is about to be freed: drop the view.
    virtual void window_closed(const WindowRecord&) {}
    // One call per Print call: the whole text before wrapping, with its
    // timestamp when it has one; colour is a palette index.
    virtual void printed(const WindowRecord&, std::string_view /*text*/, int /*colour*/) {}
    // Display lines were appended, trimmed or re-wrapped, or the scroll
    // state (scrollpos/scrollmax) changed: update the scroll bar.
    virtual void scroll_changed(const WindowRecord&) {}
    // Draw the text area now (call RePaint and draw its runs).
    virtual void paint(const WindowRecord&) {}
    // Mark the text area for drawing later.
    virtual void invalidate(const WindowRecord&) {}
    virtual void title_changed(const WindowRecord&, std::string_view /*title*/) {}
    // `activity` changed (0 none, 1 new text, 2 highlighted): minimised
    // title and switch-bar colour.
    virtual void activity_changed(const WindowRecord&) {}
    // The nick list or the list box items (`items`) changed: take them
    // afresh.
    virtual void items_changed(const WindowRecord&) {}
    // One row of a channel's nick list changed, told as it happens.
    // `index` is the row's place in `items` after an insertion or a change
    // and the place it had before a removal; `row` is the row now (null for
    // Removed, and for Reset, after which every row may be new).
    virtual void item_row_changed(const WindowRecord&, RowChange, std::size_t /*index*/,
                                  const DisplayLine* /*row*/) {}
    // Whether item_row_changed is wanted at all: a row's number costs a
    // walk of the channel's order, spent only for a front end that uses it.
    virtual bool follows_rows() const { return false; }
    // The rows told one by one since the last call make one complete
    // change. A front end that does not follow rows takes the list afresh.
    virtual void items_reported(const WindowRecord& w) { items_changed(w); }
    virtual void edit_text_changed(const WindowRecord&, std::string_view /*text*/) {}
    // The text the window's edit line holds now (the front end keeps it).
    virtual std::string edit_text(const WindowRecord&) { return {}; }
    virtual void show(const WindowRecord&, ShowState, bool /*activate*/) {}
    virtual void raise(const WindowRecord&) {}
    // The window moved between the frame and the desktop, or its on-top
    // state changed; read `in_frame` and `ontop`.
    virtual void frame_changed(const WindowRecord&) {}
    // The window's placement (`placement`, restored rectangle) was changed
    // by the core: move the view there.
    virtual void placement_changed(const WindowRecord&) {}
    // The window's font (`fontname`, `fontsize`) changed: the view takes it
    // before the core reads the new metrics.
    virtual void font_changed(const WindowRecord&) {}
    // A system-menu check mark (157 beeping, 158 on top, 159 timestamp,
    // 160 desktop).
    virtual void menu_check(const WindowRecord&, int /*item*/, bool /*checked*/) {}
    // The window switch bar should be drawn again.
    virtual void switch_bar_changed() {}
    virtual FrameGeometry frame_geometry() { return {}; }

    // --- sound and notification -----------------------------------------
    virtual void beep() {}
    // A wave or MIDI file; false when it cannot be played.
    virtual bool play_sound(const std::string& /*path*/) { return false; }
    virtual void stop_sound() {}

    // --- dialogs ----------------------------------------------------------
    virtual void message_box(std::string_view /*caption*/, std::string_view /*text*/, MessageBoxIcon) {}
    virtual bool ask_yes_no(std::string_view /*caption*/, std::string_view /*text*/) { return false; }
    // A question before the program quits (Yes quits); by default asked as
    // any other yes/no question.
    virtual bool confirm_quit(std::string_view caption, std::string_view text) { return ask_yes_no(caption, text); }
    // The connection-trouble help for topic 1-5: `problem` names it in
    // double quotes, `help_topic` the help it links to. True when the user
    // asks not to be shown it again.
    virtual bool connection_help(int /*topic*/, std::string_view /*problem*/, std::string_view /*help_topic*/) {
        return false;
    }
    // Text entry; nullopt = Cancel.
    virtual std::optional<std::string> ask_text(std::string_view /*prompt*/, std::string_view /*initial*/) {
        return std::nullopt;
    }
    // File choice, of a file to write when `save` (it need not exist);
    // nullopt = Cancel.
    virtual std::optional<std::string> choose_file(std::string_view /*title*/, std::string_view /*dir*/,
                                                   std::string_view /*filter*/, bool /*save*/ = false) {
        return std::nullopt;
    }
    // Font choice starting from `current`; nullopt = Cancel.
    virtual std::optional<FontChoice> choose_font(std::string_view /*title*/, const FontChoice& /*current*/) {
        return std::nullopt;
    }
    // The setup dialog opened on a page, with a reason.
    virtual void setup_dialog(int /*page*/, std::string_view /*text*/) {}
    // A DCC offer asking for an answer; false = Cancel.
    virtual bool dcc_offer(std::string_view /*text*/) { return false; }
    // The channel dialog, shown without waiting for it: OK hands the edited
    // copy to apply_channel_dialog (commands/channel_dialog.h).
    virtual void channel_dialog(const ChannelDialogData& /*data*/) {}
    // The channels-list options, shown without waiting: OK hands the edited
    // copy to start_channels_list (commands/list_command.h).
    virtual void list_dialog(const ListDialogData& /*data*/) {}
    // A user's whois entry, shown (or updated) in its own window.
    virtual void user_info(const UserInfo& /*info*/) {}

    // --- scripts ---------------------------------------------------------
    // Whether the user asked to stop a running script (Ctrl+C, Break), or
    // the program is being ended. Asked at every step of a script, so it
    // must be cheap; a request is consumed.
    virtual bool break_requested() { return false; }

    // --- clipboard and shell ---------------------------------------------
    virtual void set_clipboard(std::string_view /*text*/) {}
    virtual std::string clipboard() { return {}; }
    // Open with the desktop's default handler; false on failure.
    virtual bool open_url(std::string_view /*url*/) { return false; }
    // Start a program with an argument list (no shell); false on failure.
    virtual bool run_program(const std::string& /*program*/, const std::vector<std::string>& /*args*/) {
        return false;
    }
};

} // namespace orlo
