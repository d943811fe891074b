#pragma once
#include "engine/canvas/Graphic.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectMask2D;

// A graphic that masks can clip. With `maskable2D` on, an active graphic registers with the
// nearest enclosing rectangular 2D mask, which culls it when it lies wholly outside; otherwise
// it leaves its mask and is drawn whole.
class MaskableGraphic : public Graphic {
    ENGINE_COMPONENT_TYPE(MaskableGraphic)
public:
    ~MaskableGraphic() override;

    bool maskable = true;
    bool maskable2D() const { return maskable2D_; }
    void setMaskable2D(bool on);

    RectMask2D* rectMask() const { return mask_.get(); }
    bool culled() const { return culled_; }
    // Re-evaluates the enclosing mask (after a change of parent, for instance).
    void RecalculateClipping();

protected:
    void CopyMaskableTo(MaskableGraphic& copy) const;
    void HandleEnabledChanged(bool enabledNow) override;
    void HandleActiveChanged(bool active) override;

private:
    friend class RectMask2D;
    void LeaveMask();
    bool maskable2D_ = false;
    bool culled_ = false;
    Ref<RectMask2D> mask_;
};

}  // namespace engine
