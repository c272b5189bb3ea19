// The catalogue of built-in identifiers. Within the names of one first
// letter the order is the matching order: the first name the token begins
// with wins, so a shorter name listed earlier takes a longer one that
// starts the same way ("$crlf" is "$cr" then "lf").
#include <array>
#include <cstddef>

#include "core/text.h"
#include "script/identifier_handlers.h"
#include "script/identifiers.h"

namespace orlo {

namespace {

constexpr IdentifierEntry none(std::string_view name, IdentifierHandler handler) {
    return {name, IdArgs::None, 0, false, false, handler};
}
// Must stand alone in its token.
constexpr IdentifierEntry alone(std::string_view name, IdentifierHandler handler) {
    return {name, IdArgs::None, 0, true, false, handler};
}
// Text after the name is dropped.
constexpr IdentifierEntry dropping(std::string_view name, IdentifierHandler handler) {
    return {name, IdArgs::None, 0, false, true, handler};
}
constexpr IdentifierEntry args(std::string_view name, int count, IdentifierHandler handler) {
    return {name, IdArgs::Fixed, count, false, false, handler};
}
constexpr IdentifierEntry words(std::string_view name) {
    return {name, IdArgs::FollowingWords, 0, false, false, nullptr};
}

// Entries without a handler (DCC, the IPC service, notify, URLs, timers,
// links, MIDI, file dialogs, script files, user levels) yield nothing.
constexpr std::array kCatalogue{
    args("abs", 1, doabsid),
    none("active", doactiveid),
    none("adate", doadateid),
    args("address", 2, doaddressid),
    none("address", doqaddressid),
    args("addtok", 3, doaddtokid),
    args("alias", 1, doaliasid),
    args("asc", 1, doascid),
    args("asctime", 1, doasctimeid),
    none("away", doawayid),

    args("calc", 1, docalcid),
    none("cb", docbid),
    args("chan", 1, dochanid),
    args("channel", 1, dochanid),
    none("chan", docurchanid),
    args("chat", 1, nullptr),
    args("chr", 1, dochrid),
    args("comchan", 2, docomchanid),
    args("count", 2, docountid),
    none("cr", docrid),
    none("ctime", doctimeid),

    none("date", dodateid),
    none("day", dodayid),
    none("ddename", nullptr),
    words("dde"),
    words("dir"),
    none("dlevel", dodlevelid),
    args("duration", 1, dodurationid),

    args("editbox", 1, doeditboxid),
    none("email", doemailid),
    args("exists", 1, doexistsid),

    dropping("false", dofalseid),
    args("findfile", 3, dofindfileid),
    args("findtok", 3, dofindtokid),
    words("file"), // never "$filename" (see match_identifier)
    args("fserv", 1, nullptr),
    none("fulldate", dofulldateid),

    args("get", 1, nullptr),
    args("getdir", 1, nullptr),
    none("getdir", dogetdirid),
    args("gettok", 3, dogettokid),
    args("group", 1, nullptr),

    words("hfile"),
    none("host", dohostid),

    args("ial", 2, doialid),
    args("ialchan", 3, doialchanid),
    none("idle", doidleid),
    args("ignore", 1, doignoreid),
    none("inmidi", nullptr),
    args("instok", 4, doinstokid),
    args("int", 1, dointid),
    none("ip", doipid),

    args("left", 2, doleftid),
    args("len", 1, dolenid),
    args("level", 1, nullptr),
    alone("lf", dolfid),
    args("line", 2, dolineid),
    args("lines", 1, dolinesid),
    args("link", 1, nullptr),
    args("lof", 1, dolofid),
    none("logdir", dologdirid),
    args("longip", 1, dolongipid),
    args("lower", 1, dolowerid),
    none("ltimer", nullptr),

    args("maddress", 1, nullptr),
    args("mask", 2, domaskid),
    none("me", domeid),
    args("mid", 3, domidid),
    none("mididir", domididirid),

    args("nick", 2, donickid),
    none("nick", nullptr),
    args("nofile", 1, donofileid),
    args("nopath", 1, donopathid),
    args("nopnick", 2, donopnickid),
    args("notify", 1, nullptr),
    dropping("null", donullid),
    args("nvnick", 2, donvnickid),

    none("online", doonlineid),
    args("opnick", 2, doopnickid),
    none("orlodir", doorlodirid),
    none("orloini", doorloiniid),

    none("parms", doparmsid),
    dropping("parm", doparmid), // the rest of the token names the words
    none("pnick", dopnickid),
    args("pos", 2, doposid),
    alone("port", doportid),

    args("query", 1, doqueryid),

    args("r", 2, dorandid),
    args("rand", 2, dorandid),
    words("readini"),
    words("read"),
    args("remove", 2, doremoveid),
    args("remtok", 3, doremtokid),
    args("replace", 3, doreplaceid),
    args("reptok", 4, doreptokid),
    none("result", doresultid),
    args("right", 2, dorightid),
    args("round", 2, doroundid),

    args("script", 1, doscriptid),
    none("script", nullptr),
    args("sline", 2, doslineid),
    args("snick", 2, dosnickid),
    none("snicks", dosnicksid),
    none("snotify", nullptr),
    args("str", 2, dostrid),
    args("strip", 1, dostripid),
    args("send", 1, nullptr),
    args("server", 1, doserverlistid),
    none("server", doserverid),

    none("ticks", doticksid),
    none("timestamp", dotimestampid),
    args("timer", 1, nullptr),
    none("timezone", dotimezoneid),
    none("time", dotimeid),
    none("titlebar", dotitlebarid),
    args("token", 3, dotokenid),
    dropping("true", dotrueid),

    args("upper", 1, doupperid),
    args("url", 1, nullptr),
    none("url", nullptr),
    none("usermode", dousermodeid),

    none("version", doversionid),
    args("vnick", 2, dovnickid),

    none("wavedir", dowavedirid),
    args("window", 1, dowindowid),
};

// Where each first letter's names begin and end in the catalogue.
struct Group {
    std::size_t begin = 0;
    std::size_t end = 0;
};

constexpr std::array<Group, 26> make_groups() {
    std::array<Group, 26> groups{};
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const auto letter = static_cast<std::size_t>(kCatalogue[i].name.front() - 'a');
        if (groups[letter].end == 0) groups[letter].begin = i;
        groups[letter].end = i + 1;
    }
    return groups;
}

constexpr std::array<Group, 26> kGroups = make_groups();

// Every name is lower case and its letter's names stand together, so that
// a group is one run of the catalogue.
constexpr bool groups_contiguous() {
    for (std::size_t letter = 0; letter < kGroups.size(); ++letter)
        for (std::size_t i = kGroups[letter].begin; i < kGroups[letter].end; ++i) {
            for (char ch : kCatalogue[i].name)
                if (ch < 'a' || ch > 'z') return false;
            if (static_cast<std::size_t>(kCatalogue[i].name.front() - 'a') != letter) return false;
        }
    return true;
}
static_assert(groups_contiguous());

bool matches(const IdentifierEntry& e, std::string_view text) {
    if (!has_prefix_nocase(text, e.name)) return false;
    const std::string_view rest = text.substr(e.name.size());
    switch (e.args) {
    case IdArgs::Fixed:
    case IdArgs::Any: return !rest.empty() && rest.front() == '(';
    case IdArgs::None: return !e.alone || rest.empty();
    case IdArgs::FollowingWords:
        // "$filename" is the DCC event's word, not the file dialog.
        return !(e.name == "file" && has_prefix_nocase(text, "filename"));
    }
    return false;
}

} // namespace

const IdentifierEntry* match_identifier(std::string_view text) {
    if (text.empty()) return nullptr;
    const char first = to_lower_ascii(text.front());
    if (first < 'a' || first > 'z') return nullptr;
    const Group& g = kGroups[static_cast<std::size_t>(first - 'a')];
    for (std::size_t i = g.begin; i < g.end; ++i)
        if (matches(kCatalogue[i], text)) return &kCatalogue[i];
    return nullptr;
}

} // namespace orlo
