#pragma once
#include "engine/animation/Animation.h"

// The framework's addition to the clip player: outside a running game (the editor's preview)
// the component has not initialised itself, so this builds its clip states: the default clip is
// held under its name. Nothing while the game runs.
void InitInEdit(engine::Animation& animation);
