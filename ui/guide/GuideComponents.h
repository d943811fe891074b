#pragma once

// Lets object templates carry the tutorial overlay's components. Safe to call more than once.
void RegisterGuideComponents();
