#pragma once
#include <cstdint>

// Installs the native crash-dump handler and turns crashes into reports for the scripts.
//
// A crash ends the process: the library calls CallBack inside its signal handler, where no lock
// may be taken and nothing allocated, so CallBack only writes its line straight to the open daily
// log file and to standard error. The scripts hear of the crash at the next start: Setup notes the
// dumps that earlier runs left in the crash folder, and once an interpreter runs (the first
// VQRReporter::DeliverPending after the scripts' main) each is reported as a callback would have:
// the "Beakpad" error line, then the crash report with the dump's path. Each dump is reported
// once; the crash folder keeps the record (CrashDumpRecord).
class VQRBeakpad {
public:
    // Once per process: a second call, as from a soft restart, does nothing.
    static void Setup();
    [[noreturn]] static void TestCrash();
    // Async-signal-safe.
    static void CallBack(void* context, std::int32_t success, const char* path);

    // Notes the dumps in the crash folder that the scripts have not been told about. Setup calls it.
    static void FindLeftBehind();
    // Main thread: reports the noted dumps once an interpreter can receive them.
    static void DeliverLeftBehind();

    // Forgets the noted dumps; the installed handler stays.
    static void ResetForTests();
};
