/*
 * Turns errno values and getaddrinfo results into exceptions that carry a name, a number and the
 * system's message. Both factories look the name up in their own table, and Text joins the three
 * parts into one string.
 */
#include "net/SocketException.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>
#include <netdb.h>

namespace {

struct ErrorName {
    int code;
    const char* name;
};

// Kept apart from the resolver table because the two sets of codes are numbered independently.
// Some codes share a name, such as EMFILE and ENFILE.
constexpr ErrorName kErrnoNames[] = {
    {ECONNREFUSED, "ConnectionRefused"},
    {ECONNRESET, "ConnectionReset"},
    {ECONNABORTED, "ConnectionAborted"},
    {ETIMEDOUT, "TimedOut"},
    {EHOSTUNREACH, "HostUnreachable"},
    {ENETUNREACH, "NetworkUnreachable"},
    {ENETDOWN, "NetworkDown"},
    {ENETRESET, "NetworkReset"},
    {EADDRNOTAVAIL, "AddressNotAvailable"},
    {EADDRINUSE, "AddressAlreadyInUse"},
    {EAFNOSUPPORT, "AddressFamilyNotSupported"},
    {EPROTONOSUPPORT, "ProtocolNotSupported"},
    {EPIPE, "Shutdown"},
    {ENOTCONN, "NotConnected"},
    {EACCES, "AccessDenied"},
    {EINVAL, "InvalidArgument"},
    {EMFILE, "TooManyOpenSockets"},
    {ENFILE, "TooManyOpenSockets"},
    {ENOBUFS, "NoBufferSpaceAvailable"},
    {ENOMEM, "NoBufferSpaceAvailable"},
    {EINTR, "Interrupted"},
};

constexpr ErrorName kResolverNames[] = {
    {EAI_NONAME, "HostNotFound"},
    {EAI_AGAIN, "TryAgain"},
    {EAI_FAIL, "NoRecovery"},
    {EAI_FAMILY, "AddressFamilyNotSupported"},
    {EAI_SERVICE, "TypeNotFound"},
    {EAI_MEMORY, "NoBufferSpaceAvailable"},
};

// Returns the first match. An unlisted code such as EBADF yields "SocketError", while the
// exception still keeps the number.
template <std::size_t N>
const char* nameOf(const ErrorName (&names)[N], int code) {
    for (const ErrorName& entry : names) {
        if (entry.code == code) return entry.name;
    }
    return "SocketError";
}

}  // namespace

SocketException::SocketException(std::string name, int code, const std::string& message)
    : std::runtime_error(message), _name(std::move(name)), _code(code) {}

SocketException SocketException::FromErrno(int error) {
    return SocketException(nameOf(kErrnoNames, error), error, std::strerror(error));
}

SocketException SocketException::FromResolver(int result) {
    // Here the real cause is in errno, so no other call that could change errno may come between
    // getaddrinfo and this one. The exception then carries the errno value, not EAI_SYSTEM.
    if (result == EAI_SYSTEM) return FromErrno(errno);
    return SocketException(nameOf(kResolverNames, result), result, gai_strerror(result));
}

// A refused connection on Linux, errno 111, gives "+ConnectionRefused;111;Connection refused".
std::string SocketException::Text() const { return fmt::format("+{0};{1};{2}", _name, _code, what()); }
