/*
 * Runs an HTTP server on the loopback interface that serves bodies registered by path and can
 * spoil, delay or withhold its answers on demand. Each request is logged first, then counted as in
 * flight, then answered from a copy of its path's entry. Library threads run the handlers while
 * the test thread changes entries and reads the log, so one mutex guards that shared state and is
 * not held while a body is sent. Waiting answers sleep on one condition variable, which both a
 * release and the shutdown signal.
 */
#include "tests/support/ContentServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

namespace testsupport {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kBinary = "application/octet-stream";
// Answered by a faulty path that has nothing served yet, so the fault still has bytes to spoil.
constexpr const char* kPlaceholder = "placeholder body";
// The time one piece of a throttled body should stand for, unless the rate is too low for a whole
// byte.
constexpr int kThrottleStepMs = 50;
// Upper bound on the pieces of a chunked body; short bodies may need fewer.
constexpr std::size_t kChunks = 4;

// The library adds these entries to the request headers itself. Leaving them out keeps the log to
// what the client sent.
bool isPseudoHeader(const std::string& key) {
    return key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT";
}

// Copies everything out of the request, because the library's object does not outlive the handling
// of it. Fields come from the query string or a URL-encoded form, parts from a multipart body.
Received toReceived(const httplib::Request& req) {
    Received received{req.method, req.path, {}, req.body, {}, {}};
    for (const auto& [key, value] : req.headers) {
        if (!isPseudoHeader(key)) received.headers.emplace(key, value);
    }
    for (const auto& [key, value] : req.params) received.fields.emplace_back(key, value);
    for (const auto& [name, file] : req.files) {
        received.parts.push_back({file.name, file.filename, file.content_type, file.content});
    }
    return received;
}

// Inverts every bit, so 0x61 becomes 0x9E. The length stays the same, and only a check of the
// content can notice the change.
std::string spoiled(const std::string& body) {
    std::string out = body;
    for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}

void answerText(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, "text/plain");
}

// Announces the full length but sends only half: of 10 bytes, 5 go out and the next call at offset
// 5 ends the transfer. The provider runs after the handler has returned, so it captures the shared
// body by value to keep it alive.
void answerTruncated(std::shared_ptr<const std::string> body, httplib::Response& res) {
    const std::size_t half = body->size() / 2;
    res.status = 200;
    // Returning false after the first half makes the library drop the connection.
    res.set_content_provider(body->size(), kBinary,
                             [body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset >= half) return false;
                                 return sink.write(body->data() + offset, half - offset);
                             });
}

void answerChunked(std::shared_ptr<const std::string> body, httplib::Response& res) {
    // Rounds up so that the pieces never exceed kChunks: 10 bytes go as 3, 3, 3 and 1.
    const std::size_t piece = std::max<std::size_t>(1, (body->size() + kChunks - 1) / kChunks);
    res.status = 200;
    res.set_chunked_content_provider(kBinary, [body, piece](std::size_t offset, httplib::DataSink& sink) {
        // A chunked answer carries no length, so the end must be signalled explicitly. An empty
        // body ends here on the first call.
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        return sink.write(body->data() + offset, std::min(piece, body->size() - offset));
    });
}

}  // namespace

// Returns 32 lowercase hex digits for MD5's 16 bytes. Each byte is padded to two digits, so 5
// gives "05".
std::string Md5Hex(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

ContentServer::ContentServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, and a short wait for it: the library does not watch its stop
    // flag while a connection is idle, so an idle client would hold up the destructor.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { HandleGet(req, res); });
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { HandlePost(req, res); });
    // The system picks a free port, so several servers can run side by side. Binding happens
    // before the thread starts, which makes the port known once construction ends.
    const int port = server_->bind_to_any_port(kHost);
    if (port <= 0) throw std::runtime_error("content server: cannot bind 127.0.0.1");
    port_ = static_cast<std::uint16_t>(port);
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Listening blocks until the server stops. If it fails at once, this flag lets the
        // constructor's wait below finish.
        ended_ = true;
    });
    // The library's stop() does nothing until the accept loop runs, so a server destroyed before
    // that would never stop; the loop starts within moments.
    while (!server_->is_running() && !ended_) std::this_thread::yield();
}

ContentServer::~ContentServer() {
    {
        // The flag is set under the lock so that a handler about to sleep cannot miss it. Waiting
        // handlers must be woken before the join, since the listening thread finishes only after
        // its workers do.
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    thread_.join();
}

std::string ContentServer::BaseUrl() const { return fmt::format("http://{}:{}/", kHost, port_); }

// Swaps the pointer and leaves the old string untouched, so an answer already under way finishes
// with the body it started with. A fault set for the path stays in force.
void ContentServer::Serve(const std::string& path, std::string body) {
    std::lock_guard lock(lock_);
    entries_[path].body = std::make_shared<const std::string>(std::move(body));
}

// Publishes the body under a name that contains its own digest: res "ui/a" is served at
// "/ui/a.<md5>". The digest is taken before the body is moved away.
std::string ContentServer::AddResource(const std::string& res, std::string body) {
    std::string md5 = Md5Hex(body);
    Serve("/" + res + "." + md5, std::move(body));
    return md5;
}

// May come before or without Serve; the entry then has a fault but no body.
void ContentServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(lock_);
    entries_[path].fault = std::move(fault);
}

std::vector<Received> ContentServer::Requests() const {
    std::lock_guard lock(lock_);
    return log_;
}

int ContentServer::CountRequests(const std::string& method, const std::string& path) const {
    std::lock_guard lock(lock_);
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Received& r) {
        return r.method == method && r.path == path;
    }));
}

