#pragma once
// The canvas text moved to the canvas kit; existing includes keep working through here.
#include "engine/canvas/Text.h"
