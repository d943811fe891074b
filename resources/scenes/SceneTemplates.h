#pragma once

// Lets bundles carry the scene lighting asset ("SceneData") and templates carry the lightmap
// and scene statistics components. Registering twice is harmless.
void RegisterSceneComponents();
