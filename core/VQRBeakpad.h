#pragma once
#include <cstdint>

// Installs the native crash-dump handler and turns a crash into reports for the scripts.
//
// The library calls CallBack inside its signal handler, where no lock may be taken and nothing
// allocated, so the callback is split in two: CallBack writes its line straight to the open
// daily log file and to standard error and records the dump path in a fixed slot; on the main
// thread's next frame (VQRReporter::DeliverPending) DeliverRecordedCrash logs the same line as an
// error and reports the crash, as an ordinary callback would.
class VQRBeakpad {
public:
    // Once per process: a second call, as from a soft restart, does nothing.
    static void Setup();
    [[noreturn]] static void TestCrash();
    // Async-signal-safe.
    static void CallBack(void* context, std::int32_t success, const char* path);

    // Main thread: logs and reports the crash CallBack recorded, if any, once.
    static void DeliverRecordedCrash();

    // Forgets a recorded crash; the installed handler stays.
    static void ResetForTests();
};
