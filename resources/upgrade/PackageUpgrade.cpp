#include "resources/upgrade/PackageUpgrade.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileUtils.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/bundle/AsciiLower.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/downloads/LazyDownloadMarkers.h"
#include "resources/upgrade/VersionList.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kTag = "CheckPkgUpdate";
constexpr const char* kBanner = "CheckPkgUpdate============================================";

struct StartState {
    std::string storedVersion;
    std::string appVersion;
    std::string aabFlag;
    std::string storedArch;
    std::string arch;
    bool archChanged = false;
};

// The files to mark and to delete, worked out before anything is touched.
struct Plan {
    std::vector<const VersionEntry*> marks;
    std::vector<std::string> deletions;
};

using Digests = std::unordered_map<std::string, std::string>;

StartState readState(std::size_t pointerBytes) {
    StartState state;
    state.storedVersion = PlayerPrefs::GetString(PackageUpgrade::kVersionKey, "");
    state.appVersion = engine::Application::version();
    state.aabFlag = PlayerPrefs::GetString(PackageUpgrade::kAabFlagKey, "");
    state.storedArch = PlayerPrefs::GetString(PackageUpgrade::kCurrArchKey, "");
    state.arch = PackageUpgrade::ArchName(pointerBytes);
    state.archChanged = !state.storedArch.empty() && !engine::AsciiEqualIgnoringCase(state.storedArch, state.arch);
    return state;
}

bool isNeeded(const StartState& state) {
    if (state.storedVersion.empty()) return false;
    return VQRUtils::CompVersion(state.storedVersion, state.appVersion) < 0 || state.aabFlag.empty() ||
           state.archChanged;
}

// No data list means every package entry counts as changed; a data list that does not parse
// gives nothing, since guessing would delete downloads.
std::optional<Digests> readDataDigests() {
    if (!FileUtils::IsResInData(VersionList::kFileName)) return Digests{};
    std::string whyNot;
    const auto list = VersionList::Parse(FileUtils::ReadResStringInData(VersionList::kFileName), &whyNot);
    if (!list) {
        VQRLog::Error(kTag, "the data tree's {0} is unusable ({1}); nothing was changed", VersionList::kFileName,
                      whyNot);
        return std::nullopt;
    }
    return list->DigestsByPath();
}

Plan planFor(const VersionList& package, const Digests& data) {
    Plan plan;
    for (const VersionEntry& entry : package.entries()) {
        const auto found = data.find(entry.path);
        if (found == data.end() || !engine::AsciiEqualIgnoringCase(found->second, entry.md5)) {
            plan.marks.push_back(&entry);
            plan.deletions.push_back(entry.path);
        } else if (entry.type == LazyDownloadMarkers::kLuaType) {
            plan.marks.push_back(&entry);
        }
    }
    return plan;
}

// Absent folders and files are skipped by FileUtils without a message.
void deleteStaleData(const Plan& plan) {
    for (const std::string& path : plan.deletions) FileUtils::DeleteRes(path);
    FileUtils::DeleteResDirectory("src");
    FileUtils::DeleteResDirectory("sdkchat");
    FileUtils::DeleteFileDirectory("__tmp__res__");
    FileUtils::DeleteFile("Databases/download.db");
    FileUtils::DeleteFile("Databases/download_tmp.db");
    FileUtils::DeleteFile("Databases/download_tmp.db-journal");
}

void resetUpdateState() {
    PlayerPrefs::SetString(PackageUpgrade::kTmpVersionKey, "");
    PlayerPrefs::SetInt(PackageUpgrade::kIos32FirstUpdatedKey, 0);
    PlayerPrefs::SetInt(PackageUpgrade::kIsUpdatingKey, 0);
}

bool reconcile(const StartState& state, const PackageUpgrade::Options& options) {
    const auto dataDigests = readDataDigests();
    if (!dataDigests) return false;
    const std::string listName = PackageUpgrade::PackageListName(options.pointerBytes);
    const std::string packageText = FileUtils::ReadResStringInApp(listName);
    std::string whyNot;
    const auto packageList = VersionList::Parse(packageText, &whyNot);
    if (!packageList) {
        VQRLog::Error(kTag, "the package's {0} is unusable ({1}); nothing was changed", listName, whyNot);
        return false;
    }
    const Plan plan = planFor(*packageList, *dataDigests);
    for (const VersionEntry* entry : plan.marks) LazyDownloadMarkers::SetLazyDownload(state.appVersion, *entry);
    // A marker lost after its file is gone would leave the resource neither on the device nor
    // due for download: the markers reach the disk first.
    if (!PlayerPrefs::Save()) {
        VQRLog::Error(kTag, "the lazy-download markers could not be saved; no file was deleted");
        return false;
    }
    if (options.afterMarkersSaved) options.afterMarkersSaved();
    deleteStaleData(plan);
    resetUpdateState();
    // The write replaces the old list in one step, so there is never a data tree without a list
    // (which would make every download count as stale on the next start).
    if (!FileUtils::WriteRes(VersionList::kFileName, packageText)) {
        VQRLog::Error(kTag, "the package's list could not be adopted; the next start reconciles again");
        return false;
    }
    PlayerPrefs::SetString(PackageUpgrade::kVersionKey, state.appVersion);
    return true;
}

// True when a setting was changed.
bool recordStart(const StartState& state) {
    bool changed = false;
    if (state.aabFlag.empty()) {
        PlayerPrefs::SetString(PackageUpgrade::kAabFlagKey, state.appVersion);
        changed = true;
    }
    if (state.storedArch.empty() || state.archChanged) {
        PlayerPrefs::SetString(PackageUpgrade::kCurrArchKey, state.arch);
        changed = true;
    }
    return changed;
}

}  // namespace

std::string PackageUpgrade::ArchName(std::size_t pointerBytes) { return pointerBytes == 4 ? "arm" : "arm64"; }

std::string PackageUpgrade::PackageListName(std::size_t pointerBytes) {
    return pointerBytes == 4 ? VersionList::kFileName32 : VersionList::kFileName;
}

PackageUpgrade::Outcome PackageUpgrade::CheckPkgUpdate(const Options& options) {
    engine::Debug::Log(kBanner);
    const StartState state = readState(options.pointerBytes);
    engine::Debug::Log("currVersion" + state.storedVersion);
    Outcome outcome = Outcome::Skipped;
    if (isNeeded(state)) {
        // Nothing more is recorded after a failure, so the next start tries again.
        if (!reconcile(state, options)) return Outcome::Failed;
        outcome = Outcome::Reconciled;
    }
    // Saved now rather than at quit: a crash later in this run must not make the next start
    // reconcile again and delete what this run downloads.
    if (recordStart(state) || outcome == Outcome::Reconciled) PlayerPrefs::Save();
    return outcome;
}
