#pragma once

// Connects the native keyboard model: the Java bridge's keyboard messages reach it, and the
// widget kit's text fields open it when they show their text themselves (the engine's keyboard,
// wrapped, otherwise) and ask it to finish composing.
void ConnectKeyboard();
// Leaves every hook empty again.
void DisconnectKeyboard();
