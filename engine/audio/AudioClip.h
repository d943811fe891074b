#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"

namespace engine {

// A sound asset. The stand-in plays no samples: its length in seconds is all a source needs.
// In a bundle its payload is JSON {"length": seconds}, a positive finite number.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, float length) : Asset(std::move(name)), length_(length) {}
    const AssetType& type() const override { return AssetType::AudioClip; }
    float length() const { return length_; }

    // Throws std::invalid_argument for a length that is not positive and finite.
    static std::vector<std::uint8_t> EncodePayload(double length);
    // Null (and the reason in whyNot) for a payload that is not a clip description.
    static std::shared_ptr<Asset> Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                         std::string* whyNot);

private:
    float length_;
};

}  // namespace engine
