// One token evaluated by its kind: the channel word, variables, parameter
// words, the "$?" entries and identifiers.
#include <algorithm>

#include "commands/command_args.h"
#include "commands/command_run.h"
#include "commands/dispatcher.h"
#include "commands/run_budget.h"
#include "core/client.h"
#include "irc/parser.h"
#include "script/eval_context.h"
#include "script/identifiers.h"
#include "script/variables.h"

namespace orlo {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Empty unless the context window is a channel window; "#" and "$?#" depend on that emptiness.
std::string channel_name(EvalContext& x) {
    const WindowRecord* w = x.c.windows.findhwnd(x.hwnd);
    return w != nullptr && w->kind == WindowKind::Channel ? w->name : std::string{};
}

// Every finished value goes through refillparm, so an empty result becomes "$null" with the empty
// flag; only the list's first token is stored without a leading blank.
Step done(TokenList& t, TokenList::iterator it, std::string value) {
    refillparm(*it, std::move(value), it != t.begin());
    return Step::Done;
}

// The prefix character goes in front unless the value starts a channel name.
std::string with_prefix(std::string value, char prefix) {
    if (prefix == 0 || value.empty() || chanprefix(value) != 0) return value;
    return prefix + value;
}

// "$?" without a word to stand for: asks the user. Not while a remote
// event runs (there is no one to ask): the command is abandoned.
std::optional<std::string> ask(EvalContext& x, std::string_view prompt) {
    if (x.remote_event) return std::nullopt;
    std::string entered = x.c.ui.ask_text(prompt, {}).value_or(std::string{});
    // The answer is kept both in the context and in the run, where "$!" reads it back later.
    x.entered = entered;
    if (x.run != nullptr) x.run->entered = entered;
    return entered;
}

// Evaluates the one token at `it`; Retry is returned while argument tokens after it are still
// pending, and Stop abandons the command.
class TokenEval {
public:
    TokenEval(EvalContext& x, TokenList& t, TokenList::iterator it, TokenList::iterator end)
        : x(x), t(t), it(it), end(end) {}

    Step run();

private:
    Step dollar(std::string_view text, char prefix);
    Step entry(std::string_view rest, bool& produced, std::string& value);
    Step identifier(std::string_view text, std::string& value);
    Step builtin(const IdentifierEntry& e, std::string_view name, std::string& value);
    Step custom(std::string_view name, std::string& value);
    bool arguments_ready() const;
    std::vector<std::string> take_arguments();
    Step variable();

