// What Instantiate copies of each effects component: the values a template can carry. Links to
// other objects (cameras, canvases, controls) are not copied; scripts set them on the copy.
#include "effects/render/CartoonOutline.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/RapidBlurEffect.h"
#include "engine/scene/GameObject.h"

namespace {

// Gives the target a new component of the source's type with the same enabled switch. Each
// CloneOnto then fills in the fields, so a field added to a component is lost on copies until it
// is listed there.
template <class T>
T* addLike(const T& source, engine::GameObject& target) {
    T* copy = target.AddComponent<T>();
    copy->setEnabled(source.enabled());
    return copy;
}

}  // namespace

engine::Component* ColorComposition::CloneOnto(engine::GameObject& target) const {
    ColorComposition* copy = addLike(*this, target);
    // Copies the pointer and not the material: original and copy draw with the same one, and a
    // property changed on it shows in both. The other BlitMat copies below work alike.
    copy->BlitMat = BlitMat;
    return copy;
}

engine::Component* PostUIColorComposition::CloneOnto(engine::GameObject& target) const {
    PostUIColorComposition* copy = addLike(*this, target);
    copy->BlitMat = BlitMat;
    return copy;
}

engine::Component* changeColor::CloneOnto(engine::GameObject& target) const {
    changeColor* copy = addLike(*this, target);
    copy->BlitMat = BlitMat;
    return copy;
}

engine::Component* BlitColor::CloneOnto(engine::GameObject& target) const {
    BlitColor* copy = addLike(*this, target);
    // Both components show the same render texture, so what is drawn into it appears through
    // either.
    copy->combined_rt = combined_rt;
    return copy;
}

engine::Component* BloomEffect::CloneOnto(engine::GameObject& target) const {
    BloomEffect* copy = addLike(*this, target);
    copy->EnvironmentRotateAngle = EnvironmentRotateAngle;
    return copy;
}

engine::Component* CartoonOutline::CloneOnto(engine::GameObject& target) const {
    CartoonOutline* copy = addLike(*this, target);
    // Taken along so that the copy can work on the renderer's feature list before its own Start
    // has run.
    copy->rendererData = rendererData;
    return copy;
}

engine::Component* RapidBlur::CloneOnto(engine::GameObject& target) const {
    RapidBlur* copy = addLike(*this, target);
    // The settings live in the BlurSettings base, which leaves out the camera list;
    // RapidBlurEffect uses the same path.
    CopySettingsTo(*copy);
    return copy;
}

engine::Component* RapidBlurEffect::CloneOnto(engine::GameObject& target) const {
    RapidBlurEffect* copy = addLike(*this, target);
    CopySettingsTo(*copy);
    return copy;
}

engine::Component* PlanarReflection::CloneOnto(engine::GameObject& target) const {
    PlanarReflection* copy = addLike(*this, target);
    // Plain settings only, with the texture name among them although the template reader doesn't
    // read it.
    copy->useReflection = useReflection;
    copy->textureSize = textureSize;
    copy->clipPlaneOffset = clipPlaneOffset;
    copy->reflectLayers = reflectLayers;
    copy->reflectDir = reflectDir;
    copy->_reflectTexName = _reflectTexName;
    return copy;
}

engine::Component* PassHeightFogFactor::CloneOnto(engine::GameObject& target) const {
    PassHeightFogFactor* copy = addLike(*this, target);
    // The last-frame values and fogParams are left out, being the working state of Publish and not
    // settings.
    copy->color = color;
    copy->fogIntensity = fogIntensity;
    copy->heightStart = heightStart;
    copy->heightEnd = heightEnd;
    copy->depthStart = depthStart;
    copy->depthEnd = depthEnd;
    return copy;
}
