#include "irc/number.h"

#include "irc/parser.h"

namespace orlo {

// The replies are not handled one by one yet: every numeric is shown the way
// an unknown command is.
void number(Client& c, int /*numeric*/, int /*trailing*/) { printinfo(c, 0); }

} // namespace orlo
