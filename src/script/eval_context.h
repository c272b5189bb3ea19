#pragma once
// The evaluator's working state for one token list, and the steps the
// evaluation files share.
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"
#include "script/tokens.h"

namespace orlo {

struct Client;
struct CommandRun;

// Script errors travel with this byte in place of their leading "*".
inline constexpr char kScriptErrorMark = 0x04;
// Most passes over one token list before evaluation gives up.
inline constexpr int kMaxEvalPasses = 200;
// Longest identifier argument.
inline constexpr std::size_t kMaxArgument = 600;
// insertparms' count for "any number of at least one".
inline constexpr int kAnyArguments = 99;

struct EvalContext {
    explicit EvalContext(Client& c) : c(c) {}

    Client& c;
    WindowHandle hwnd = 0;
    CommandRun* run = nullptr;                       // null outside a command run
    const std::vector<std::string>* words = nullptr; // $1 = (*words)[1]; null: none
    const void* alias = nullptr;                     // the alias being run
    int depth = 0;
    int mode = 1;
    bool remote_event = false;
    bool loop = false;    // a "$*" asked for one run per parameter word
    std::string error;    // a marked script error, when evaluation failed on one
    std::string entered;  // the text of the last "$?" entry
};

enum class Step { Done, Retry, Stop };

// 1 when every token is evaluated; 0 when the command must not run
// (ctx.error holds a message when there is one to show).
int evalids(EvalContext& x, TokenList& tokens);

// Evaluates the token at `it` by its kind (not "{", "}" or "$+"); tokens
// from `it` up to `end` may be consumed as its arguments.
Step eval_token(EvalContext& x, TokenList& tokens, TokenList::iterator it, TokenList::iterator end);

// Parses the parenthesised arguments of the identifier token at `it` into
// tokens after it. False on a malformed list (the message is in x.error).
bool insertparms(EvalContext& x, TokenList& tokens, TokenList::iterator it, TokenList::iterator end, int expected);

// The parameter words named by `range` ("2", "2-", "1-3", with any text
// after them), the channel prefix `prefix` put in front when given. False
// when there is no value.
bool evaluate(std::string_view range, std::string& out, const std::vector<std::string>* words, char prefix);

// Records a script error ("* ...") for the run to show.
Step fail(EvalContext& x, std::string message);

} // namespace orlo
