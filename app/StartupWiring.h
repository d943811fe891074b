#pragma once

// Fills the start-up hooks with the subsystems this build has, in the order the core calls them.
void WireStartupHooks();
