#include "ui/lua/UIExports.h"

#include "core/lua/bind/LuaBindings.h"
#include "ui/lua/CanvasKitExport.h"
#include "ui/lua/ClickTrailComponentsExport.h"
#include "ui/lua/FlexibleWrapContentExport.h"
#include "ui/lua/UGUIToolsExport.h"
#include "ui/lua/UIEventUtilsExport.h"
#include "ui/lua/UILayoutExport.h"
#include "ui/lua/UIPanelExtExport.h"
#include "ui/lua/WidgetKitExport.h"

namespace {

// The kit types first: the binding classes return and take them.
constexpr LuaBindings::Export kExports[] = {
    {CanvasKitExport::kName, &CanvasKitExport::Register},
    {WidgetKitExport::kName, &WidgetKitExport::Register},
    {UIEventUtilsExport::kName, &UIEventUtilsExport::Register},
    {UGUIToolsExport::kName, &UGUIToolsExport::Register},
    {ClickTrailComponentsExport::kName, &ClickTrailComponentsExport::Register},
    {FlexibleWrapContentExport::kName, &FlexibleWrapContentExport::Register},
    {UILayoutExport::kName, &UILayoutExport::Register},
    {UIPanelExtExport::kName, &UIPanelExtExport::Register},
};

}  // namespace

void UIExports::Register() {
    CanvasKitExport::ListComponentTypes();
    WidgetKitExport::ListComponentTypes();
    ClickTrailComponentsExport::ListComponentTypes();
    UGUIToolsExport::ListComponentTypes();
    FlexibleWrapContentExport::ListComponentTypes();
    UILayoutExport::ListComponentTypes();
    UIPanelExtExport::ListComponentTypes();
    LuaBindings::Register(kExports);
}

void UIExports::Unregister() { LuaBindings::Unregister(kExports); }
