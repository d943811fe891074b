#pragma once
#include <atomic>

// The headless client's console: one line per event, as a user reads it. Each engine log message
// prints once (an error only its first line: the framework's source location after it stays in
// the daily log file), and each script error or crash that reaches the scripts' handlers prints as
// one line, which the default handlers then leave unprinted. It also counts the script errors,
// for the exit status.
class ClientConsole {
public:
    ClientConsole();
    ~ClientConsole();
    ClientConsole(const ClientConsole&) = delete;
    ClientConsole& operator=(const ClientConsole&) = delete;

    int scriptErrors() const { return scriptErrors_; }

private:
    int logHook_;
    int deliveryHook_;
    std::atomic<int> scriptErrors_{0};
};
