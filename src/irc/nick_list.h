#pragma once
// Channel nick lists. A channel window's `items` hold one row per member:
// operators first, then voiced members, then the rest, each group ascending
// by nick ignoring ASCII case, a nick equal to one present after it. Row
// nodes: text = nick, value = status (3 operator, 2 voiced, 1 member),
// flag bit 0 = row selected, reserved[0] = row colour, reserved[1] = the
// prefix character the row shows ('@', '+', '~', '%' ... or 0): the highest
// of the prefixes the member holds, which the index keeps beside the row.
//
// Beside the rows each channel has an index (by nick, and by place in the
// order) so that finding a nick, its insertion place and its row number
// takes log time: a NAMES burst of thousands of nicks stays fast, and the
// front end is told each row inserted, removed or changed by its number.
// The rows are the truth; the index is rebuilt from them whenever it no
// longer matches. Across the channels, every nick names the windows whose
// index holds it, so that a QUIT or NICK finds its channels without
// searching every one; that is why the rows of channel windows change only
// through the functions below.
#include <cstddef>
#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/line_list.h"
#include "display/window_record.h"
#include "irc/fold.h"

namespace orlo {

struct Client;
struct WindowRecord;
struct ServerFeatures;

// Member status values; kDevoice is only ever requested (remove a voice).
enum : int { kNotOnChannel = 0, kMember = 1, kVoiced = 2, kOperator = 3, kDevoice = 4 };

// Nicks this long or longer, and empty nicks, are never stored.
inline constexpr std::size_t kNickLimit = 100;

inline constexpr std::uint32_t kRowSelected = 1;

// The list box's view of the rows, kept as row handles so that inserting
// above them keeps the same rows in view. The front end sets them and the
// number of rows it shows (0 = unknown).
struct NickRowView {
    LineList::iterator top{}, caret{};
    bool has_top = false, has_caret = false;
    int visible_rows = 0;
};

class NickIndex {
public:
    struct Key {
        int group = 0;        // 0 operators, 1 voiced, 2 the rest
        std::string nick;
        std::uint64_t seq = 0; // arrival order among equal nicks
    };
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const;
    };
    // A tree that also answers "how many keys come before this one".
    using Order = __gnu_pbds::tree<Key, LineList::iterator, KeyLess, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    struct Entry {
        LineList::iterator row;
        Order::iterator place;
        // Every status prefix the member holds, highest first: taking one
        // leaves the others ("-o" on an op with voice leaves "+").
        std::string held;
    };

    Order order;
    std::unordered_map<std::string, Entry, NocaseHash, NocaseEqual> by_nick; // key: the nick, any case
    std::uint64_t next_seq = 0;
    NickRowView view;
};

// Nick (any case) -> handles of the channel windows whose index holds it.
using NickChannels = std::unordered_map<std::string, std::vector<WindowHandle>, NocaseHash, NocaseEqual>;

// Selection and colour of a row removed under `nickchange`, for the re-add.
struct KeptRow {
    bool valid = false;
    std::uint32_t flag = 0;
    std::uint32_t colour = 0;
    std::string held;
};

// The index of a channel window's rows.
NickIndex& nick_index(Client& c, WindowRecord& w);

// The nick's status on the channel window, kNotOnChannel when absent.
int member_status(Client& c, WindowRecord& w, std::string_view nick);

// Adds the nick or changes its status (3, 2, 1, or 4 = take the voice);
// returns the status applied. Voicing an operator, or taking an operator's
// voice, changes nothing. `shown` is the row's prefix character (0 = the
// status's own, '@' or '+'). Refuses empty and over-long nicks (returns
// kNotOnChannel). Uses and clears `nickchange`.
int set_member(Client& c, WindowRecord& w, std::string_view nick, int status, char shown = 0);

// MODE +o/-o, +v/-v...: gives or takes the status whose prefix character
// is `prefix`, keeping every other the nick holds; the row shows the highest
// still held. Returns the status now shown, kNotOnChannel when absent.
int set_member_prefix(Client& c, WindowRecord& w, std::string_view nick, char prefix, bool give);

// Removes the nick; returns its old status (kNotOnChannel when absent).
// Under `nickchange` the row's selection and colour are kept for the re-add.
int remove_member(Client& c, WindowRecord& w, std::string_view nick);

// The prefix character the nick's row shows (0 when absent or none).
char member_prefix(Client& c, WindowRecord& w, std::string_view nick);

// The classic form on a channel name: mode 2 asks, 0 removes, 1 adds or
// changes. kNotOnChannel without a window for the channel.
int user(Client& c, std::string_view nick, std::string_view channel, int mode, int status);

// Strips every prefix character of the server's PREFIX from the front of a
// NAMES word; returns the status (3 for '~' '&' '@', 2 for '%' '+' and any
// other prefix below them, 1 without prefix) and sets `shown` to the highest
// prefix character (0 without prefix). `listed`, when given, gets every
// prefix of the word, highest first.
int strip_nick_prefixes(const ServerFeatures& f, std::string_view& word, char& shown, std::string* listed = nullptr);

// A NAMES reply for the channel begins: its rows go, while the statuses
// each member held are kept for the reply's rows until end_names.
void begin_names(Client& c, WindowRecord& w);
void end_names(Client& c);

// One NAMES word ("@nick", "~@nick", "nick"): adds the nick with its status,
// or gives a present nick that status and prefix. A word with one prefix
// that is the highest the nick holds keeps the lower ones it holds (servers
// without multi-prefix list only the highest). Returns the status
// applied (kNotOnChannel when refused or nothing changed). Tells the front
// end.
int add_nick(Client& c, WindowRecord& w, std::string_view word);

// A whole NAMES text (words separated by blanks) with one front-end update.
void add_nicks(Client& c, WindowRecord& w, std::string_view names);

// Every row of the channel goes (the user is no longer on it).
void clear_members(Client& c, WindowRecord& w);

// The nick is on at least one open channel window.
bool onchannel(Client& c, std::string_view nick);

// The open channel windows the nick is on, in window order.
std::vector<WindowRecord*> member_channels(Client& c, std::string_view nick);

// Drops the indexes of channel windows that are no longer open.
void drop_closed_indexes(Client& c);

// The row as the list box shows it: the prefix character, then the nick.
std::string nick_row_text(const DisplayLine& row);

} // namespace orlo
