/*
 * Stages files beside their destination and swaps them in by rename. Write puts a file below
 * staging_ and notes its relative path in files_; Commit walks those lists, moves whatever is
 * already at a target aside into the staging folder, and renames the staged file into its place.
 * Finished moves and new folders are noted in Undo, which reverses them when a later step fails.
 * The destructor clears the staging folder, replaced files included.
 */
#include "tools/pack/StagedOutput.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "tools/pack/PackError.h"

namespace vqrpack {

namespace fs = std::filesystem;

namespace {

// ".<name>.<label>-<pid>" beside the destination, so renames stay on one file system.
fs::path stagingBeside(const fs::path& destination, const std::string& label) {
    const fs::path absolute = fs::absolute(destination).lexically_normal();
    // 'out/' has no file name after its slash, so its parent, 'out' itself, supplies the name.
    const fs::path folder = absolute.has_filename() ? absolute : absolute.parent_path();
    return folder.parent_path() / ("." + folder.filename().string() + "." + label + "-" + std::to_string(::getpid()));
}

// Makes the missing folders of path, the outermost first; returns the ones it made.
std::vector<fs::path> makeFolders(const fs::path& path, std::error_code& error) {
    std::vector<fs::path> missing;
    for (fs::path folder = path; !folder.empty() && !fs::exists(folder, error) && !error; folder = folder.parent_path()) {
        missing.insert(missing.begin(), folder);
        // The root is its own parent, so the climb would not end without this.
        if (folder == folder.parent_path()) break;
    }
    for (std::size_t i = 0; i < missing.size() && !error; ++i) fs::create_directory(missing[i], error);
    return missing;
}

// The replaced file waits here until every move has succeeded.
constexpr const char* kReplaced = ".replaced";

}  // namespace

struct StagedOutput::Move {
    fs::path staged, target, backup;
    bool replaced = false;
};

// What the moves so far changed, taken back in reverse order when a later move fails.
struct StagedOutput::Undo {
    std::vector<Move> moves;
    std::vector<fs::path> madeFolders;

    void operator()() {
        std::error_code ignored;
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            fs::rename(move->target, move->staged, ignored);
            if (move->replaced) fs::rename(move->backup, move->target, ignored);
        }
        // Innermost first, and remove takes only empty folders, so a folder that has gained other
        // files stays.
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) fs::remove(*folder, ignored);
    }
};

// staging_ is computed from destination_, so destination_ must stay declared before it.
StagedOutput::StagedOutput(fs::path destination, const std::string& label)
    : destination_(std::move(destination)), staging_(stagingBeside(destination_, label)) {}

StagedOutput::~StagedOutput() {
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
}

void StagedOutput::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = staging_ / relative;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that would otherwise show only when the stream closes.
    if (error || !out.flush()) throw PackError((destination_ / relative).string() + ": cannot be written");
    files_.push_back(relative);
}

void StagedOutput::Commit(std::initializer_list<StagedOutput*> outputs) {
    Undo undo;
    for (StagedOutput* output : outputs) {
        for (const std::string& relative : output->files_) {
            Move move{output->staging_ / relative, output->destination_ / relative, output->staging_ / kReplaced / relative};
            std::error_code error;
            for (fs::path& made : makeFolders(move.target.parent_path(), error)) undo.madeFolders.push_back(std::move(made));
            std::error_code absent;
            // symlink_status does not follow links, so a link at the target, even a dangling one,
            // is itself moved aside.
            if (!error && fs::exists(fs::symlink_status(move.target, absent))) {
                fs::create_directories(move.backup.parent_path(), error);
                if (!error) fs::rename(move.target, move.backup, error);
                move.replaced = !error;
            }
            if (!error) fs::rename(move.staged, move.target, error);
            if (error) {
                // The text is taken first because the restoring rename overwrites error. This move
                // is not yet in undo, so its backup is put back separately.
                const std::string reason = error.message();
                if (move.replaced) fs::rename(move.backup, move.target, error);
                undo();
                throw PackError(move.target.string() + ": cannot be put in place: " + reason);
            }
            undo.moves.push_back(std::move(move));
        }
    }
}

}  // namespace vqrpack