    EvalContext& x;
    TokenList& t;
    TokenList::iterator it;
    TokenList::iterator end;
};

// Cases are tried in a fixed order: "#$2" reaches dollar with '#' as its prefix when chanprefix
// accepts it, while "#chan" stays literal.
Step TokenEval::run() {
    const std::string text = it->text;
    if (text == "#") return done(t, it, channel_name(x));
    if (text.size() > 2 && text[1] == '$' && chanprefix(text) != 0) return dollar(std::string_view(text).substr(1), text[0]);
    if (text.front() == '#') return done(t, it, text);
    if (text.front() == '%') return text.size() == 1 ? done(t, it, text) : variable();
    // For "*N" or "*N-M", a bare "*3" gets a "-" appended, so it is evaluated as the range "3-"
    // over the parameter words.
    if (text.front() == '*' && text.size() > 1 && text.find_first_not_of("0123456789-", 1) == std::string::npos &&
        is_digit(text[1])) {
        std::string range = text.substr(1);
        if (range.find('-') == std::string::npos) range += '-';
        std::string value;
        (void)evaluate(range, value, x.words, 0);
        return done(t, it, value);
    }
    // In a chat query the window name, with exactly one leading "=", replaces "=$nick" and the
    // rest follows: window "bob" and token "=$nick," give "=bob,".
    if (text.starts_with("=$nick") && !x.remote_event) {
        const WindowRecord* w = x.c.windows.findhwnd(x.hwnd);
        if (w != nullptr && w->kind == WindowKind::Query && w->subkind == kSubChat)
            return done(t, it, (w->name.starts_with("=") ? w->name : "=" + w->name) + text.substr(6));
        return done(t, it, text);
    }
    if (text.front() != '$') {
        // "[[" and "]]" stand for the bracket characters themselves.
        if (text.starts_with("[[") || text.starts_with("]]")) return done(t, it, text.substr(1));
        return done(t, it, text);
    }
    // A lone "$" or "$$" is literal text.
    if (text == "$" || text == "$$") return done(t, it, text);
    return dollar(text, 0);
}

Step TokenEval::dollar(std::string_view text, char prefix) {
    // "$$" abandons the command when the value is empty.
    const bool needed = text.starts_with("$$");
    if (needed) text.remove_prefix(1);
    const std::string_view rest = text.substr(1);
    std::string value;
    bool prefixed = false; // parameter words and entries take the prefix
    if (is_digit(rest.front())) {
        (void)evaluate(rest, value, x.words, 0);
        prefixed = true;
    } else if (rest.front() == '!') {
        if (rest.size() > 1) return done(t, it, (needed ? "$$" : "$") + std::string(rest.substr(1)));
        value = x.run != nullptr ? x.run->entered : x.entered;
    } else if (rest.front() == '*') {
        if (x.run != nullptr && !x.run->loop_word.empty()) value = x.run->loop_word;
        else x.loop = true;
        value += rest.substr(1);
    } else if (rest.front() == '?') {
        bool produced = false;
        const Step s = entry(rest.substr(1), produced, value);
        if (s != Step::Done) return s;
        prefixed = true;
    } else {
        const Step s = identifier(rest, value);
        if (s != Step::Done) return s;
    }
    // Checked after every kind, so "$$1" with no first word stops the command.
    if (needed && value.empty()) return Step::Stop;
    // Only parameter words and entries take the channel prefix.
    return done(t, it, prefixed ? with_prefix(std::move(value), prefix) : std::move(value));
}

// "$?", "$?=\"prompt\"", "$?N" and "$?#".
Step TokenEval::entry(std::string_view rest, bool& produced, std::string& value) {
    std::string prompt = "Enter required &parameters:";
    std::string after;
    if (!rest.empty() && is_digit(rest.front())) {
        // When the parameter words give a value, nobody is asked; otherwise the digits and '-' are
        // skipped and what follows is appended to the answer.
        if (evaluate(rest, value, x.words, 0)) {
            produced = true;
            return Step::Done;
        }
        rest.remove_prefix(std::min(rest.find_first_not_of("0123456789-"), rest.size()));
        after = std::string(rest);
    } else if (rest.starts_with("#")) {
        value = channel_name(x);
        // "$?#" prefers the current channel and asks only when there is none.
        if (!value.empty()) {
            value += rest.substr(1);
            produced = true;
            return Step::Done;
        }
        prompt = "Enter channel name:";
        after = std::string(rest.substr(1));
    } else if (rest.starts_with("=\"")) {
        TokenList::iterator last;
        std::string quoted;
        // The quoted prompt may span several tokens; those after this one, up to the token with
        // the closing quote, are erased.
        if (extractquotesfl(t, it, quoted, last, after)) {
            prompt = quoted;
            t.erase(std::next(it), std::next(last));
        }
    } else {
        after = std::string(rest);
    }
    auto asked = ask(x, prompt);
    if (!asked) return Step::Stop;
    value = *asked;
    // The suffix only follows a non-empty answer, so an empty answer stays empty and becomes
    // "$null".
    if (!value.empty()) value += after;
    produced = !value.empty();
    return Step::Done;
}

// dovarid gets every word of the line and this token's index so it can tell a name being assigned
// from one being read; when it gives nothing, the token is kept as written and marked done.
Step TokenEval::variable() {
    std::vector<std::string> words;
    std::size_t index = 0;
    for (auto i = t.begin(); i != t.end(); ++i) {
        if (i == it) index = words.size();
        words.push_back(i->text);
    }
    auto value = dovarid(x.c, words, index);
    if (!value) {
        it->state = TokenState::Done;
        it->spaced = it != t.begin();
        return Step::Done;
    }
    return done(t, it, std::move(*value));
}

// True when the `group` tokens right after this one all exist and are done.
bool TokenEval::arguments_ready() const {
    auto a = std::next(it);
    for (int i = 0; i < it->group; ++i, ++a)
        if (a == t.end() || a->state != TokenState::Done) return false;
    return true;
}

// Removes the `group` tokens that follow this one and returns their texts; call it only after
// arguments_ready, so that each one exists.
std::vector<std::string> TokenEval::take_arguments() {
    std::vector<std::string> args;
    for (int i = 0; i < it->group; ++i) {
        const auto a = std::next(it);
        args.push_back(a->text);
        t.erase(a);
    }
    return args;
}

Step TokenEval::identifier(std::string_view text, std::string& value) {
    // Each identifier costs one run_step; false from it stops the command.
    if (!run_step(x.c)) return Step::Stop;
    if (const IdentifierEntry* e = match_identifier(text)) return builtin(*e, text, value);
    return custom(text, value);
}

// Arguments depend on the entry: None passes the text after the name as rest; Fixed and Any parse
// the parenthesised arguments into tokens once, then wait until they are done; FollowingWords
// takes every done token up to end.
Step TokenEval::builtin(const IdentifierEntry& e, std::string_view text, std::string& value) {
    IdentifierCall call{x.c, x.run, x.hwnd, x.remote_event, {}, {}, {}};
    std::size_t following = 0;
    switch (e.args) {
    case IdArgs::None:
        call.rest = text.substr(e.name.size());
        break;
    case IdArgs::Fixed:
    case IdArgs::Any:
        if (!it->args_parsed && !insertparms(x, t, it, end, e.args == IdArgs::Any ? kAnyArguments : e.count))
            return Step::Stop;
        if (!arguments_ready()) return Step::Retry;
        call.property = it->property;
        call.args = take_arguments();
        break;
    case IdArgs::FollowingWords:
        for (auto a = std::next(it); a != end; ++a, ++following) {
            if (a->state != TokenState::Done) return Step::Retry;
            call.args.push_back(a->text);
        }
        if (call.args.empty()) return fail(x, "* $" + std::string(e.name) + ": insufficient parameters");
        break;
    }
    // An entry without a handler gives an empty value.
    if (e.handler == nullptr) return Step::Done;
    IdentifierResult r = e.handler(call);
    if (r.error) return fail(x, std::move(r.text));
    value = std::move(r.text);
    // For None entries the text after the name is appended to the result unless drop_rest is set.
    if (e.args == IdArgs::None && !e.drop_rest) value += call.rest;
    // Only the following words that the handler reports as consumed are erased, capped at how many
    // were passed.
    for (std::size_t i = 0; i < std::min(r.consumed, following); ++i) t.erase(std::next(it));
    return Step::Done;
}

// A name no built-in has: the alias of that name, whose "/return" value
// becomes the token's value.
Step TokenEval::custom(std::string_view text, std::string& value) {
    // The text before "(" is the alias name; arguments are joined with single blanks into the
    // alias's parameter line.
    const auto paren = text.find('(');
    const std::string name(text.substr(0, paren));
    std::string params;
    if (paren != std::string_view::npos) {
        if (!it->args_parsed && !insertparms(x, t, it, end, kAnyArguments)) return Step::Stop;
        if (!arguments_ready()) return Step::Retry;
        for (const auto& a : take_arguments()) params += (params.empty() ? "" : " ") + a;
    }
    // Past the depth limit, without an alias seam, or when the alias would call itself, the token
    // gets an empty value.
    if (x.depth >= kMaxAliasDepth || !x.c.script.find_alias) return Step::Done;
    const auto body = x.c.script.find_alias(x.c, name);
    if (!body || body->id == x.alias) return Step::Done;
    std::string returned;
    // Mode 2 is passed on; any other mode runs the alias as mode 1.
    const int result = ndocommand(x.c, x.hwnd, body->lines, params, x.mode == 2 ? 2 : 1, x.depth + 1, body->id, &returned);
    if (result == kRunError || result == kRunHalt) return Step::Stop;
    // Only an explicit return sets the value; an alias that ends normally gives an empty value.
    if (result == kRunReturn) value = std::move(returned);
    return Step::Done;
}

} // namespace

Step eval_token(EvalContext& x, TokenList& tokens, TokenList::iterator it, TokenList::iterator end) {
    return TokenEval(x, tokens, it, end).run();
}

} // namespace orlo
