#pragma once
// The channels listing (321/322/323): the "Channels List" window filled with
// the entries the list options let through, and optionally "channels.txt".
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orlo {

struct Client;
struct ParsedLine;

struct ChannelsListOptions {
    // Lower-case words; an entry's lower-cased name (and topic with
    // `matchtext`) must contain none of `exclude` and, when `include` is not
    // empty, at least one of `include`. Set by the list parameters dialog.
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool list_file = false; // also write the shown entries to channels.txt
};

struct ChannelsListing {
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    bool InListing = false;
    int shown = 0;
    int received = 0;
    std::unique_ptr<std::FILE, FileCloser> file;
    ChannelsListOptions options;
};

// Opens or clears the list window and starts counting.
void ResetListWindow(Client& c);
// Closes the file, sets the final title and ends the listing.
void FinishListWindow(Client& c);
// One 322 reply; its trailing parameter is the topic.
void add_list_entry(Client& c, const ParsedLine& line);

} // namespace orlo
