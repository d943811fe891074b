/*
 * Translates bone numbers into names through a table indexed by the enum value, so the table must
 * keep the enum's order and length.
 */
#include "effects/playback/EffectEnums.h"

#include <array>
#include <string_view>

#include "engine/bundle/AsciiLower.h"

namespace {

constexpr std::array<std::string_view, 15> kBoneNames = {
    "None",   "Root",        "chest",       "lefthand", "righthand", "foot",     "weapon", "leftweapon",
    "rightweapon", "lefteye", "righteye",   "head",     "HeroRoot",  "artifact", "waist",
};

}  // namespace

// Accepts 0 to 14; for 15 BoneName and BoneNodeName return an empty string.
bool IsBone(int value) { return value >= 0 && value < static_cast<int>(kBoneNames.size()); }

std::string BoneName(Bone bone) {
    const int value = static_cast<int>(bone);
    return IsBone(value) ? std::string(kBoneNames[static_cast<std::size_t>(value)]) : std::string();
}

std::string BoneNodeName(Bone bone) { return engine::AsciiLower(BoneName(bone)); }
