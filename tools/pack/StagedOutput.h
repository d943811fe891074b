#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vqrpack {

// The files of one destination folder, written first into a staging folder beside it (on the
// same file system) and moved into place together by Commit. A failure before or during the
// moves leaves every destination as it was; the staging folder goes when the object does.
class StagedOutput {
public:
    // The label keeps the staging folders of two outputs apart when they share a parent.
    StagedOutput(std::filesystem::path destination, const std::string& label);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Throws PackError naming the destination file when it cannot be written.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes);

    // Moves the staged files of every output into place, in order: the files of each output in
    // the order they were written. When one move fails, the moves done so far are undone (the
    // replaced files come back) and PackError is thrown.
    static void Commit(std::initializer_list<StagedOutput*> outputs);

private:
    struct Move;
    struct Undo;
    std::filesystem::path destination_;
    std::filesystem::path staging_;
    std::vector<std::string> files_;
};

}  // namespace vqrpack
