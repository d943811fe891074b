#pragma once
#include <cstdint>

// The native crash-dump library, as the framework sees it: two C entry points.
//
// InitBreakpad installs a handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that runs on an
// alternate signal stack (so a stack overflow on the installing thread still gets a dump). The
// handler writes a small dump of our own text format into the folder as
// "<folder>/crash-<pid>-<n>.dmp":
//     VQRDUMP1
//     signal: <number>
//     pid: <process id>
//     address: 0x<faulting address in hex, 0 for a signal sent rather than raised by a fault>
// then calls the callback with (null context, 1 when the dump was written completely else 0, the
// dump path), restores the default action and raises the signal again, so the process still ends
// by that signal. The callback runs inside the signal handler: it may only do async-signal-safe
// work. It returns nothing because the process ends either way.
//
// A null or over-long folder installs nothing; a later call replaces the folder and callback.
extern "C" {
typedef void (*CrashCallback)(void* context, std::int32_t succeeded, const char* dumpPath);

void InitBreakpad(const char* dumpFolder, CrashCallback callback);

// Ends the process at once with SIGSEGV (a test aid).
[[noreturn]] void Crash();
}
