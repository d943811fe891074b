/*
 * Writes a clip's length as its bundle payload and reads it back. The same length test guards both
 * directions, but the encoder throws on a bad length while the decoder returns null with a reason.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool isLength(double seconds) { return std::isfinite(seconds) && seconds > 0; }

}  // namespace

std::vector<std::uint8_t> AudioClip::EncodePayload(double length) {
    if (!isLength(length)) throw std::invalid_argument("an audio clip's length must be a positive number of seconds");
    const std::string text = nlohmann::json{{"length", length}}.dump();
    return {text.begin(), text.end()};
}

std::shared_ptr<Asset> AudioClip::Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                         std::string* whyNot) {
    // The parser is told not to throw, so broken text arrives as a discarded value, which is not
    // an object and is refused below.
    const nlohmann::json root = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    const auto length = root.is_object() ? root.find("length") : root.end();
    if (!root.is_object() || length == root.end() || !length->is_number() || !isLength(length->get<double>())) {
        if (whyNot) *whyNot = "audio clip payload is not {\"length\": seconds} with a positive length";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, static_cast<float>(length->get<double>()));
}

}  // namespace engine
