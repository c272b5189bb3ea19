// Entry points of the evaluator: a command's words for the dispatcher and
// the conditions, and a plain line.
#include "script/evaluator.h"

#include "commands/command_args.h"
#include "commands/command_run.h"
#include "commands/dispatcher.h"
#include "core/client.h"
#include "script/eval_context.h"
#include "script/variables.h"

namespace orlo {

namespace {

// Copies the run's state into a fresh context; mode 2 marks a remote event.
EvalContext context_of(Client& c, CommandRun& run) {
    EvalContext x{c};
    x.hwnd = run.hwnd;
    x.run = &run;
    x.words = &run.words;
    x.alias = run.alias;
    x.depth = run.depth;
    x.mode = run.mode;
    x.remote_event = run.mode == 2;
    x.entered = run.entered;
    return x;
}

TokenList tokens_of(const std::vector<std::string>& words) {
    TokenList t;
    for (const auto& w : words) {
        // Empty words are dropped, so the token list can be shorter than the words, and only
        // tokens after the first are marked as spaced.
        if (w.empty()) continue;
        Token tok;
        tok.text = w;
        tok.spaced = !t.empty();
        // Words that nowork accepts start as Done and are never evaluated.
        if (nowork(w)) tok.state = TokenState::Done;
        t.push_back(std::move(tok));
    }
    return t;
}

bool evaluate_in_run(Client& c, CommandRun& run, std::vector<std::string>& words, bool& loop, bool keep_empty) {
    EvalContext x = context_of(c, run);
    TokenList t = tokens_of(words);
    const int result = evalids(x, t);
    // `loop` is passed back even when evaluation fails.
    loop = x.loop;
    if (result != 1) {
        if (!x.error.empty()) run.error = std::move(x.error);
        return false;
    }
    words.clear();
    // The words are rebuilt from the tokens, so their number can change. With keep_empty an empty
    // token keeps the text it holds; otherwise it becomes an empty word.
    for (const Token& tok : t) words.push_back(tok.empty && !keep_empty ? std::string{} : tok.text);
    return true;
}

} // namespace

bool evaluate_command(Client& c, CommandRun& run, std::vector<std::string>& tokens, bool& loop) {
    (void)rewrite_assignment(tokens);
    return evaluate_in_run(c, run, tokens, loop, false);
}

bool evaluate_words(Client& c, CommandRun& run, std::vector<std::string>& words) {
    bool loop = false;
    return evaluate_in_run(c, run, words, loop, true);
}

bool evalline(Client& c, WindowHandle hwnd, std::string& text) {
    const auto start = text.find_first_not_of(' ');
    // A line of blanks becomes empty and counts as evaluated.
    if (start == std::string::npos) {
        text.clear();
        return true;
    }
    // Kept so that showerror gets the line exactly as it was given.
    const std::string original = text;
    TokenList t = tokenize(std::string_view(text).substr(start));
    while (!t.empty() && t.front().text == "{") t.pop_front();
    if (!t.empty()) t.front().spaced = false;
    EvalContext x{c};
    x.hwnd = hwnd;
    if (evalids(x, t) != 1) {
        if (!x.error.empty()) showerror(c, hwnd, original, x.error);
        return false;
    }
    std::string out;
    for (const Token& tok : t) {
        if (tok.state != TokenState::Done || tok.empty) continue;
        const bool blank = tok.spaced && !out.empty();
        // Output stops at the first token that would bring the line to kCommandLineMax, so the
        // result stays shorter than that limit.
        if (out.size() + (blank ? 1 : 0) + tok.text.size() >= kCommandLineMax) break;
        if (blank) out += ' ';
        out += tok.text;
    }
    text = std::move(out);
    return true;
}

} // namespace orlo
