/*
 * Turns a clip value into its template name through a table kept in enum order.
 */
#include "battle/crowds/SheetMeshEnums.h"

#include <array>

std::string_view ClipNameOf(ESheetMeshAnim anim) {
    static constexpr std::array<std::string_view, 6> kNames = {"moving", "idle", "attack", "die", "victory", "all"};
    const auto index = static_cast<std::size_t>(anim);
    // A value past the table gives an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view();
}
