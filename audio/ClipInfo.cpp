/*
 * Resets a slot record by assigning a fresh one, so fields added later are reset too.
 */
#include "audio/ClipInfo.h"

void ClipInfo::Clear() {
    ClipInfo fresh;
    fresh.index = index;
    fresh.Au = Au;
    fresh.refTimes = refTimes;
    *this = std::move(fresh);
}
