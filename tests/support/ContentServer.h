#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

// A request as the server received it.
struct Received {
    std::string method, path;
    std::multimap<std::string, std::string> headers;
    std::string body;
    // Query and url-encoded form fields, and multipart parts; both in name order, as the HTTP
    // library keeps them.
    std::vector<std::pair<std::string, std::string>> fields;
    struct Part {
        std::string name, fileName, contentType, content;
    };
    std::vector<Part> parts;
};

// What a path answers instead of its plain 200.
struct Fault {
    enum class Kind {
        None,
        NotFound,
        ServerError,
        Redirect,
        WrongBody,
        Truncated,
        StallBeforeHeaders,
        Throttled,
        Chunked,
        Held  // no answer until Release(path); then a plain 200
    };
    Kind kind = Kind::None;
    int stallMs = 0;
    std::size_t bytesPerSecond = 0;
    std::string location = {};
};

// An HTTP content server on 127.0.0.1 (a port the system picks) for the downloader and HTTP
// client tests. Resources are named as the content server names them: res + "." + md5(body).
// Every wait inside a handler ends at once when the server is destroyed. Each connection carries
// one request, so an idle client holds the destructor up for a second at most.
class ContentServer {
public:
    ContentServer();
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // GET of path (starting with "/") answers 200 with body; a path with nothing served and no
    // fault answers 404. A POST to any path answers like a GET, with "ok" where nothing is served.
    void Serve(const std::string& path, std::string body);
    // Serves body at "/" + res + "." + md5 and returns the md5 (lower-case hexadecimal).
    std::string AddResource(const std::string& res, std::string body);
    void SetFault(const std::string& path, Fault fault);

    // Lets every held request of path answer, those waiting now and those still to come.
    void Release(const std::string& path);
    // Requests whose handler runs right now, and the most that ever ran at once.
    int InFlight() const;
    int MostInFlight() const;

    std::vector<Received> Requests() const;
    int CountRequests(const std::string& method, const std::string& path) const;
    void ClearLog();

private:
    struct Entry {
        std::shared_ptr<const std::string> body;
        Fault fault;
    };

    Entry Lookup(const std::string& path) const;
    void Record(const httplib::Request& req);
    void HandleGet(const httplib::Request& req, httplib::Response& res);
    void HandlePost(const httplib::Request& req, httplib::Response& res);
    void Answer(const Entry& entry, httplib::Response& res, const std::string& path);
    void AnswerThrottled(std::shared_ptr<const std::string> body, std::size_t bytesPerSecond,
                         httplib::Response& res);
    // Waits up to ms; false when the server is stopping.
    bool Pause(int ms);
    // Waits until path is released; false when the server is stopping.
    bool Hold(const std::string& path);
    void Enter();
    void Leave();

    std::unique_ptr<httplib::Server> server_;
    std::uint16_t port_ = 0;
    std::atomic<bool> ended_{false};
    std::thread thread_;

    mutable std::mutex lock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Entry> entries_;
    std::set<std::string> released_;
    int inFlight_ = 0;
    int mostInFlight_ = 0;
    std::vector<Received> log_;
};

// Lower-case hexadecimal MD5 of bytes.
std::string Md5Hex(const std::string& bytes);

}  // namespace testsupport
