#include "config/options.h"

#include <algorithm>
#include <array>
#include <limits>

#include "config/packed_line.h"
#include "config/profile.h"
#include "core/text.h"

namespace orlo {

namespace {

constexpr OptionField n0_fields[] = {
    {"cosu", &Settings::cosu, 0},
    {"sua", &Settings::sua, 1},
    {"bom", &Settings::bom, 0},
    {"idisplay", &Settings::idisplay, 0},
    {"highlight", &Settings::highlight, 0},
    {"notify", &Settings::notify, 0},
    {"ddedelay", &Settings::ddedelay, 200, 0, INT_MAX},
    {"rcwk", &Settings::rcwk, 0},
    {"caok", &Settings::caok, 0},
    {"ignore", &Settings::ignore, 0},
    {"fwb", &Settings::fwb, 1},
    {"lastafile", &Settings::lastafile, 0},
    {"doop", &Settings::doop, 0},
    {"protect", &Settings::protect, 0},
    {"sad", &Settings::sad, 0},
    {"gfsrm", &Settings::gfsrm, 0},
    {"bsc", &Settings::bsc, 1},
    {"das", &Settings::das, 0},
    {"perform", &Settings::perform, 0},
    {"accrm", &Settings::accrm, 0},
    {"psize", &Settings::psize, 512, 512, 4096},
    {"udmw", &Settings::udmw, 0},
    {"pom", &Settings::pom, 1},
    {"lastpfile", &Settings::lastpfile, 0},
    {"bgc", &Settings::bgc, 0},
    {"bcc", &Settings::bcc, 0},
};

constexpr OptionField n1_fields[] = {
    {"times", &Settings::times, 5, 0, INT_MAX},
    {"delay", &Settings::delay, 50, 0, 5000},
    {"olt", &Settings::olt, 0},
    {"oltc", &Settings::oltc, 0},
    {"olth", &Settings::olth, 0},
    {"oltm", &Settings::oltm, 0},
    {"olts", &Settings::olts, 0},
    {"mleb", &Settings::mleb, 0},
    {"lastrfile", &Settings::lastrfile, 0},
    {"bod", &Settings::bod, 1},
    {"smotd", &Settings::smotd, 0},
    {"aglh", &Settings::aglh, 1},
    {"autolc", &Settings::autolc, 0},
    {"autolqc", &Settings::autolqc, 0},
    {"boq", &Settings::boq, 1},
    {"bon", &Settings::bon, 1},
    {"sqoc", &Settings::sqoc, 1},
    {"iqw", &Settings::iqw, 1},
    {"woq", &Settings::woq, 0},
    {"lfwmg", &Settings::lfwmg, 0},
    {"bmwb", &Settings::bmwb, 1},
    {"boi", &Settings::boi, 1},
    {"nfpm", &Settings::nfpm, 1},
    {"aarrange", &Settings::aarrange, 0},
    {"mgets", &Settings::mgets, 5},
};

constexpr OptionField n2_fields[] = {
    {"accw", &Settings::accw, 0},
    {"pusd", &Settings::pusd, 1},
    {"minget", &Settings::minget, 0},
    {"bos", &Settings::bos, 1},
    {"ipmethod", &Settings::ipmethod, 0},
    {"lfr", &Settings::lfr, 1},
    {"lfc", &Settings::lfc, 1},
    {"rdl", &Settings::rdl, 1},
    {"acascade", &Settings::acascade, 0},
    {"tod", &Settings::tod, 60},
    {"tod2", &Settings::tod2, 120, 5, INT_MAX},
    {"acgw", &Settings::acgw, 0},
    {"acsw", &Settings::acsw, 0},
    {"lfe", &Settings::lfe, 1},
    {"linksbox", &Settings::linksbox, 1},
    {"osnnw", &Settings::osnnw, 0},
    {"bohw", &Settings::bohw, 0},
    {"fshow", &Settings::fshow, 1},
    {"ajpf", &Settings::ajpf, 0},
    {"tod3", &Settings::tod3, 120, 5, INT_MAX},
    {"msgs", &Settings::msgs, 20, 1, INT_MAX},
    {"mfs", &Settings::mfs, 10, 1, INT_MAX},
};

constexpr OptionField n3_fields[] = {
    {"sbbs", &Settings::sbbs, 500},
    {"ekmw", &Settings::ekmw, 0},
    {"anqu", &Settings::anqu, 0},
    {"dopttab", &Settings::dopttab, 0},
    {"rcod", &Settings::rcod, 0},
    {"minsend", &Settings::minsend, 0},
    {"raod", &Settings::raod, 1},
    {"tbar", &Settings::tbar, 1},
    {"ttips", &Settings::ttips, 1},
    {"fsend", &Settings::fsend, 0},
    {"ajcoi", &Settings::ajcoi, 0},
    {"agip", &Settings::agip, 1},
    {"eeml", &Settings::eeml, 0},
    {"eurl", &Settings::eurl, 0},
    {"unw", &Settings::unw, 0},
    {"anw", &Settings::anw, 0},
    {"sutwa", &Settings::sutwa, 3, 1, 3, true, 1},
    {"daqu", &Settings::daqu, 1},
    {"esounds", &Settings::esounds, 0},
    {"insr", &Settings::insr, 1},
    {"dwse", &Settings::dwse, 0},
    {"uedit", &Settings::uedit, 0},
    {"mil", &Settings::mil, 0},
    {"snaw", &Settings::snaw, 0},
    {"sjpc", &Settings::sjpc, 1},
    {"siaw", &Settings::siaw, 1},
    {"aref", &Settings::aref, 0},
    {"optiontab", &Settings::optiontab, 0},
    {"fident", &Settings::fident, 0},
};

constexpr OptionField n4_fields[] = {
    {"timdelay", &Settings::timdelay, 800},
    {"boqm", &Settings::boqm, 0},
    {"fillspaces", &Settings::fillspaces, 1},
    {"smic", &Settings::smic, 1},
    {"sqaw", &Settings::sqaw, 0},
    {"listmin", &Settings::listmin, 3},
    {"listmax", &Settings::listmax, 999},
    {"matchtext", &Settings::matchtext, 0},
    {"exclude", &Settings::exclude, 0},
    {"invmode", &Settings::invmode, 0},
    {"hnanc", &Settings::hnanc, 1},
    {"tse", &Settings::tse, 0},
    {"bp", &Settings::bp, 1},
    {"totop", &Settings::totop, 0},
    {"rtc", &Settings::rtc, 0},
    {"rtct", &Settings::rtct, 0},
    {"rtod", &Settings::rtod, 10},
    {"pnoc", &Settings::pnoc, 0},
    {"dscl", &Settings::dscl, 0},
    {"pfoc", &Settings::pfoc, 1},
    {"tabtop", &Settings::tabtop, 0},
    {"tabah", &Settings::tabah, 1},
    {"tabdccs", &Settings::tabdccs, 0},
};

constexpr OptionField n5_fields[] = {
    {"smdi", &Settings::smdi, 1},
    {"chmdi", &Settings::chmdi, 1},
    {"qmdi", &Settings::qmdi, 1},
    {"dccmdi", &Settings::dccmdi, 1},
    {"fmdi", &Settings::fmdi, 1},
    {"nmdi", &Settings::nmdi, 1},
    {"umdi", &Settings::umdi, 1},
    {"clmdi", &Settings::clmdi, 1},
    {"llmdi", &Settings::llmdi, 1},
    {"fsmdi", &Settings::fsmdi, 1},
    {"defport", &Settings::defport, 6667, 10, 65535, true, 6667},
    {"pdcc", &Settings::pdcc, 0},
    {"snotaw", &Settings::snotaw, 0},
    {"fupdate", &Settings::fupdate, 0},
    {"eeb", &Settings::eeb, 1},
    {"lmethod", &Settings::lmethod, 0},
    {"cmdi", &Settings::cmdi, 1},
    {"pflood", &Settings::pflood, 0},
    {"maxbytes", &Settings::maxbytes, 300, 100, INT_MAX},
    {"maxfq", &Settings::maxfq, 10},
    {"maxqm", &Settings::maxqm, 4},
    {"fqit", &Settings::fqit, 0, 0, INT_MAX},
    {"showtabs", &Settings::showtabs, 1},
    {"tabheight", &Settings::tabheight, 22, 22, 30},
    {"stripmask", &Settings::stripmask, 0},
    {"lsc", &Settings::lsc, 0},
    {"siw", &Settings::siw, 1},
};

constexpr std::array<std::span<const OptionField>, option_line_count> option_lines{
    n0_fields, n1_fields, n2_fields, n3_fields, n4_fields, n5_fields};

int to_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

int held_in_range(const OptionField& f, int v) {
    if (v >= f.lo && v <= f.hi) return v;
    if (f.replace) return f.fallback;
    return v < f.lo ? f.lo : f.hi;
}

} // namespace

Settings::Settings() { set_option_defaults(*this); }

std::span<const OptionField> option_line_fields(int line) {
    if (line < 0 || line >= option_line_count) return {};
    return option_lines[static_cast<std::size_t>(line)];
}

const OptionField* find_option(std::string_view name) {
    for (const auto& line : option_lines)
        for (const auto& f : line)
            if (equals_nocase(f.name, name)) return &f;
    return nullptr;
}

void set_option_defaults(Settings& s) {
    for (const auto& line : option_lines)
        for (const auto& f : line) s.*f.field = f.def;
}

void parse_option_line(Settings& s, int line, std::string_view text) {
    PackedCursor cursor(text);
    for (const auto& f : option_line_fields(line)) s.*f.field = held_in_range(f, to_int(nextval(cursor, f.def)));
}

void apply_option_rules(Settings& s) {
    // The online timer is only trusted when minutes and seconds are sane.
    if (s.oltm >= 60 || s.olts >= 60) s.olth = s.oltm = s.olts = 0;
    if (s.aglh) s.agip = 1;
    s.bp = 1;
}

std::string format_option_line(const Settings& s, int line) {
    std::string out;
    for (const auto& f : option_line_fields(line)) {
        if (!out.empty()) out += ',';
        out += std::to_string(s.*f.field);
    }
    return out;
}

void load_options(Settings& s, ProfileStore& store, const std::string& ini) {
    for (int line = 0; line < option_line_count; ++line)
        parse_option_line(s, line, store.gpps("Options", "n" + std::to_string(line), "", ini));
    apply_option_rules(s);
}

WriteResult saveoptions(const Settings& s, ProfileStore& store, const std::string& ini) {
    for (int line = 0; line < option_line_count; ++line)
        store.wpps("Options", "n" + std::to_string(line), format_option_line(s, line), ini);
    return store.flush(ini);
}

} // namespace orlo