void ContentServer::ClearLog() {
    std::lock_guard lock(lock_);
    log_.clear();
}

// Returns a copy that shares the body, so the handler can answer without the lock while the test
// changes the entry. An unknown path gives an entry with a null body.
ContentServer::Entry ContentServer::Lookup(const std::string& path) const {
    std::lock_guard lock(lock_);
    const auto it = entries_.find(path);
    return it == entries_.end() ? Entry{} : it->second;
}

void ContentServer::Record(const httplib::Request& req) {
    Received received = toReceived(req);
    std::lock_guard lock(lock_);
    log_.push_back(std::move(received));
}

// A release is remembered, so it may come before the request arrives, and later held requests for
// the path pass straight through. All waiters are woken because different paths share the
// condition variable.
void ContentServer::Release(const std::string& path) {
    {
        std::lock_guard lock(lock_);
        released_.insert(path);
    }
    stopped_.notify_all();
}

// Blocks until the path is released or the server stops. Returns false on a stop, even if the path
// was released as well.
bool ContentServer::Hold(const std::string& path) {
    std::unique_lock lock(lock_);
    stopped_.wait(lock, [&] { return stopping_ || released_.count(path) > 0; });
    return !stopping_;
}

int ContentServer::InFlight() const {
    std::lock_guard lock(lock_);
    return inFlight_;
}

int ContentServer::MostInFlight() const {
    std::lock_guard lock(lock_);
    return mostInFlight_;
}

// Raises the current count first and then the peak, so two overlapping requests leave a peak of 2
// after both have gone. Stalled and held requests count while they wait; bodies sent through a
// provider go out after the handler has left.
void ContentServer::Enter() {
    std::lock_guard lock(lock_);
    mostInFlight_ = std::max(mostInFlight_, ++inFlight_);
}

void ContentServer::Leave() {
    std::lock_guard lock(lock_);
    inFlight_ -= 1;
}

// True when the full time has passed, false as soon as the server stops. A release wakes it too,
// but the condition is still unmet and it goes on waiting.
bool ContentServer::Pause(int ms) {
    std::unique_lock lock(lock_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void ContentServer::HandleGet(const httplib::Request& req, httplib::Response& res) {
    // Logged before any waiting, so a test can see a held request arrive and then release it.
    Record(req);
    Enter();
    Entry entry = Lookup(req.path);
    if (!entry.body && entry.fault.kind == Fault::Kind::None) {
        answerText(res, 404, "not found");
    } else {
        Answer(entry, res, req.path);
    }
    Leave();
}

// A POST answers like a GET of its path, with "ok" where nothing is served.
void ContentServer::HandlePost(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    Enter();
    Entry entry = Lookup(req.path);
    // Changes only the local copy, so a GET of the same path still finds nothing served. Faults on
    // a POST therefore work on "ok" rather than on the placeholder.
    if (!entry.body) entry.body = std::make_shared<const std::string>("ok");
    Answer(entry, res, req.path);
    Leave();
}

// Faults that replace the answer return from the switch. Those that only delay it break out and
// end in the normal 200 answer with the intact body, or in a 503 if the server stops during the
// wait.
void ContentServer::Answer(const Entry& entry, httplib::Response& res, const std::string& path) {
    auto body = entry.body ? entry.body : std::make_shared<const std::string>(kPlaceholder);
    const Fault& fault = entry.fault;
    switch (fault.kind) {
    case Fault::Kind::NotFound:
        return answerText(res, 404, "not found");
    case Fault::Kind::ServerError:
        return answerText(res, 500, "server error");
    case Fault::Kind::Redirect:
        res.status = 302;
        res.set_header("Location", fault.location.empty() ? "/elsewhere" : fault.location);
        res.set_content("<html>moved</html>", "text/html");
        return;
    case Fault::Kind::WrongBody:
        res.status = 200;
        res.set_content(spoiled(*body), kBinary);
        return;
    case Fault::Kind::Truncated:
        return answerTruncated(body, res);
    case Fault::Kind::StallBeforeHeaders:
        if (!Pause(fault.stallMs)) return answerText(res, 503, "stopping");
        break;
    case Fault::Kind::Throttled:
        return AnswerThrottled(body, fault.bytesPerSecond, res);
    case Fault::Kind::Chunked:
        return answerChunked(body, res);
    case Fault::Kind::Held:
        if (!Hold(path)) return answerText(res, 503, "stopping");
        break;
    case Fault::Kind::None:
        break;
    }
    res.status = 200;
    res.set_content(*body, kBinary);
}

void ContentServer::AnswerThrottled(std::shared_ptr<const std::string> body, std::size_t bytesPerSecond,
                                    httplib::Response& res) {
    // A rate of 0 counts as 1 byte per second, which keeps the division below defined.
    const std::size_t rate = std::max<std::size_t>(1, bytesPerSecond);
    const std::size_t piece = std::max<std::size_t>(1, rate * kThrottleStepMs / 1000);
    // Worked out from the rounded piece so that the rate holds at low speeds too: 1000 bytes per
    // second gives 50 bytes every 50 ms, while 10 gives 1 byte every 100 ms.
    const int waitMs = static_cast<int>(piece * 1000 / rate);
    res.status = 200;
    res.set_content_provider(
        body->size(), kBinary,
        [this, body, piece, waitMs](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // The wait comes before each piece, the first included. Returning false on a stop
            // drops the connection, so a slow transfer does not hold up the destructor.
            if (!Pause(waitMs)) return false;
            return sink.write(body->data() + offset, std::min(piece, length));
        });
}

}  // namespace testsupport
