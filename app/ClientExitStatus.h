#pragma once

// What vqr-client's exit status tells a run that tests game scripts. README.md lists them.
namespace ClientExitStatus {

// The run ended as asked (its frame or time budget, the scripts' quit, or an interrupt) and no
// script error reached the error handler.
inline constexpr int kFinished = 0;
// The package or the data directory cannot be used.
inline constexpr int kUnusableFiles = 1;
// The command line is wrong.
inline constexpr int kBadCommandLine = 2;
// The package could not boot: it has no entry script "main", or that script defines no
// function main.
inline constexpr int kNoBoot = 3;
// A script error reached the scripts' error handler.
inline constexpr int kScriptError = 4;

}  // namespace ClientExitStatus
