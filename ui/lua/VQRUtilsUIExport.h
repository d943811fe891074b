#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the UI theme: child lookup, the widget kit's delegate helpers,
// panel and canvas ordering, touches over the UI, avatar images, colour filters and 3D-to-UI
// projection.
class VQRUtilsUIExport {
public:
    static constexpr const char* kName = "UI helpers";
    static void Add(LuaClass<VQRUtils>& utils);
};
