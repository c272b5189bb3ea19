#pragma once
// orlo-cli's command line: its own options and the client's arguments.
#include <string>
#include <vector>

#include "answers.h"

namespace orlo::cli {

struct CliOptions {
    bool json = false;    // --json: one JSON event per line
    bool stay = false;    // --stay: keep running after the end of input
    bool version = false; // --version
    bool help = false;    // --help
    int width = 0;        // --width N: text width for wrapping; 0 = choose
    Answers answers;      // --answer KIND=ANSWER, repeatable
    // The client's own arguments (nick, server, channels, key, settings
    // file), in order, for the start-up code.
    std::vector<std::string> client_args;
};

struct ParsedArgs {
    CliOptions options;
    std::string error; // empty when the command line is usable
};

// args excludes the program name.
ParsedArgs parse_cli_args(const std::vector<std::string>& args);

std::string usage_text();

} // namespace orlo::cli
