#pragma once

// Lets object templates carry the framework screens, their dialogs, the loading screen's bar
// and animations and the buttons' wiring. Safe to call more than once.
void RegisterScreenComponents();
