#pragma once
#include <functional>
#include <string>

#include "resources/downloads/DownloadStatus.h"

// The callbacks of downloads and download groups.
using DownloadDelegate = std::function<void(DownloadStatus status)>;
using DownloadGroupProgressDelegate = std::function<void(float progress, int totalSize)>;
using DownloadResProgressDelegate = std::function<void(const std::string& key, float progress)>;
