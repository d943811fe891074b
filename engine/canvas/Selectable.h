#pragma once
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class Graphic;

// The tints a selectable gives its target graphic by state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// The base of the canvas kit's controls: interactable state, press and hover tracking and
// selection through the event system. Transitions are kept as settings; the stand-in tints nothing.
class Selectable : public ScriptBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
    ENGINE_COMPONENT_TYPE(Selectable)
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Interactable itself and inside no group that forbids interaction.
    bool IsInteractable() const;
    bool IsPressed() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void Select();

    void OnDisable() override;

protected:
    void CopySelectableTo(Selectable& copy) const;

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
