#pragma once

// While it lives, SIGINT and SIGTERM ask the client to quit: the frame loop ends through the
// normal quit, so the stored settings are saved. The previous handlers come back afterwards.
class ClientSignals {
public:
    ClientSignals();
    ~ClientSignals();
    ClientSignals(const ClientSignals&) = delete;
    ClientSignals& operator=(const ClientSignals&) = delete;

    static bool Received();
};
