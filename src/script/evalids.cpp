// The passes over a token list: bracket sections first, then full passes
// until every token is done, with "$+" joining its neighbours.
#include "core/client.h"
#include "display/print.h"
#include "script/eval_context.h"

namespace orlo {

namespace {

void erase(TokenList& t, TokenList::iterator it) { t.erase(it); }

// A token marked empty adds nothing to a join, whatever text it still holds.
std::string value_of(const Token& t) { return t.empty ? std::string{} : t.text; }

// Holds the context and the token list for one evaluation. `passes` counts bracket sections,
// bracket passes and full passes together against kMaxEvalPasses.
class Passes {
public:
    Passes(EvalContext& x, TokenList& t) : x(x), t(t) {}

    Step bracket_pass();
    Step full_pass(bool& complete);
    int passes = 0;

private:
    Step section(TokenList::iterator open, TokenList::iterator close);
    Step at(TokenList::iterator it, TokenList::iterator begin, TokenList::iterator end, bool in_bracket,
            TokenList::iterator& next);
    Step join_in_bracket(TokenList::iterator it, TokenList::iterator begin, TokenList::iterator end,
                         TokenList::iterator& next);
    Step join_in_pass(TokenList::iterator it, TokenList::iterator& next);

    EvalContext& x;
    TokenList& t;
};

// Evaluates the token at `it`; `next` receives where the walk goes on.
Step Passes::at(TokenList::iterator it, TokenList::iterator begin, TokenList::iterator end, bool in_bracket,
                TokenList::iterator& next) {
    // Braces are removed wherever the walk meets them, and the walk continues at the token after
    // them.
    if (it->text == "{" || it->text == "}") {
        next = t.erase(it);
        return Step::Done;
    }
    if (it->text.starts_with("$+"))
        return in_bracket ? join_in_bracket(it, begin, end, next) : join_in_pass(it, next);
    const Step s = eval_token(x, t, it, end);
    next = std::next(it);
    return s;
}

// Inside a bracket section the join is made at once and the joined text is
// evaluated as a token of its own: "[ $ $+ me ]" is the value of $me.
Step Passes::join_in_bracket(TokenList::iterator it, TokenList::iterator begin, TokenList::iterator end,
                             TokenList::iterator& next) {
    const auto after = std::next(it);
    // A "$+" that opens the section has no left neighbour and is simply dropped.
    if (it == begin) {
        t.erase(it);
        next = after;
        return Step::Done;
    }
    const auto prev = std::prev(it);
    t.erase(it);
    // With nothing after it in the section, the "$+" is dropped and the left token stays as it is.
    if (after == end) {
        next = after;
        return Step::Done;
    }
    // The raw texts are joined before either side has been evaluated. Resetting group, args_parsed
    // and state makes the joined text evaluate afresh, as in "$" + "me" giving "$me".
    prev->text = value_of(*prev) + value_of(*after);
    prev->empty = false;
    prev->group = 0;
    prev->args_parsed = false;
    t.erase(after);
    if (prev->text.empty()) {
        // An empty join is stored as an empty value rather than evaluated.
        refillparm(*prev, {}, prev != t.begin());
        next = std::next(prev);
        return Step::Done;
    }
    prev->state = TokenState::Pending;
    return at(prev, begin, end, true, next);
}

// In a full pass the join waits until both neighbours are done.
Step Passes::join_in_pass(TokenList::iterator it, TokenList::iterator& next) {
    const auto after = std::next(it);
    // A "$+" with no token on one side, or followed by another "$+", joins nothing and is removed.
    if (it == t.begin() || after == t.end() || after->text.starts_with("$+")) {
        next = t.erase(it);
        return Step::Done;
    }
    const auto prev = std::prev(it);
    // The join waits in the Joining state; Retry marks the pass incomplete, so another full pass
    // comes back to it.
    if (prev->state != TokenState::Done || after->state != TokenState::Done) {
        it->state = TokenState::Joining;
        next = after;
        return Step::Retry;
    }
    const std::string joined = value_of(*prev) + value_of(*after);
    // The joined value replaces the left token and keeps that token's spacing.
    refillparm(*prev, joined, prev->spaced);
    t.erase(it);
    next = t.erase(after);
    return Step::Done;
}

Step Passes::section(TokenList::iterator open, TokenList::iterator close) {
    ++passes;
    const auto first = std::next(open);
    // A section holding a single token always has that token evaluated, even if it was already
    // marked Done.
    if (std::next(first) == close) first->state = TokenState::Pending;
    for (auto it = std::next(open); it != close;) {
        if (it->state == TokenState::Done) {
            ++it;
            continue;
        }
        TokenList::iterator next;
        // at() may erase tokens, so the walk goes on from the `next` it returns.
        if (at(it, std::next(open), close, true, next) == Step::Stop) return Step::Stop;
        it = next;
    }
    return Step::Done;
}

Step Passes::bracket_pass() {
    ++passes;
    bool restart = true;
    // `open` keeps the last "[" seen, so the first "]" met closes the innermost section. Each
    // empty "[ ]" pair is removed and the scan starts over. After a section that had two or more
    // "[" before it, the scan restarts so that the outer sections become innermost; otherwise it
    // goes on after the "]".
    while (restart) {
        restart = false;
        int count = 0;
        auto open = t.end();
        for (auto it = t.begin(); it != t.end();) {
            if (it->text == "[") {
                ++count;
                open = it++;
                continue;
            }
            if (it->text != "]" || open == t.end()) {
                ++it;
                continue;
            }
            const auto close = it;
            if (std::next(open) == close) {
                erase(t, open);
                erase(t, close);
                restart = true;
                break;
            }
            if (section(open, close) == Step::Stop) return Step::Stop;
            // Erasing other list elements leaves this iterator valid, so `stop` can be taken
            // before the brackets go.
            const auto stop = std::next(close);
            erase(t, open);
            erase(t, close);
            if (count >= 2 || passes >= kMaxEvalPasses) {
                // Once the pass limit is reached, no more restarts happen, and evalids' full-pass
                // loop does not run.
                restart = count >= 2 && passes < kMaxEvalPasses;
                break;
            }
            open = t.end();
            it = stop;
        }
    }
    // The first token is written without a blank before it.
    if (!t.empty()) t.front().spaced = false;
    return Step::Done;
}

Step Passes::full_pass(bool& complete) {
    ++passes;
    complete = true;
    // Tokens already Done are skipped, so later passes only revisit pending work and waiting
    // joins.
    for (auto it = t.begin(); it != t.end();) {
        if (it->state == TokenState::Done) {
            ++it;
            continue;
        }
        TokenList::iterator next;
        const Step s = at(it, t.begin(), t.end(), false, next);
        if (s == Step::Stop) return s;
        if (s == Step::Retry) complete = false;
        it = next;
    }
    // A token still not Done, such as a waiting "$+", leaves the pass incomplete even if every
    // step returned Done.
    for (const Token& tok : t)
        if (tok.state != TokenState::Done) complete = false;
    return Step::Done;
}

} // namespace

Step fail(EvalContext& x, std::string message) {
    // Only a leading "*" is replaced by the mark; the rest of the message is kept as it is.
    if (!message.empty() && message.front() == '*') message.front() = kScriptErrorMark;
    x.error = std::move(message);
    return Step::Stop;
}

int evalids(EvalContext& x, TokenList& tokens) {
    Passes p(x, tokens);
    if (p.bracket_pass() == Step::Stop) return 0;
    // Bracket work counts toward the same limit, so heavy bracket use leaves fewer full passes.
    while (p.passes < kMaxEvalPasses) {
        bool complete = false;
        if (p.full_pass(complete) == Step::Stop) return 0;
        if (complete) return 1;
    }
    // Running out of passes prints to the status window and leaves x.error empty.
    Pp(x.c, x.c.status_window(), "* Error evaluating command!", x.c.colours.CTCP);
    return 0;
}

} // namespace orlo
