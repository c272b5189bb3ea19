// Numeric replies of listings: the channels list and the links list.
#include <string>

#include "core/client.h"
#include "display/print.h"
#include "irc/channels_list.h"
#include "irc/line_output.h"
#include "irc/number_internal.h"

namespace orlo::numerics {

// Each numeric gets its own branch, and anything not listed falls to the default branch, which is
// treated as the end of links (365). In the 321 and 322 branches, raw_halted only decides whether
// the raw line is shown; the list window is reset or fed either way.
void rpl_list(Client& c, const ParsedLine& line, int numeric, LineOutput& out) {
    NumericState& s = c.numerics;
    switch (numeric) {
    case 321:
        ResetListWindow(c);
        (void)raw_halted(c, line, numeric);
        return;
    case 322:
        add_list_entry(c, line);
        (void)raw_halted(c, line, numeric);
        return;
    case 323:
        FinishListWindow(c);
        out.style.ABlank = true;
        show(c, line, out, numeric, kText);
        return;
    case 263:
        // 263 and 334 close the list window only while a listing is in progress; otherwise they
        // are just shown.
        if (c.listing.InListing) FinishListWindow(c);
        out.style.BBlank = out.style.ABlank = true;
        show(c, line, out, numeric, kText);
        return;
    case 334:
        if (c.listing.InListing) FinishListWindow(c);
        show(c, line, out, numeric, 3);
        return;
    case 364:
        // A 364 without a fifth token is skipped completely, so it neither starts a links
        // collection nor adds a line.
        if (*tok(line, 5) == '\0') return;
        // The first 364 of a reply empties the previous links list and prints the status notice
        // once; Linking stays set until the end-of-links branch clears it.
        if (!s.Linking) {
            s.Linking = true;
            s.links.freelines();
            (void)raw_halted(c, line, numeric);
            PrintSP(c, c.status_window(), c.colours.INFO);
            Print(c, c.status_window(), "Retrieving links...", c.colours.NORMAL);
        }
        // Tokens 3, 4 and 5 are joined by commas, so tokens a, b and 1 become "a,b,1".
        s.links.atopline(std::string(tok(line, 3)) + "," + tok(line, 4) + "," + tok(line, 5), false);
        return;
    default: // 365
        s.Linking = false;
        if (raw_halted(c, line, numeric)) return;
        if (s.hooks.printlinks) s.hooks.printlinks(c);
        out.style.ABlank = true;
        show_quiet(c, line, out, kText);
        return;
    }
}

} // namespace orlo::numerics
