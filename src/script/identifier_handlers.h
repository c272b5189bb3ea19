/*
 * Declares the handler functions that the identifier catalogue binds to names, grouped by the
 * source file that defines each one. Every handler takes an IdentifierCall and returns an
 * IdentifierResult built with the support helpers: a value, nothing, or a stop. The call carries
 * the client, the arguments, any property and the running command. The catalogue checks the name's
 * shape before calling a handler. Handlers that take arguments then check the exact count again
 * through args_present, so a null argument yields nothing.
 */
#pragma once
// The handlers behind the built-in identifiers, by concern. The catalogue
// (identifier_table.cpp) binds each to its name; scripts reach them only
// through match_identifier.
#include "script/identifiers.h"

namespace orlo {

// Text and numbers (identifier_text.cpp).
IdentifierResult dolenid(IdentifierCall& call);
IdentifierResult doleftid(IdentifierCall& call);
IdentifierResult dorightid(IdentifierCall& call);
IdentifierResult domidid(IdentifierCall& call);
IdentifierResult doposid(IdentifierCall& call);
IdentifierResult doreplaceid(IdentifierCall& call);
IdentifierResult doremoveid(IdentifierCall& call);
IdentifierResult docountid(IdentifierCall& call);
IdentifierResult dostrid(IdentifierCall& call);
IdentifierResult doupperid(IdentifierCall& call);
IdentifierResult dolowerid(IdentifierCall& call);
IdentifierResult dostripid(IdentifierCall& call);
IdentifierResult doascid(IdentifierCall& call);
IdentifierResult dochrid(IdentifierCall& call);

// Numbers and constants (identifier_number.cpp).
IdentifierResult doabsid(IdentifierCall& call);
// Bound to "calc" with one argument. An argument that reads empty stops the command instead of
// yielding nothing.
IdentifierResult docalcid(IdentifierCall& call);
// Truncates toward zero, so "-2.7" gives "-2".
IdentifierResult dointid(IdentifierCall& call);
// Formats the value with nine decimals and then cuts it to D places without rounding again. For
// 2.71828 and 2, "2.718280000" becomes "2.71".
IdentifierResult doroundid(IdentifierCall& call);
// Takes two integers or two characters, and swaps the bounds when they are given high first.
IdentifierResult dorandid(IdentifierCall& call);
IdentifierResult dolongipid(IdentifierCall& call);
IdentifierResult docrid(IdentifierCall& call);
// Bound with alone(), so "$lf" must be the whole token.
IdentifierResult dolfid(IdentifierCall& call);
IdentifierResult donullid(IdentifierCall& call);
IdentifierResult dotrueid(IdentifierCall& call);
IdentifierResult dofalseid(IdentifierCall& call);
IdentifierResult doparmsid(IdentifierCall& call);
// Bound with dropping(), because the rest of the token is the word range. "$parm2*" reads words 2
// onward.
IdentifierResult doparmid(IdentifierCall& call);
// Returns the value the running alias returned.
IdentifierResult doresultid(IdentifierCall& call);

// Tokens (identifier_tokens.cpp).
IdentifierResult dogettokid(IdentifierCall& call);
IdentifierResult dotokenid(IdentifierCall& call);
IdentifierResult doaddtokid(IdentifierCall& call);
IdentifierResult dofindtokid(IdentifierCall& call);
IdentifierResult doinstokid(IdentifierCall& call);
IdentifierResult doremtokid(IdentifierCall& call);
IdentifierResult doreptokid(IdentifierCall& call);

// Time (identifier_time.cpp).
IdentifierResult dotimeid(IdentifierCall& call);
IdentifierResult dodateid(IdentifierCall& call);
IdentifierResult doadateid(IdentifierCall& call);
IdentifierResult dofulldateid(IdentifierCall& call);
IdentifierResult dodayid(IdentifierCall& call);
IdentifierResult doctimeid(IdentifierCall& call);
IdentifierResult doasctimeid(IdentifierCall& call);
IdentifierResult dodurationid(IdentifierCall& call);
IdentifierResult dotimestampid(IdentifierCall& call);
IdentifierResult doticksid(IdentifierCall& call);
IdentifierResult dotimezoneid(IdentifierCall& call);
IdentifierResult doidleid(IdentifierCall& call);
IdentifierResult doonlineid(IdentifierCall& call);

// Connection, user and program state (identifier_irc.cpp).
IdentifierResult domeid(IdentifierCall& call);
IdentifierResult doserverid(IdentifierCall& call);
// Answers "$server(N)". The bare "$server" goes to doserverid because it is listed after this
// entry.
IdentifierResult doserverlistid(IdentifierCall& call);
// Answers "$port" only when it stands alone in its token.
IdentifierResult doportid(IdentifierCall& call);
IdentifierResult doipid(IdentifierCall& call);
IdentifierResult dohostid(IdentifierCall& call);
IdentifierResult dousermodeid(IdentifierCall& call);
IdentifierResult doawayid(IdentifierCall& call);
IdentifierResult doemailid(IdentifierCall& call);
IdentifierResult dotitlebarid(IdentifierCall& call);
IdentifierResult doversionid(IdentifierCall& call);
IdentifierResult dodlevelid(IdentifierCall& call);
IdentifierResult docbid(IdentifierCall& call);

// Windows (identifier_windows.cpp).
IdentifierResult doactiveid(IdentifierCall& call);
IdentifierResult docurchanid(IdentifierCall& call);
// Bound to both "chan" and "channel" with one argument. The bare "$chan" goes to docurchanid.
IdentifierResult dochanid(IdentifierCall& call);
IdentifierResult doqueryid(IdentifierCall& call);
// Answers "$address" without parentheses. The two-argument form goes to doaddressid.
IdentifierResult doqaddressid(IdentifierCall& call);
IdentifierResult doeditboxid(IdentifierCall& call);
IdentifierResult dowindowid(IdentifierCall& call);
IdentifierResult dolineid(IdentifierCall& call);
IdentifierResult doslineid(IdentifierCall& call);

// Nick lists, addresses and the ignore list (identifier_nicks.cpp).
IdentifierResult donickid(IdentifierCall& call);
IdentifierResult doopnickid(IdentifierCall& call);
IdentifierResult dovnickid(IdentifierCall& call);
IdentifierResult donvnickid(IdentifierCall& call);
IdentifierResult donopnickid(IdentifierCall& call);
IdentifierResult dosnickid(IdentifierCall& call);
IdentifierResult dosnicksid(IdentifierCall& call);
IdentifierResult dopnickid(IdentifierCall& call);
IdentifierResult docomchanid(IdentifierCall& call);
IdentifierResult doaddressid(IdentifierCall& call);
IdentifierResult domaskid(IdentifierCall& call);
IdentifierResult doialid(IdentifierCall& call);
IdentifierResult doialchanid(IdentifierCall& call);
IdentifierResult doignoreid(IdentifierCall& call);

// Files and directories (identifier_files.cpp).
IdentifierResult doorlodirid(IdentifierCall& call);
IdentifierResult doorloiniid(IdentifierCall& call);
IdentifierResult dologdirid(IdentifierCall& call);
IdentifierResult dowavedirid(IdentifierCall& call);
IdentifierResult domididirid(IdentifierCall& call);
IdentifierResult dogetdirid(IdentifierCall& call);
IdentifierResult doexistsid(IdentifierCall& call);
IdentifierResult dolofid(IdentifierCall& call);
IdentifierResult dolinesid(IdentifierCall& call);
IdentifierResult dofindfileid(IdentifierCall& call);
IdentifierResult donofileid(IdentifierCall& call);
IdentifierResult donopathid(IdentifierCall& call);
IdentifierResult doscriptid(IdentifierCall& call);
IdentifierResult doaliasid(IdentifierCall& call);

} // namespace orlo
