#pragma once
#include <string>

// The attachment points of a character model; a model names its nodes after them.
enum class Bone : int {
    None = 0,
    Root = 1,
    chest = 2,
    lefthand = 3,
    righthand = 4,
    foot = 5,
    weapon = 6,
    leftweapon = 7,
    rightweapon = 8,
    lefteye = 9,
    righteye = 10,
    head = 11,
    HeroRoot = 12,
    artifact = 13,
    waist = 14,
};

// Where an effect attached to a bone takes its rotation from.
enum class RotationEnum : int { FollowBone = 0, FollowRoot = 1, None = 2 };

// In which display mode of its model an effect shows.
enum class DisplayMode : int { Display = 0, Battle = 1, Both = 2, None = 3 };

// The value's name as spelled ("HeroRoot"); empty for a number outside the enum.
std::string BoneName(Bone bone);
// The same in lower case ("heroroot"), as models name their nodes.
std::string BoneNodeName(Bone bone);
bool IsBone(int value);
