#pragma once

// Lets object templates carry the small widgets (second-channel textures, canvas-group fades,
// image flips, full-screen sizing, script-built triangle meshes). Safe to call more than once.
void RegisterWidgetComponents();
