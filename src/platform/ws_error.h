#pragma once
// Numbered socket error codes and their texts. Socket and look-up failures are
// reported with these numbers (10000 + the BSD errno value, 1100x for name
// look-ups) so users see the familiar "[10061] Connection refused" texts.
#include <string>

namespace orlo {

inline constexpr int kWsNoError = 10000;
inline constexpr int kWsWouldBlock = 10035;
inline constexpr int kWsInProgress = 10036;
inline constexpr int kWsHostNotFound = 11001;
inline constexpr int kWsTryAgain = 11002;
inline constexpr int kWsNoRecovery = 11003;
inline constexpr int kWsNoData = 11004;
// An errno with no socket meaning of its own ("System call failure").
inline constexpr int kWsSystemCallFailure = 10107;

// The error text of a code: 0 reads as 10000, codes below 10000 have no text,
// codes without a description read "[code] Unknown error".
std::string WSerror(int code);

// The code of a POSIX errno value; 0 for 0.
int ws_code_from_errno(int errno_value);

// The code of a getaddrinfo/getnameinfo error; 0 for 0.
int ws_code_from_gai(int gai_error);

} // namespace orlo
