/*
 * Binds the FileUtils operations to a Lua class of the same name. Register creates one class
 * object and hands it by reference to the helper functions, each of which adds one group of calls.
 * Most operations are bound directly, while the byte readers and writers go through small
 * adapters, because scripts hold bytes as strings and the C++ side uses Bytes and spans. Outgoing
 * bytes are wrapped in a LuaByteBuffer, and incoming strings are viewed as a span without a copy.
 */
#include "core/lua/export/FileUtilsExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/FileUtils.h"
#include "core/LuaByteBuffer.h"
#include "core/lua/bind/LuaClass.h"

namespace {

using Path = const std::string&;
using Reader = FileUtils::Bytes (*)(const std::string&);
using DataReader = std::optional<FileUtils::Bytes> (*)(const std::string&);

// The Lua string's bytes, valid while the argument is on the stack.
std::span<const std::uint8_t> bytesOf(std::string_view data) {
    // The length comes from the view and not from a terminator, so zero bytes inside the data are
    // kept. Nothing is copied here: the span must not outlive the call that received the string.
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// The reader is a template argument, so each instantiation is an ordinary function whose address
// can be bound like that of a FileUtils member.
template <Reader read>
LuaByteBuffer bytes(Path path) {
    return LuaByteBuffer(read(path));
}

// The counterpart of bytes for readers that may find nothing.
template <DataReader read>
std::optional<LuaByteBuffer> bytesOrNil(Path path) {
    std::optional<FileUtils::Bytes> found = read(path);
    // A missing result stays an empty optional, while a file of zero bytes still gives a buffer,
    // so a script can tell the two apart.
    if (!found) return std::nullopt;
    return LuaByteBuffer(std::move(*found));
}

void addQueries(LuaClass<FileUtils>& cls) {
    cls.Static("IsResInApp", &FileUtils::IsResInApp)
        .Static("IsResInData", &FileUtils::IsResInData)
        .Static("IsFileInApp", &FileUtils::IsFileInApp)
        .Static("IsFileInData", &FileUtils::IsFileInData)
        .Static("ListFiles", &FileUtils::ListFiles);
}

void addReads(LuaClass<FileUtils>& cls) {
    // The byte readers of the app alone return plain Bytes and use bytes; the others return an
    // optional and use bytesOrNil. A reader paired with the wrong adapter does not compile, since
    // its return type has to match the template parameter.
    cls.Static("ReadResBytesInApp", &bytes<&FileUtils::ReadResBytesInApp>)
        .Static("ReadResStringInApp", &FileUtils::ReadResStringInApp)
        .Static("ReadResBytesInData", &bytesOrNil<&FileUtils::ReadResBytesInData>)
        .Static("ReadResStringInData", &FileUtils::ReadResStringInData)
        .Static("ReadResBytes", &bytesOrNil<&FileUtils::ReadResBytes>)
        .Static("ReadResString", &FileUtils::ReadResString)
        .Static("ReadFileBytesInApp", &bytes<&FileUtils::ReadFileBytesInApp>)
        .Static("ReadFileStringInApp", &FileUtils::ReadFileStringInApp)
        .Static("ReadFileBytesInData", &bytesOrNil<&FileUtils::ReadFileBytesInData>)
        .Static("ReadFileStringInData", &FileUtils::ReadFileStringInData)
        .Static("ReadShareFileBytesInData", &bytesOrNil<&FileUtils::ReadShareFileBytesInData>)
        .Static("ReadShareFileStringInData", &FileUtils::ReadShareFileStringInData);
}

void addWrites(LuaClass<FileUtils>& cls) {
    // Only the two writes need a lambda, to turn the script's string into a span for the length of
    // the call.
    cls.Static("DeleteRes", &FileUtils::DeleteRes)
        .Static("DeleteFile", &FileUtils::DeleteFile)
        .Static("CopyRes", &FileUtils::CopyRes)
        .Static("CopyFile", &FileUtils::CopyFile)
        .Static("CopyRes2File", &FileUtils::CopyRes2File)
        .Static("CopyFile2Res", &FileUtils::CopyFile2Res)
        .Static("MoveRes2File", &FileUtils::MoveRes2File)
        .Static("WriteRes", [](Path path, std::string_view data) { return FileUtils::WriteRes(path, bytesOf(data)); })
        .Static("WriteFile", [](Path path, std::string_view data) { return FileUtils::WriteFile(path, bytesOf(data)); });
}

void addDirectories(LuaClass<FileUtils>& cls) {
    cls.Static("CreateResDirectory", &FileUtils::CreateResDirectory)
        .Static("CreateFileDirectory", &FileUtils::CreateFileDirectory)
        .Static("DeleteResDirectory", &FileUtils::DeleteResDirectory)
        .Static("DeleteFileDirectory", &FileUtils::DeleteFileDirectory)
        .Static("CopyResDirectory", &FileUtils::CopyResDirectory)
        .Static("CopyFileDirectory", &FileUtils::CopyFileDirectory)
        .Static("CopyRes2FileDirectory", &FileUtils::CopyRes2FileDirectory)
        .Static("CopyFile2ResDirectory", &FileUtils::CopyFile2ResDirectory);
}

void addEditorFiles(LuaClass<FileUtils>& cls) {
    cls.Static("WriteEditorFile",
               [](Path name, std::string_view data) { return FileUtils::WriteEditorFile(name, bytesOf(data)); })
        .Static("ReadEditorFile", &FileUtils::ReadEditorFile)
        .Static("DeleteEditorFile", &FileUtils::DeleteEditorFile);
}

// A script has no exception object: its message stands for one.
void addLogError(LuaClass<FileUtils>& cls) {
    // The two forms differ in their argument count: a message with one path, or a message with a
    // source and a destination.
    cls.Static("LogError",
               [](Path message, Path path) { FileUtils::LogError(std::runtime_error(message), path); })
        .Static("LogError", [](Path message, Path src, Path dest) {
            FileUtils::LogError(std::runtime_error(message), src, dest);
        });
}

}  // namespace

void FileUtilsExport::Register(lua_State* L) {
    LuaClass<FileUtils> cls(L, "FileUtils");
    addQueries(cls);
    addReads(cls);
    addWrites(cls);
    addDirectories(cls);
    addEditorFiles(cls);
    addLogError(cls);
}
