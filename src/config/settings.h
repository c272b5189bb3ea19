#pragma once
// Every setting of the client, as loaded from the settings file. One
// Settings object belongs to one client; nothing here is global.
#include <array>
#include <cstdint>
#include <string>

#include "core/line_list.h"

namespace orlo {

struct WavesSettings {      // [Waves]: sound files, absolute paths
    std::string query, notice, invite, disconnect, send;
};

struct ClicksSettings {     // [Clicks]: double-click commands
    std::string status, query, channel, nicklist, notify;
};

struct Settings {
    // Every [Options] field at its default (the defaults live in the option
    // table of options.cpp).
    Settings();

    // The packed [Options] lines; their order, defaults and clamps are the
    // option table's.
    // [Options] n0
    int cosu{}, sua{}, bom{}, idisplay{}, highlight{}, notify{};
    int ddedelay{}, rcwk{}, caok{}, ignore{}, fwb{}, lastafile{};
    int doop{}, protect{}, sad{}, gfsrm{}, bsc{}, das{};
    int perform{}, accrm{}, psize{}, udmw{}, pom{}, lastpfile{};
    int bgc{}, bcc{};
    // [Options] n1
    int times{}, delay{}, olt{}, oltc{}, olth{}, oltm{};
    int olts{}, mleb{}, lastrfile{}, bod{}, smotd{}, aglh{};
    int autolc{}, autolqc{}, boq{}, bon{}, sqoc{}, iqw{};
    int woq{}, lfwmg{}, bmwb{}, boi{}, nfpm{}, aarrange{};
    int mgets{};
    // [Options] n2
    int accw{}, pusd{}, minget{}, bos{}, ipmethod{}, lfr{};
    int lfc{}, rdl{}, acascade{}, tod{}, tod2{}, acgw{};
    int acsw{}, lfe{}, linksbox{}, osnnw{}, bohw{}, fshow{};
    int ajpf{}, tod3{}, msgs{}, mfs{};
    // [Options] n3
    int sbbs{}, ekmw{}, anqu{}, dopttab{}, rcod{}, minsend{};
    int raod{}, tbar{}, ttips{}, fsend{}, ajcoi{}, agip{};
    int eeml{}, eurl{}, unw{}, anw{}, sutwa{}, daqu{};
    int esounds{}, insr{}, dwse{}, uedit{}, mil{}, snaw{};
    int sjpc{}, siaw{}, aref{}, optiontab{}, fident{};
    // [Options] n4
    int timdelay{}, boqm{}, fillspaces{}, smic{}, sqaw{}, listmin{};
    int listmax{}, matchtext{}, exclude{}, invmode{}, hnanc{}, tse{};
    int bp{}, totop{}, rtc{}, rtct{}, rtod{}, pnoc{};
    int dscl{}, pfoc{}, tabtop{}, tabah{}, tabdccs{};
    // [Options] n5
    int smdi{}, chmdi{}, qmdi{}, dccmdi{}, fmdi{}, nmdi{};
    int umdi{}, clmdi{}, llmdi{}, fsmdi{}, defport{}, pdcc{};
    int snotaw{}, fupdate{}, eeb{}, lmethod{}, cmdi{}, pflood{};
    int maxbytes{}, maxfq{}, maxqm{}, fqit{}, showtabs{}, tabheight{};
    int stripmask{}, lsc{}, siw{};

    // [Orlo]
    std::string szUser, szEmail;
    std::array<std::string, 2> szNickName;  // nick, alternate nick
    std::string host;                       // the current server entry

    // [Local]
    std::string szLocalHost, szsip;
    std::uint32_t sip = 0;                  // [Local] longip

    // [Ident]
    bool identserver = false;
    std::string szUID;
    std::string szSYSTEM = "UNIX";
    int iport = 113;

    // [Files]
    std::string szServersFile;              // resolved server list file
    std::string urls_file;                  // resolved URL list file
    std::string addrbk_file;
    std::string browser;
    std::string finger_file;

    // [Text]
    std::string highlight_words;            // comma-separated
    std::string lastreset;
    std::string szAptitle;
    char commandchar = '/';
    std::string linesep = "-";              // empty: no separator line
    std::string szFingerMsg;
    std::string szQuitMsg;

    // [fileserver]
    std::string homedir, welcome;
    bool fserve_warning = true;

    int wizard = 0;                         // [wizard] warning bits

    // [Dirs]: each ends in '/'
    std::string senddir, szLBF, waves, midis, getdir;

    WavesSettings wave_files;
    ClicksSettings clicks;

    // [dccserver] n0
    int mserver = 0, mport = 59, msend = 0, mchat = 0, mfserve = 0, mlookup = 0;

    // [Socks]
    bool ufw = false;
    std::string szSOCKShn, szSOCKSuid, szSOCKSpw;
    int socks_port = 1080;

    std::string colours;                    // [colours] n0, kept as written
    std::array<int, 7> main_window{};       // [windows] main

    // Numbered-key lists, values as stored.
    LineList afiles, pfiles, rfiles;        // alias, popup and remote script files
    LineList szurl;                         // URL list (from the URL list file)
    LineList dccnicks;                      // [DCCNicks]
    LineList channels, channels_list;       // [Channels], [ChannelsList]
    LineList sznotify;                      // [Notify]
    LineList szperform;                     // [Perform]
    LineList dragdrop, dragdrop_shift;      // [Dragdrop] n and s keys
    LineList extensions;                    // [extensions]
    LineList szignore, szop, szprotect;     // [Ignore], [AutoOp], [Protect]
    LineList szfinger;                      // [Finger]
};

} // namespace orlo
