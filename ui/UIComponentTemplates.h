#pragma once

// Registers the template readers of the UI framework's own components (the recycling lists,
// layouts and scroll views, the framework screens and their parts, the rich texts and text
// effects, and the data assets these read), so templates in bundles
// may carry them; app/ calls it at start-up.
void RegisterUIComponentTemplates();
