#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file API of the framework and the scripts, over two places and two roots:
// - "Res" paths are inside the resource tree: VQRDef::DataResPathNoFileProtocol() in the data
//   directory, VQRDef::RelativeResPath() below the package's asset folder;
// - "File" paths are relative to the data directory itself, or to the package's asset folder;
// - "InData" reads the file system, "InApp" reads the app package through ApkUtils.
// Every path argument must be relative (not empty, not absolute, no ".." segment): any other is
// refused with a warning and the call gives the result of an absent source. An absent source
// gives false, null, an empty array or an empty string without a message; a file-system failure
// is logged with LogError and reported as false or null.
// Writes and copies replace their target whole (temporary file, then rename), so a failure
// leaves the old file as it was.
class FileUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    static bool IsResInApp(const std::string& path);
    static bool IsResInData(const std::string& path);
    static bool IsFileInApp(const std::string& path);
    static bool IsFileInData(const std::string& path);

    // Package reads give an empty array for an absent file, data reads give null.
    static Bytes ReadResBytesInApp(const std::string& path);
    static std::string ReadResStringInApp(const std::string& path);
    static std::optional<Bytes> ReadResBytesInData(const std::string& path);
    static std::string ReadResStringInData(const std::string& path);
    // The data copy wins over the package copy.
    static std::optional<Bytes> ReadResBytes(const std::string& path);
    static std::string ReadResString(const std::string& path);
    static Bytes ReadFileBytesInApp(const std::string& path);
    static std::string ReadFileStringInApp(const std::string& path);
    static std::optional<Bytes> ReadFileBytesInData(const std::string& path);
    static std::string ReadFileStringInData(const std::string& path);
    // For files another thread keeps open for writing: opened read-only, never locked.
    static std::optional<Bytes> ReadShareFileBytesInData(const std::string& path);
    static std::string ReadShareFileStringInData(const std::string& path);

    static bool DeleteRes(const std::string& path);
    static bool DeleteFile(const std::string& path);
    // Copies overwrite the target and create its folder; false when the source does not exist.
    static bool CopyRes(const std::string& src, const std::string& dest);
    static bool CopyFile(const std::string& src, const std::string& dest);
    static bool CopyRes2File(const std::string& src, const std::string& dest);
    static bool CopyFile2Res(const std::string& src, const std::string& dest);
    // Moves a resource to a data path, replacing the target in one step; a failed move is logged
    // and gives false.
    static bool MoveRes2File(const std::string& src, const std::string& dest);

    // Text is written as UTF-8 without a byte-order mark.
    static bool WriteRes(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteRes(const std::string& path, std::string_view text);
    static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteFile(const std::string& path, std::string_view text);

    static bool CreateResDirectory(const std::string& path);
    static bool CreateFileDirectory(const std::string& path);
    static bool DeleteResDirectory(const std::string& path);
    static bool DeleteFileDirectory(const std::string& path);
    // Recursive copies; false when the source folder does not exist or the target lies inside it.
    static bool CopyResDirectory(const std::string& src, const std::string& dest);
    static bool CopyFileDirectory(const std::string& src, const std::string& dest);
    static bool CopyRes2FileDirectory(const std::string& src, const std::string& dest);
    static bool CopyFile2ResDirectory(const std::string& src, const std::string& dest);

    // The names of the files directly in the data folder, each in double quotes as it is (no
    // escaping), in file-system order: ["a.txt","b.log"]; "[]" when the folder does not exist.
    static std::string ListFiles(const std::string& path);

    // Editor only, on the application data path + "/../Scripts/" + name; elsewhere they log and
    // do nothing.
    static bool WriteEditorFile(const std::string& name, std::span<const std::uint8_t> bytes);
    static std::optional<std::string> ReadEditorFile(const std::string& name);
    static bool DeleteEditorFile(const std::string& name);

    static void LogError(const std::exception& exception, const std::string& path);
    static void LogError(const std::exception& exception, const std::string& src, const std::string& dest);
};
