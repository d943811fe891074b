#pragma once

// Lets templates carry the sprite animation players with their fields (references to objects
// of the same template are {"node": path}, the atlas of the canvas player an asset reference).
void RegisterAnimationComponents();
