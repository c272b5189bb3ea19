/*
 * Turns numeric socket codes into "[code] text" strings and maps POSIX errno values and
 * getaddrinfo errors onto those codes. Descriptions are found by binary search in a table sorted
 * by code. An errno is looked up first in an explicit table; if it is not there, values below 35
 * are offset from 10000 and all others become 10107.
 */
#include "platform/ws_error.h"

#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace orlo {

namespace {

struct Description {
    int code;
    const char* text;
};

// Sorted by code.
constexpr Description kDescriptions[] = {
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Bad protocol option"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Net dropped connection or reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references, can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No Route to Host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc Quota Exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network SubSystem is unavailable"},
    {10092, "WINSOCK DLL Version out of range"},
    {10093, "Successful WSASTARTUP not yet performed"},
    {11001, "Host not found"},
    {11002, "Non-Authoritative Host not found"},
    {11003, "Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"},
    {11004, "Valid name, no data record of requested type"},
};

// Linux errno values from 35 up differ from the BSD numbering the codes follow.
struct ErrnoCode {
    int errno_value;
    int code;
};

// ws_code_from_errno scans this table before applying the offset rule, so a listed value wins:
// EPERM gives 10013 rather than 10000 plus its value. The #if guards add the second name only
// where it has a distinct value.
constexpr ErrnoCode kErrnoCodes[] = {
    // Linux-only values or values whose BSD number differs below 35.
    {EAGAIN, 10035},
#if EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, 10035},
#endif
    {EPERM, 10013}, // a firewall refusing connect()
    {ENOMEM, 10055},
    {ENFILE, 10024},
    {EPIPE, 10058},
    {EINPROGRESS, 10036},
    {EALREADY, 10037},
    {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},
    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},
#if ENOTSUP != EOPNOTSUPP
    {ENOTSUP, 10045},
#endif
    {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},
    {ENONET, 10050},
    {ENETUNREACH, 10051},
    {ENETRESET, 10052},
    {ECONNABORTED, 10053},
    {EPROTO, 10053}, // accept(): the pending connection failed
    {ECONNRESET, 10054},
    {ENOBUFS, 10055},
    {ENOSR, 10055},
    {EISCONN, 10056},
    {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},
    {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},
    {ELOOP, 10062},
    {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
    {ENOTEMPTY, 10066},
    {EUSERS, 10068},
    {EDQUOT, 10069},
    {ESTALE, 10070},
    {EREMOTE, 10071},
};

// Below this the Linux and BSD errno numbers agree (EAGAIN aside).
constexpr int kSharedErrnoLimit = 35;

} // namespace

// For example, 10061 gives "[10061] Connection refused", and 10107, which has no row, gives
// "[10107] Unknown error".
std::string WSerror(int code) {
    if (code == 0) code = kWsNoError;
    if (code < kWsNoError) return "Unkown WinSock Error Code";
    if (code == kWsNoError) return "[0] No Error";
    // lower_bound needs kDescriptions sorted by code. It returns the first row not below the code,
    // so the code must still be checked for an exact match.
    const auto it = std::lower_bound(std::begin(kDescriptions), std::end(kDescriptions), code,
                                     [](const Description& d, int c) { return d.code < c; });
    const char* text = (it != std::end(kDescriptions) && it->code == code) ? it->text
                                                                          : "Unknown error";
    return "[" + std::to_string(code) + "] " + text;
}

int ws_code_from_errno(int errno_value) {
    if (errno_value == 0) return 0;
    for (const auto& e : kErrnoCodes)
        if (e.errno_value == errno_value) return e.code;
    // Unlisted values from 1 to 34 become 10000 plus the value, so an errno of 4 gives 10004,
    // "Interrupted system call". Negative values and unlisted values from 35 up become 10107.
    if (errno_value > 0 && errno_value < kSharedErrnoLimit) return kWsNoError + errno_value;
    return kWsSystemCallFailure;
}

int ws_code_from_gai(int gai_error) {
    switch (gai_error) {
    // Zero stays 0, so a call's return code can be passed straight through.
    case 0: return 0;
    case EAI_NONAME: return kWsHostNotFound;
    case EAI_AGAIN: return kWsTryAgain;
    case EAI_FAIL: return kWsNoRecovery;
#ifdef EAI_NODATA
    case EAI_NODATA: return kWsNoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return kWsNoData;
#endif
    // Resource and argument errors reuse the socket codes with the same meaning: no buffer space,
    // family not supported, socket type not supported and invalid argument.
    case EAI_MEMORY: return 10055;
    case EAI_FAMILY: return 10047;
    case EAI_SOCKTYPE: return 10044;
    case EAI_BADFLAGS: return 10022;
    // Any other error reads as the non-recoverable 11003; the resolver maps EAI_SYSTEM itself
    // before it would reach here.
    default: return kWsNoRecovery;
    }
}

} // namespace orlo
