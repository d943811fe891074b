#pragma once
#include <cstddef>
#include <functional>
#include <string>

// The reconciliation of the data resource tree with the installed app package, run at every
// (re)start before any resource is loaded: after an upgrade (or an architecture switch) the data
// copies that no longer match the package's version list are deleted, the lazily fetched entries
// get their markers, the scripts' update state is cleared and the package's list is adopted.
class PackageUpgrade {
public:
    static constexpr const char* kVersionKey = "__version__";
    static constexpr const char* kAabFlagKey = "__aabflag__";
    static constexpr const char* kCurrArchKey = "__currarch__";
    static constexpr const char* kTmpVersionKey = "__tmp__version__";
    static constexpr const char* kIos32FirstUpdatedKey = "__IOS32__FIRST__UPDATED__";
    static constexpr const char* kIsUpdatingKey = "__IS__UPDATING__";

    struct Options {
        // The width of a pointer in the running process: 4 reads the 32-bit list.
        std::size_t pointerBytes = sizeof(void*);
        // Called once the new markers are on disk and before the first file is deleted.
        std::function<void()> afterMarkersSaved;
    };

    enum class Outcome {
        Skipped,     // nothing to reconcile; the AAB flag and the architecture are recorded
        Reconciled,  // the data tree now matches the package's list
        Failed,      // a version list was unusable or a write failed; logged, retried next start
    };

    static Outcome CheckPkgUpdate(const Options& options);
    static Outcome CheckPkgUpdate() { return CheckPkgUpdate(Options{}); }

    // "arm" for a 32-bit process, "arm64" for a 64-bit one.
    static std::string ArchName(std::size_t pointerBytes);
    // The package's list for that process: "version_32.json" or "version.json".
    static std::string PackageListName(std::size_t pointerBytes);
};
