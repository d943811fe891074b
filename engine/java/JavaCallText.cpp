/*
 * Turns a recorded call into one line of log text with its secrets hidden. DescribeCall walks the
 * arguments and hides whole ones by method name and position; describeValue formats the rest by
 * type. String arguments pass through maskedText, which hides secret members inside JSON, and then
 * through shortened, which limits their length. The functions share no changing state.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/java/JavaCall.h"
#include "engine/math/HexColor.h"

namespace engine::java {
namespace {

constexpr size_t kShownBytes = 120;
constexpr const char* kMask = "***";

// Methods whose arguments at these positions are secrets as a whole.
const std::map<std::string, std::set<size_t>, std::less<>>& secretArguments() {
    // Positions count from 0, so accountLogin hides its second argument. Method names must match
    // exactly, including case.
    static const std::map<std::string, std::set<size_t>, std::less<>> table{
        {"accountLogin", {1}},
        {"anonyUpgrade", {1, 2}},
    };
    return table;
}

// Matches by substring after lowering the case: "accessToken" becomes "accesstoken" and is caught
// by "token". The key is taken by value because it is changed in place.
bool isSecretKey(std::string key) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"password", "passwd", "pwd", "token", "receipt", "secret", "signature"}) {
        if (key.find(word) != std::string::npos) return true;
    }
    return false;
}

// Edits the tree in place and descends through nested objects and arrays, so depth makes no
// difference. A masked number or boolean becomes a string.
void maskMembers(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (isSecretKey(key) && !value.is_structured()) {
                value = kMask;
            } else {
                maskMembers(value);
            }
        }
    } else if (node.is_array()) {
        for (auto& item : node) maskMembers(item);
    }
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two more characters after the percent sign, so a trailing "%4" is copied as it
        // stands. "%7B" gives 7 * 16 + 11 = 123, which is "{".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// JSON texts (also percent-escaped ones) lose the values of their secret members; other texts stay.
std::string maskedText(const std::string& text) {
    // The raw text is tried first; escaped JSON starts with "%7B", fails to parse and is caught on
    // the second round.
    for (const std::string& candidate : {text, percentDecoded(text)}) {
        // The false argument makes bad input return a discarded value instead of throwing. A bare
        // number or quoted string parses but has no members, so it is skipped as well.
        auto parsed = nlohmann::ordered_json::parse(candidate, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_structured()) continue;
        maskMembers(parsed);
        // The text is written anew, so its spacing may differ from the input; ordered_json keeps
        // the member order.
        return parsed.dump();
    }
    return text;
}

// Cut on a UTF-8 character boundary.
std::string shortened(const std::string& text) {
    if (text.size() <= kShownBytes) return text;
    // text[cut] is the first byte to be dropped. If a three-byte character starts at 119, byte 120
    // is a continuation byte, cut steps back to 119 and the whole character goes.
    size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{0}...({1} bytes)", text.substr(0, cut), text.size());
}

template <class T>
std::string joined(const std::vector<T>& items) {
    return fmt::format("[{0}]", fmt::join(items, ","));
}

std::string describeValue(const JavaValue& value, bool secret) {
    if (secret) return kMask;
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "void";
            } else if constexpr (std::is_same_v<V, std::string>) {
                // Masking must come first: JSON cut at 120 bytes would no longer parse, and its
                // secrets would stay readable.
                return fmt::format("\"{0}\"", shortened(maskedText(v)));
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::vector<std::uint8_t>>) {
                // Only the length is shown. Without this branch the bytes would fall through to
                // joined and be listed.
                return fmt::format("byte[{0}]", v.size());
            } else if constexpr (std::is_arithmetic_v<V>) {
                return fmt::format("{0}", v);
            } else {
                return joined(v);
            }
        },
        value);
}

}  // namespace

std::string DescribeCall(const JavaCall& call) {
    const auto found = secretArguments().find(call.method);
    std::string args;
    for (size_t i = 0; i < call.args.size(); ++i) {
        const bool secret = found != secretArguments().end() && found->second.contains(i);
        args += (i > 0 ? ", " : "") + describeValue(call.args[i], secret);
    }
    // An instance call reads like Activity#accountLogin("bob", ***); a static one has a dot in
    // place of the hash.
    return fmt::format("{0}{1}{2}({3})", call.target, call.isStatic ? "." : "#", call.method, args);
}

}  // namespace engine::java
