/*
 * Checks that both a GET and a POST to an HTTPS server with a self-made certificate end in an
 * error that names the certificate. The certificate is correct in name, address and dates, so
 * trust is the one thing left to fail. Each setup step is checked and throws, so a broken
 * certificate or server cannot pass for a refusal. A client without verification probes the server
 * first and sets the request count that the end of the test compares with.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/http/HttpClient.h"
#include "engine/http/Request.h"
#include "tests/engine/http/ClientPump.h"

namespace {

using engine::http::Method;
using engine::http::Request;
using engine::http::RequestState;
using engine::http::Response;

constexpr const char* kHost = "127.0.0.1";
// Sent only by the handler, so finding it in the probe's answer proves that the reply came from
// this server.
constexpr const char* kBody = "only for a trusted peer";

// Deleters as types let the pointers be built from the raw pointer alone and add no size to them.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Throws instead of using an assertion because it runs in helpers and a constructor, where a fatal
// GoogleTest assertion could not stop the test.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// A certificate for 127.0.0.1 (name and address both match) signed by its own key, so the only
// thing a client can hold against it is that nobody it trusts issued it.
Cert SelfSigned(EVP_PKEY* key) {
    Cert cert(X509_new());
    Require(cert != nullptr, "X509_new");
    X509* c = cert.get();
    // Version 3 is stored as 2. The alternative name added below is an extension and needs it.
    Require(X509_set_version(c, 2) == 1, "version");
    Require(ASN1_INTEGER_set(X509_get_serialNumber(c), 1) == 1, "serial");
    // Valid from an hour ago until a day ahead, so the dates give the client no reason to refuse.
    Require(X509_gmtime_adj(X509_getm_notBefore(c), -3600) != nullptr, "not before");
    Require(X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600) != nullptr, "not after");
    X509_NAME* name = X509_get_subject_name(c);
    // The length of -1 makes OpenSSL measure the string itself, and the last two arguments append
    // the entry as a new part of the name.
    Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1,
                                       -1, 0) == 1,
            "common name");
    Require(X509_set_issuer_name(c, name) == 1, "issuer");
    Require(X509_set_pubkey(c, key) == 1, "public key");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, in keeping with the self-signing.
    X509V3_set_ctx(&context, c, c, nullptr, nullptr, 0);
    X509_EXTENSION* altNames = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    Require(altNames != nullptr, "subject alternative name");
    const int added = X509_add_ext(c, altNames, -1);
    // Freed before the result is checked, because Require may throw and the extension would then
    // be lost. The certificate holds its own copy.
    X509_EXTENSION_free(altNames);
    Require(added == 1, "add extension");
    // X509_sign returns the size of the signature and not 1, hence the different comparison. A
    // field changed after this would make the signature invalid.
    Require(X509_sign(c, key, EVP_sha256()) > 0, "sign");
    return cert;
}

// An https server on 127.0.0.1 (a port the system picks) with a certificate made for the test.
class UntrustedHttpsServer {
public:
    // Everything that can fail through Require comes before the thread starts. A throw after that
    // would destroy a joinable thread, which ends the program.
    UntrustedHttpsServer() {
        Key key(EVP_EC_gen("P-256"));
        Require(key != nullptr, "key");
        const Cert cert = SelfSigned(key.get());
        // The server's context takes its own references to the certificate and the key.
        server_ = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
        Require(server_->is_valid(), "server context");
        server_->set_keep_alive_max_count(1);
        server_->set_keep_alive_timeout(1);
        // The pattern matches every path, so a GET that got through the handshake would be
        // answered and counted whatever its URL.
        server_->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            requests_ += 1;
            res.set_content(kBody, "text/plain");
        });
        const int port = server_->bind_to_any_port(kHost);
        Require(port > 0, "bind 127.0.0.1");
        port_ = port;
        thread_ = std::thread([this] {
            server_->listen_after_bind();
            // Releases the wait below when listening returns without the server ever having run.
            ended_ = true;
        });
        // stop() does nothing until the accept loop runs.
        while (!server_->is_running() && !ended_) std::this_thread::yield();
    }
    ~UntrustedHttpsServer() {
        // The order matters: join returns only after the stop has ended the accept loop.
        server_->stop();
        thread_.join();
    }
    // The handler and the thread both keep a pointer to this object, so it must not be copied.
    UntrustedHttpsServer(const UntrustedHttpsServer&) = delete;
    UntrustedHttpsServer& operator=(const UntrustedHttpsServer&) = delete;

    int port() const { return port_; }
    // The path has to begin with a slash, as it follows the port directly.
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    int Requests() const { return requests_; }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    // Written on the server's threads and read on the test's, hence atomic.
    std::atomic<bool> ended_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

TEST(HttpsVerification, AServerNobodyTrustedIssuedIsRefusedBeforeTheRequestIsSent) {
    UntrustedHttpsServer server;
    // The server itself answers a client that skips the check, so a refusal below is the check's.
    httplib::SSLClient unchecked(kHost, server.port());
    unchecked.enable_server_certificate_verification(false);
    const httplib::Result plain = unchecked.Get("/probe");
    ASSERT_TRUE(plain) << httplib::to_string(plain.error());
    ASSERT_EQ(plain->body, kBody);
    // Taken after the probe, so the final check looks only at what the engine's requests added.
    const int probes = server.Requests();

    for (const Method method : {Method::Get, Method::Post}) {
        const auto request = Request::Create(server.Url("/secret"), method);
        ASSERT_NE(request, nullptr);
        if (method == Method::Post) request->AddField("token", "kept from the peer");
        int finishCalls = 0;
        // Starts as true, so the later check for false needs a callback that came without a
        // response.
        bool hadResponse = true;
        request->SetFinishCallback([&](Request&, Response* response) {
            finishCalls += 1;
            hadResponse = response != nullptr;
        });
        request->Send();
        ASSERT_TRUE(clientpump::PumpUntil([&] { return finishCalls > 0; }));
        EXPECT_EQ(finishCalls, 1);
        EXPECT_FALSE(hadResponse);
        EXPECT_EQ(request->State(), RequestState::Error) << engine::http::StateName(request->State());
        // A connection that failed for some other reason would also end in Error. The word in the
        // message ties this failure to the certificate check.
        EXPECT_NE(request->Exception().find("certificate"), std::string::npos) << request->Exception();
    }
    EXPECT_EQ(server.Requests(), probes);
}

}  // namespace
