#pragma once
#include <string>
#include <vector>

#include "engine/http/Response.h"

// The file steps of a download: fragments go to the target + ".tmp", which replaces the target
// in one rename once its digest matched, so a failed download never leaves a half file in place.
// Every step throws std::runtime_error or std::filesystem::filesystem_error on failure.
namespace DownloadFiles {

std::string TmpPathOf(const std::string& filePath);
// Creates the target's folder and deletes a ".tmp" left by an earlier run.
void PrepareTarget(const std::string& filePath);
void AppendTo(const std::string& path, const std::vector<engine::http::Bytes>& fragments);
void MoveIntoPlace(const std::string& tmpPath, const std::string& filePath);
// Deletes the ".tmp" of the target if there is one; never throws.
void DropTmp(const std::string& filePath);
bool SameDigest(const std::string& a, const std::string& b);

}  // namespace DownloadFiles
