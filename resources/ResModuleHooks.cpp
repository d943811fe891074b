/*
 * Creates the single shared hook set on first use.
 */
#include "resources/ResModuleHooks.h"

ResModuleHooks& ResModuleHooks::Get() {
    static ResModuleHooks hooks;
    return hooks;
}
