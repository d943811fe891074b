#pragma once
#include <stdexcept>
#include <string>

// A failure of the socket layer: the error's name ("ConnectionRefused"), its numeric code and
// its message. Text() is the form the scripts receive: "+{name};{code};{message}".
class SocketException : public std::runtime_error {
public:
    SocketException(std::string name, int code, const std::string& message);

    // From an errno value of a socket call.
    static SocketException FromErrno(int error);
    // From a getaddrinfo result code (EAI_SYSTEM reads errno).
    static SocketException FromResolver(int result);

    const std::string& name() const { return _name; }
    int code() const { return _code; }
    std::string Text() const;

private:
    std::string _name;
    int _code;
};
