/*
 * Creates the one shared hook table on first use.
 */
#include "core/StartupHooks.h"

StartupHooks& StartupHooks::Get() {
    static StartupHooks hooks;
    return hooks;
}
