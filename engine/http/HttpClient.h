#pragma once
#include <memory>
#include <vector>

namespace engine::http {

class Request;

// The platform's HTTP client: every transfer runs inside one libcurl multi handle that the
// frame loop pumps once per frame (World::Tick), so progress, fragment and finish callbacks
// all run on the main thread.
class HttpClient {
public:
    static HttpClient& Get();
    // The frame loop's entry points; nothing when no request was ever made.
    static void PumpIfUsed();
    static void ShutdownIfUsed();
    static void RestartIfUsed();

    // Moves every transfer forward without blocking and delivers what happened since the last pump.
    void Pump();
    // Blocks up to the given milliseconds until a transfer has something to do; for hosts and
    // tests that have nothing else to do between pumps.
    void WaitForActivity(int milliseconds);

    // Set while the application quits: every running request is aborted and reported without a
    // response, and users skip their callbacks.
    bool IsShuttingDown() const { return shuttingDown_; }
    void Shutdown();
    // Back to a usable client after Shutdown (a new run in the same process, tests).
    void Restart();

    int RunningCount() const { return static_cast<int>(running_.size()); }

private:
    friend class Request;
    HttpClient();
    ~HttpClient();

    void Start(const std::shared_ptr<Request>& request);
    // Takes the transfer out of the multi handle; the request stays listed until delivered.
    void Detach(Request& request);
    // Detaches, unlists and frees the request's transfer.
    void Remove(Request& request);
    void Deliver(const std::shared_ptr<Request>& request);
    void DeliverEnd(Request& request);

    struct Multi;
    std::unique_ptr<Multi> multi_;
    std::vector<std::shared_ptr<Request>> running_;
    bool shuttingDown_ = false;
};

}  // namespace engine::http
