#pragma once

// The status every download callback receives: progress reports carry Progress, the final call
// Success or Failed.
enum class DownloadStatus { Progress = 0, Success = 1, Failed = 2 };
