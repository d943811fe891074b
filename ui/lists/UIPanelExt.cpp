/*
 * Reads and writes a panel's position and clip offset as plain floats; the two are set separately,
 * so a caller that scrolls must set both.
 */
#include "ui/lists/UIPanelExt.h"

#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"

void UIPanelExt::SetLocalPosition(engine::Panel& panel, float x, float y, float z) { panel.transform()->setLocalPosition({x, y, z}); }

void UIPanelExt::SetClipOffset(engine::Panel& panel, float x, float y) { panel.setClipOffset({x, y}); }

float UIPanelExt::GetClipOffsetX(const engine::Panel& panel) { return panel.clipOffset().x; }

float UIPanelExt::GetClipOffsetY(const engine::Panel& panel) { return panel.clipOffset().y; }
