#pragma once
// Input moved to its own topic folder; existing includes keep working through here.
#include "engine/input/Input.h"
