/*
 * Grants one live claim per path and keeps only a weak reference to it, so dropping the last copy
 * of a claim frees the target.
 */
#include "resources/downloads/DownloadTargets.h"

bool DownloadTargets::IsHeld(const std::string& filePath) {
    const auto found = _held.find(filePath);
    if (found == _held.end()) return false;
    if (!found->second.expired()) return true;
    _held.erase(found);
    return false;
}

DownloadTargets::Claim DownloadTargets::Take(const std::string& filePath) {
    if (IsHeld(filePath)) return nullptr;
    auto claim = std::make_shared<const std::string>(filePath);
    _held[filePath] = claim;
    return claim;
}
