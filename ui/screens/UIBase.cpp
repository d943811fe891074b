/*
 * Gives screens empty click handlers and closes them by name through UIManager, which calls
 * Dispose.
 */
#include "ui/screens/UIBase.h"

#include "engine/scene/GameObject.h"
#include "ui/screens/UIManager.h"

void UIBase::OnClick(engine::GameObject*) {}

void UIBase::OnClickClose() {}

void UIBase::Close() { UIManager::Close(_uiName); }

void UIBase::Dispose() { engine::Object::Destroy(gameObject()); }
