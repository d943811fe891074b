/*
 * Image effects that end in a single full-screen copy to the destination.
 */
#include "effects/render/MaterialImageEffects.h"

#include "engine/pipeline/Graphics.h"

void MaterialCopyEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination, BlitMat.get());
}

// The camera's image goes unnamed because it is replaced, not blended.
void BlitColor::OnRenderImage(engine::RenderTexture*, engine::RenderTexture* destination) {
    engine::Graphics::Blit(combined_rt.get(), destination);
}
