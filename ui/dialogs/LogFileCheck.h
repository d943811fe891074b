#pragma once
#include <optional>
#include <string>

// The log upload may send only a file of the client's log folder: the scripts' path (absolute,
// or relative to that folder) as the file it names once links are followed, or nothing when
// that file is elsewhere or is not a regular file.
std::optional<std::string> LogFileToUpload(const std::string& path);
