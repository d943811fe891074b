#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading the server's JSON of the framework dialogs: a missing key reads as empty text or 0.
namespace dialogjson {

// The object the text holds; nothing (null) for text that is not a JSON object.
nlohmann::ordered_json Parse(std::string_view text);
// A string as it is, a number or flag as its JSON text; empty for anything else.
std::string Text(const nlohmann::ordered_json& info, const char* key);
// A whole number (also one written as text), limited to the int range; 0 otherwise.
int Int(const nlohmann::ordered_json& info, const char* key);

}  // namespace dialogjson
