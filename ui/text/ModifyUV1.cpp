/*
 * Stamps one vector into uv1 of every vertex while the mesh is built, and has the graphic rebuild
 * after a setter changes a component.
 */
#include "ui/text/ModifyUV1.h"

#include "engine/scene/GameObject.h"

void ModifyUV1::Start() {
    if (!target) target = graphic();
}

void ModifyUV1::Set(float& component, float value) {
    component = value;
    if (engine::Graphic* dirty = target.get()) dirty->SetVerticesDirty();
}

void ModifyUV1::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    engine::UIVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        v.uv1 = uv1;
        mesh.SetUIVertex(v, i);
    }
}

engine::Component* ModifyUV1::CloneOnto(engine::GameObject& copyTarget) const {
    auto* copy = copyTarget.AddComponent<ModifyUV1>();
    copy->setEnabled(enabled());
    // target is not copied, so the copy's Start picks its own graphic.
    copy->uv1 = uv1;
    return copy;
}
