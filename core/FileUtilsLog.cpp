/*
 * Joins paths and exception text into one log entry, passed as an argument so that braces in a
 * path are not read as placeholders.
 */
#include "core/FileUtils.h"

#include "core/VQRLog.h"

void FileUtils::LogError(const std::exception& exception, const std::string& path) {
    VQRLog::Error("FileUtils", "{0}", "path:" + path + "\n" + exception.what());
}

void FileUtils::LogError(const std::exception& exception, const std::string& src, const std::string& dest) {
    VQRLog::Error("FileUtils", "{0}", "path:" + src + "to" + dest + "\n" + exception.what());
}
