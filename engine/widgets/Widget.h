#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetGeometry.h"

namespace engine {

class Panel;
struct DrawCall;
class Transform;

// Where a widget's own position sits on its rectangle.
enum class WidgetPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot of that name ("TopLeft", "Center", ...); empty for any other text.
std::optional<WidgetPivot> WidgetPivotFromName(std::string_view name);

// A drawable element of the widget kit: a pixel size, a pivot, a draw depth, a colour and a
// material. Its panel (the nearest above it) draws it; touches reach it through a box collider
// on its object, which `autoResizeBoxCollider` keeps at the widget's size.
class Widget : public Behaviour {
    ENGINE_COMPONENT_TYPE(Widget)
public:
    int width = 100;
    int height = 100;
    WidgetPivot pivot = WidgetPivot::Center;
    int depth = 0;
    std::shared_ptr<Material> material;
    Color color{1, 1, 1, 1};
    bool autoResizeBoxCollider = false;
    // Replaces the touch test at a world point when set (a hole in an overlay, for instance).
    std::function<bool(const Vector3& worldPoint)> hitCheck;

    // Right-to-left set-up, once per widget before it is first drawn, while the framework says
    // the language reads right to left: a widget marked `isArabicFlip` mirrors itself (its x
    // scale negated); a label marked `isflipVert` swaps its alignment.
    inline static std::function<bool()> rightToLeftLanguage;
    bool isArabicFlip = false;
    bool isArabicInitDone = false;
    bool isflipVert = false;
    bool isFlipVertDone = false;
    virtual void StartArabicInit();

    float alpha() const { return color.a; }
    void setAlpha(float value) { color.a = value; }
    // The pivot as fractions of the size from the bottom-left corner.
    Vector2 pivotOffset() const;
    // The rectangle in the widget's space: left, bottom, right, top.
    virtual Vector4 drawingDimensions() const;
    // Corners in the widget's space and in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    // The widget's panel: the nearest panel on its object or above; null outside any.
    Panel* panel() const;
    // The draw call that drew the widget in its panel's latest refresh; null when none did.
    const DrawCall* drawCall() const;
    void NoteDrawnBy(const Panel& panel, int drawCallIndex);

    // Fills the geometry now. The panel does so for its widgets every frame.
    void UpdateGeometry();
    const WidgetGeometry& geometry() const { return geometry_; }
    virtual void MarkAsChanged() { ++changeCount_; }
    int changeCount() const { return changeCount_; }
    void ResizeCollider();

    // Bounds of the widgets under an object (itself included), in the space of `relativeTo`
    // (the object itself when null); inactive widgets only when asked.
    static Bounds CalculateRelativeWidgetBounds(const Transform& root, const Transform* relativeTo = nullptr,
                                                bool includeInactive = false);

protected:
    virtual void OnFill(WidgetGeometry& geometry);
    void CopyWidgetTo(Widget& copy) const;

private:
    WidgetGeometry geometry_;
    int changeCount_ = 0;
    Ref<const Panel> drawnBy_;
    int drawnIndex_ = -1;
    unsigned drawnAt_ = 0;
};

}  // namespace engine
