#pragma once
#include <string>
#include <string_view>

// The time texts of the account notices' countdowns, and the server's format they go into.
namespace countdowntext {

// "1d:01:01:01", "01:02:05", "00:00:59": days only when there are any.
std::string Banned(int seconds);
// "1d  01h 01m 01s", "1h 02m 05s", " 2m 05s", "45s".
std::string Deletion(int seconds);
// The server's format with "{0}" as empty text and "{1}" as the time; "{{" and "}}" are
// braces. Anything else, a malformed or unknown placeholder included, stays as it is written.
std::string Format(std::string_view format, std::string_view time);

}  // namespace countdowntext
