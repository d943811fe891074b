#pragma once
#include <cstdint>
#include <string_view>

// A soldier's clips; ALL only counts them and is never baked.
enum class ESheetMeshAnim : std::uint8_t { MOVING = 0, IDLE = 1, ATTACK = 2, DIE = 3, VICTORY = 4, ALL = 5 };
// What a clip does at its end: start over, stop on its last sample, or hand over to idle.
enum class ESAWrapMode : std::uint8_t { LOOP = 0, ONCE = 1, DEFAULT = 2 };
// The team material row; MAX has no materials.
enum class ESheetMeshTexKind : std::uint8_t { WAR_GRAY = 0, WAR_RED = 1, WAR_BLUE = 2, MAX = 3 };

// The clip's name inside a soldier template: the value's name in lower case.
std::string_view ClipNameOf(ESheetMeshAnim anim);
