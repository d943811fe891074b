#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/http/TransferThread.h"

namespace engine::http {

class Request;
struct Transfer;

// The platform's HTTP client. Transfers progress on their own thread between frames, at most
// MaxTransfers at once and MaxTransfersPerHost to one host, the rest queued in the order they
// were sent. What arrived is handed over when the frame loop pumps the client (World::Tick), so
// progress, fragment and finish callbacks all run on the main thread, request by request in the
// order the requests were sent.
class HttpClient {
public:
    static HttpClient& Get();
    // The frame loop's entry points; nothing when no request was ever made.
    static void PumpIfUsed();
    static void ShutdownIfUsed();
    static void RestartIfUsed();

    // Delivers what arrived since the last pump.
    void Pump();
    // Blocks up to the given milliseconds until something arrived that the next pump delivers;
    // for hosts and tests that have nothing else to do between pumps.
    void WaitForActivity(int milliseconds);

    // Set while the application quits: every running request is aborted and reported without a
    // response, and users skip their callbacks.
    bool IsShuttingDown() const { return shuttingDown_; }
    void Shutdown();
    // Back to a usable client after Shutdown (a new run in the same process, tests).
    void Restart();

    // Requests sent and not yet reported as ended, queued ones included.
    int RunningCount() const { return static_cast<int>(running_.size()); }

    // Values below 1 keep the previous limit; a lower limit lets running transfers finish.
    void SetTransferLimits(int total, int perHost) { thread_.SetLimits(total, perHost); }
    int MaxTransfers() const { return thread_.MaxTransfers(); }
    int MaxTransfersPerHost() const { return thread_.MaxTransfersPerHost(); }

private:
    friend class Request;
    HttpClient();
    ~HttpClient();
    static void StopAtExit();

    void Start(const std::shared_ptr<Request>& request);
    // Ends the request here and now (aborted, or never started); reported at the next pump.
    void EndOnMain(Request& request, int curlCode, const std::string& text);
    // Stops the transfer, unlists the request and frees its transfer.
    void Remove(Request& request);
    void Deliver(const std::shared_ptr<Request>& request);
    void DeliverFragments(Request& request, Transfer& transfer);
    void DeliverEnd(Request& request);

    TransferThread thread_;
    std::vector<std::shared_ptr<Request>> running_;
    std::vector<std::shared_ptr<Request>> delivering_;
    std::uint64_t seenActivity_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine::http
