/*
 * Tests the mapping of socket and lookup errors onto WinSock-numbered codes, and the text WSerror
 * gives each code. errno values map to 10000-series codes and getaddrinfo errors to 11000-series
 * host codes. WSerror puts the code in brackets before its description.
 */
#include "platform/ws_error.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <string>

using namespace orlo;

namespace {

struct TextCase {
    int code;
    const char* text;
};

TEST(WSerror, TextsOfCodes) {
    // 0 and 10000 both read as no error. Any other code below 10000, negatives included, gets a
    // fixed text with no number. A code of 10000 or more that has no description gets its number
    // followed by "Unknown error".
    const TextCase cases[] = {
        {0, "[0] No Error"},
        {10000, "[0] No Error"},
        {9999, "Unkown WinSock Error Code"},
        {1, "Unkown WinSock Error Code"},
        {-10061, "Unkown WinSock Error Code"},
        {10004, "[10004] Interrupted system call"},
        {10035, "[10035] Operation would block"},
        {10061, "[10061] Connection refused"},
        {10065, "[10065] No Route to Host"},
        {10093, "[10093] Successful WSASTARTUP not yet performed"},
        {11001, "[11001] Host not found"},
        {11003, "[11003] Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"},
        {11004, "[11004] Valid name, no data record of requested type"},
        // Gaps in the numbering and codes past the end have no description.
        {10001, "[10001] Unknown error"},
        {10072, "[10072] Unknown error"},
        {12345, "[12345] Unknown error"},
    };
    // The code is streamed into each failure message so a failing row can be found.
    for (const auto& c : cases) EXPECT_EQ(WSerror(c.code), c.text) << "code " << c.code;
}

TEST(WSerror, ErrnoValuesTakeTheBsdNumbering) {
    const struct {
        int errno_value;
        int code;
    } cases[] = {
        {0, 0},
        {EWOULDBLOCK, 10035}, {EAGAIN, 10035},   {EINPROGRESS, 10036},
        {EALREADY, 10037},    {ECONNREFUSED, 10061}, {ECONNRESET, 10054},
        {ETIMEDOUT, 10060},   {EHOSTUNREACH, 10065}, {ENETUNREACH, 10051},
        {EADDRINUSE, 10048},  {EADDRNOTAVAIL, 10049}, {EACCES, 10013},
        {EINTR, 10004},       {EBADF, 10009},        {EINVAL, 10022},
        {EMFILE, 10024},      {ENOTSOCK, 10038},     {EPIPE, 10058},
        {ENOTCONN, 10057},    {EISCONN, 10056},      {ECONNABORTED, 10053},
        {ENOBUFS, 10055},
        // An errno with no socket meaning still gets a code, never 0.
        {EDOM, 10033},        {ENOMEDIUM, kWsSystemCallFailure},
    };
    // A value outside the listed socket errors still maps to a non-zero code: EDOM to 10033,
    // ENOMEDIUM to kWsSystemCallFailure.
    for (const auto& c : cases)
        EXPECT_EQ(ws_code_from_errno(c.errno_value), c.code) << "errno " << c.errno_value;
}

TEST(WSerror, LookupErrorsTakeTheHostCodes) {
    const struct {
        int gai_error;
        int code;
    } cases[] = {
        {0, 0},
        {EAI_NONAME, 11001},
        {EAI_AGAIN, 11002},
        {EAI_FAIL, 11003},
#ifdef EAI_NODATA
        {EAI_NODATA, 11004},
#endif
#ifdef EAI_ADDRFAMILY
        {EAI_ADDRFAMILY, 11004},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(ws_code_from_gai(c.gai_error), c.code) << gai_strerror(c.gai_error);
}

} // namespace
