/*
 * Connects the UI script exports to the binding layer in one step and disconnects them in another.
 * Register first lists the component types by name, then adds the UI helpers to the VQRUtils
 * export, and last hands the kExports table to LuaBindings. The table pairs each export's name
 * with its Register function, and its order matters because a class names its base. Unregister
 * works from the same table and the same helper name, so the two stay in step.
 */
#include "ui/lua/UIExports.h"

#include "core/lua/bind/LuaBindings.h"
#include "ui/lua/BidiInterfaceExport.h"
#include "ui/lua/CanvasKitExport.h"
#include "ui/lua/ClickTrailComponentsExport.h"
#include "ui/lua/FlexibleWrapContentExport.h"
#include "ui/lua/FontInitExport.h"
#include "ui/lua/GuideExport.h"
#include "ui/lua/HtmlExport.h"
#include "ui/lua/LayoutGroupProExport.h"
#include "ui/lua/MultiRowWrapContentExport.h"
#include "ui/lua/RichTextExport.h"
#include "ui/lua/ScreensExport.h"
#include "ui/lua/ScrollSnapToItemExport.h"
#include "ui/lua/SpineAnimExport.h"
#include "ui/lua/SpriteAnimationExport.h"
#include "ui/lua/SmallWidgetsExport.h"
#include "ui/lua/TextEffectsExport.h"
#include "ui/lua/TextQuadExport.h"
#include "ui/lua/ThreePosToTwoPosExport.h"
#include "ui/lua/UGUIToolsExport.h"
#include "ui/lua/UGUIWrapContentExport.h"
#include "ui/lua/UIEventUtilsExport.h"
#include "ui/lua/UILayoutExport.h"
#include "ui/lua/UIManagerExport.h"
#include "ui/lua/UIPanelExtExport.h"
#include "ui/lua/VQRUtilsUIExport.h"
#include "ui/lua/WidgetKitExport.h"

namespace {

// The kit types first: the binding classes return and take them.
constexpr LuaBindings::Export kExports[] = {
    {CanvasKitExport::kName, &CanvasKitExport::Register},
    {WidgetKitExport::kName, &WidgetKitExport::Register},
    {UIEventUtilsExport::kName, &UIEventUtilsExport::Register},
    {UGUIToolsExport::kName, &UGUIToolsExport::Register},
    {ClickTrailComponentsExport::kName, &ClickTrailComponentsExport::Register},
    {RichTextExport::kName, &RichTextExport::Register},
    {TextEffectsExport::kName, &TextEffectsExport::Register},
    {TextQuadExport::kName, &TextQuadExport::Register},
    {FontInitExport::kName, &FontInitExport::Register},
    {FlexibleWrapContentExport::kName, &FlexibleWrapContentExport::Register},
    {UILayoutExport::kName, &UILayoutExport::Register},
    {UIPanelExtExport::kName, &UIPanelExtExport::Register},
    {UGUIWrapContentExport::kName, &UGUIWrapContentExport::Register},
    {ScrollSnapToItemExport::kName, &ScrollSnapToItemExport::Register},
    {LayoutGroupProExport::kName, &LayoutGroupProExport::Register},
    {MultiRowWrapContentExport::kName, &MultiRowWrapContentExport::Register},
    {ScreensExport::kName, &ScreensExport::Register},
    {UIManagerExport::kName, &UIManagerExport::Register},
    {ThreePosToTwoPosExport::kName, &ThreePosToTwoPosExport::Register},
    {GuideExport::kName, &GuideExport::Register},
    {BidiInterfaceExport::kName, &BidiInterfaceExport::Register},
    {HtmlExport::kName, &HtmlExport::Register},
    {SpriteAnimationExport::kName, &SpriteAnimationExport::Register},
    {SpineAnimExport::kName, &SpineAnimExport::Register},
    {SmallWidgetsExport::kName, &SmallWidgetsExport::Register},
};

}  // namespace

// A new export with a table of its own needs a row in kExports. If scripts also look up its
// components by type name, it needs a ListComponentTypes call here as well. UIEventUtils,
// UIManager and BidiInterface have a row but no such call.
void UIExports::Register() {
    CanvasKitExport::ListComponentTypes();
    WidgetKitExport::ListComponentTypes();
    ClickTrailComponentsExport::ListComponentTypes();
    UGUIToolsExport::ListComponentTypes();
    RichTextExport::ListComponentTypes();
    TextEffectsExport::ListComponentTypes();
    TextQuadExport::ListComponentTypes();
    FontInitExport::ListComponentTypes();
    FlexibleWrapContentExport::ListComponentTypes();
    UILayoutExport::ListComponentTypes();
    UIPanelExtExport::ListComponentTypes();
    UGUIWrapContentExport::ListComponentTypes();
    ScrollSnapToItemExport::ListComponentTypes();
    LayoutGroupProExport::ListComponentTypes();
    MultiRowWrapContentExport::ListComponentTypes();
    ScreensExport::ListComponentTypes();
    ThreePosToTwoPosExport::ListComponentTypes();
    GuideExport::ListComponentTypes();
    HtmlExport::ListComponentTypes();
    // VQRUtils is a table that another export owns, so the UI part joins it as a named extension
    // and has no row in kExports. The name is the key that Unregister uses to take it out again.
    VQRUtilsExport::Add(VQRUtilsUIExport::kName, &VQRUtilsUIExport::Add);
    SpriteAnimationExport::ListComponentTypes();
    SpineAnimExport::ListComponentTypes();
    SmallWidgetsExport::ListComponentTypes();
    // The Register functions in the table need a lua_State, which is not at hand here, so only
    // their addresses are passed on.
    LuaBindings::Register(kExports);
}

// Takes back the helper extension and the export table. It makes no call for the component type
// lists that Register filled.
void UIExports::Unregister() {
    // This must be the same kName that was given to Add, or the extension would not be found.
    VQRUtilsExport::Remove(VQRUtilsUIExport::kName);
    LuaBindings::Unregister(kExports);
}
