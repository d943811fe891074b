/*
 * Keeps a drawable's mesh and material state and tells CanvasUpdateRegistry when the mesh must be
 * made again. A change to the vertices sets a flag and queues the graphic; the registry's next
 * PerformUpdate calls Rebuild, which fills the mesh through OnPopulateMesh and hands it to the
 * mesh effects. A material change just raises a version number and queues nothing. Raycast keeps
 * no cache: it reads the object tree at the moment of the call.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasRaycastFilter.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

Graphic::Graphic() { CanvasUpdateRegistry::NoteStructureChange(); }

// The registry holds raw pointers. Unregister also nulls the entry in the list being run, so a
// graphic destroyed during another's rebuild is skipped there.
Graphic::~Graphic() {
    CanvasUpdateRegistry::Unregister(this);
    CanvasUpdateRegistry::NoteStructureChange();
}

std::shared_ptr<Material> Graphic::material() const {
    if (IsAlive(material_.get())) return material_;
    return defaultMaterial();
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::defaultMaterial() const {
    return useGrayMat_ ? DefaultGrayMaterial() : DefaultGraphicMaterial();
}

// Shows only while material() falls back to defaultMaterial(); a live material set on the graphic
// hides the switch.
void Graphic::setIsUseGrayMat(bool on) {
    useGrayMat_ = on;
    SetMaterialDirty();
}

void Graphic::setColor(const Color& color) {
    // Vertices carry Color32, so a change visible there goes through even if the two Color values
    // compare equal.
    if (color_ == color && Color32(color_) == Color32(color)) return;
    color_ = color;
    SetVerticesDirty();
}

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
    static const auto material = std::make_shared<Material>("Default UI Material", Shader::Find("UI/Default"));
    return material;
}

const std::shared_ptr<Material>& Graphic::DefaultGrayMaterial() {
    static const auto material = [] {
        auto gray = DefaultGraphicMaterial()->Copy();
        gray->setName("Default Gray UI");
        gray->hideAndDontSave = true;
        // The keyword goes on a copy because the default material is shared: enabled there, it
        // would turn ordinary graphics grey too.
        gray->EnableKeyword(kGrayKeyword);
        return gray;
    }();
    return material;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        Canvas* found = t->gameObject()->GetComponent<Canvas>();
        if (found != nullptr && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->rect() : Rect{};
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    if (!IsDestroyed()) CanvasUpdateRegistry::RegisterGraphicForRebuild(this);
}

void Graphic::Rebuild() {
    if (!verticesDirty_ || IsDestroyed()) return;
    // Cleared before the fill, so a dirty mark set by OnPopulateMesh or an effect survives and
    // brings another rebuild at the next update.
    verticesDirty_ = false;
    ++rebuildCount_;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (const auto& component : gameObject()->components()) {
        auto* effect = dynamic_cast<BaseMeshEffect*>(component.get());
        if (effect != nullptr && !effect->IsDestroyed() && effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = color_;
    mesh.AddVert({r.xMin(), r.yMin()}, c, {0, 0, 0, 0});
    mesh.AddVert({r.xMin(), r.yMax()}, c, {0, 1, 0, 0});
    mesh.AddVert({r.xMax(), r.yMax()}, c, {1, 1, 0, 0});
    mesh.AddVert({r.xMax(), r.yMin()}, c, {1, 0, 0, 0});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

// Walks up from the graphic: every filter on the way may veto. A group that ignores its parents
// ends the walk for groups, and a canvas that sorts on its own ends it altogether.
bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) const {
    if (!isActiveAndEnabled() || !raycastTarget) return false;
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
    bool groupsEnded = false;
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        bool endHere = false;
        for (const auto& component : t->gameObject()->components()) {
            if (component->IsDestroyed()) continue;
            auto* filter = dynamic_cast<CanvasRaycastFilter*>(component.get());
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
                // Once one group ignores its parents, later groups are passed over, even those
                // further down the same component list.
                if (groupsEnded || !group->enabled()) continue;
                if (!group->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
                if (group->ignoreParentGroups) groupsEnded = true;
                continue;
            }
            // A disabled filter has no veto, and a disabled canvas does not end the walk.
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->enabled()) continue;
            if (filter != nullptr && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            // The break waits until the component loop is done, so the other components on the
            // canvas's object can still veto. A canvas on the graphic's own object does not end
            // the walk.
            if (auto* c = dynamic_cast<Canvas*>(component.get()); c && c->overrideSorting && t != transform()) endHere = true;
        }
        if (endHere) break;
    }
    return true;
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.setEnabled(enabled());
    copy.material_ = material_;
    copy.color_ = color_;
    copy.raycastTarget = raycastTarget;
    copy.useGrayMat_ = useGrayMat_;
    // The fields above are written without their setters, so this call is what marks the copy for
    // a rebuild with the new values.
    copy.SetAllDirty();
}

void Graphic::HandleEnabledChanged(bool) {
    CanvasUpdateRegistry::NoteStructureChange();
    SetAllDirty();
}

void Graphic::HandleActiveChanged(bool) {
    CanvasUpdateRegistry::NoteStructureChange();
    SetAllDirty();
}

}  // namespace engine
