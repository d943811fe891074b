#pragma once

// Registers the template readers of the UI framework's own components (the recycling lists,
// layouts and scroll views), so templates in bundles may carry them; app/ calls it at start-up.
void RegisterUIComponentTemplates();
