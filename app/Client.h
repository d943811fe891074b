#pragma once
#include <string>

#include "app/ClientOptions.h"

// The options the client runs with when none are given: the sample package and a data folder
// beside the build.
ClientOptions DefaultClientOptions();

// Why the package cannot be run, or empty when it can.
std::string PackageProblem(const std::string& path);

// Boots the first scene on the package and runs the frame loop at the target frame rate until
// the frame or time budget is spent, the scripts quit or SIGINT or SIGTERM arrives, then quits
// and saves the stored settings. Returns the exit status (ClientExitStatus).
int RunClient(const ClientOptions& options);
