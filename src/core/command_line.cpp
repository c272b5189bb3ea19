/*
 * Splits the program's argument string at blanks and applies the words, left to right, to the
 * client's server link, nicknames and settings file path. A channel word, "-j", "-p" and "-s" fill
 * the join string or the server and mark the start as a server start. Any word that is not a
 * recognised option is read as a settings file name, which may be quoted across several words.
 */
#include "core/command_line.h"

#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

bool is_option(std::string_view word, std::string_view option) { return equals_nocase(word, option); }

bool is_channel_word(std::string_view word) {
    return !word.empty() && (word.front() == '#' || word.front() == '&' || word.front() == '+');
}

// A settings file name from args[i] on; a quoted name takes the words up to
// the one holding the closing quote. i is left on the name's last word.
std::string file_name(const std::vector<std::string>& args, std::size_t& i) {
    // A name given as "\"my", "file.ini\"" becomes "my file.ini", with i left on the second word;
    // with no closing quote it runs to the last word.
    const std::string& first = args[i];
    if (first.empty() || first.front() != '"') return first;
    std::string name = first.substr(1);
    while (name.find('"') == std::string::npos && i + 1 < args.size()) name += " " + args[++i];
    return name.substr(0, name.find('"'));
}

} // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // Runs of blanks yield no empty words: "a  b" gives two words.
        const auto start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const auto end = line.find(' ', start);
        words.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

void ProcessCmdLine(Client& c, const std::vector<std::string>& args) {
    ServerLink& s = c.server;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool has_value = i + 1 < args.size();
        const bool takes_value = is_option(word, "-n") || is_option(word, "-s") || is_option(word, "-j") ||
                                 is_option(word, "-p") || is_option(word, "-i");
        // The remaining arguments are ignored once an option lacks its value, so "-n" as the last
        // word changes nothing.
        if (takes_value && !has_value) break; // an option missing its value ends the line
        if (is_channel_word(word)) {
            s.joinstr = word;
            s.IsServer = true;
        } else if (is_option(word, "-n")) {
            const std::string& nicks = args[++i];
            // "joe,jim" sets the nickname to joe and the alternate to jim; with no comma only the
            // first nickname changes.
            const auto comma = nicks.find(',');
            c.settings.szNickName[0] = nicks.substr(0, comma);
            if (comma != std::string::npos) c.settings.szNickName[1] = nicks.substr(comma + 1);
        } else if (is_option(word, "-s")) {
            s.szCHN = args[++i];
            s.IsServer = true;
        } else if (is_option(word, "-j")) {
            s.joinstr = args[++i];
            s.IsServer = true;
        } else if (is_option(word, "-p")) {
            const std::string& key = args[++i];
            // The key is added only after a join string already given, so a "-p" before "-j" or a
            // channel word loses its key.
            if (!s.joinstr.empty()) s.joinstr += " " + key;
            s.IsServer = true;
        } else if (is_option(word, "-d") && !has_value) {
            // A switch of old that nothing reads any more.
        } else {
            // "-i" is skipped to reach its file name; for any other word, the word itself starts
            // the name.
            if (is_option(word, "-i")) ++i;
            c.paths.szINI = makeszini(c.paths, file_name(args, i));
        }
    }
}

} // namespace orlo
