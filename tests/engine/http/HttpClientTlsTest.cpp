/*
 * Checks that the client refuses an HTTPS peer whose certificate no trusted issuer has signed. A
 * key and a certificate are made in memory and given to a local server that counts its answers. A
 * client with verification turned off fetches the page first, which proves that the server works,
 * then the engine's request has to fail and leave the count unchanged.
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

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// A certificate for 127.0.0.1 that signs itself: right name, no trusted issuer.
CertPtr SelfSigned(EVP_PKEY* key) {
    CertPtr cert(X509_new(), &X509_free);
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting a minute in the past keeps the certificate valid from the first handshake.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes it
    // self-signed.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The address goes in as an IP entry, because clients match an address against that kind of
    // alternative name.
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert.get(), altName, -1);
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_EXTENSION_free(altName);
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(cert.get(), key, EVP_sha256());
    return cert;
}

// An HTTPS server on 127.0.0.1 answering "/" with a fixed body and counting what it answered.
class SelfSignedServer {
public:
    // Members are initialized in the order they are declared, so key_ has to stay ahead of cert_,
    // which is signed with it.
    SelfSignedServer() : key_(EVP_EC_gen("P-256"), &EVP_PKEY_free), cert_(SelfSigned(key_.get())) {
        server_ = std::make_unique<httplib::SSLServer>(cert_.get(), key_.get());
        // One request per connection, so no idle connection holds up the stop.
        server_->set_keep_alive_max_count(1);
        server_->set_keep_alive_timeout(1);
        server_->Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++answered_;
            res.set_content("secret", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known once the constructor
        // returns.
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("tls server: cannot bind 127.0.0.1");
        thread_ = std::thread([this] {
            server_->listen_after_bind();
            // Set when listening ends for whatever reason, so the wait below cannot spin forever
            // if it fails at once.
            ended_ = true;
        });
        // stop() does nothing before the accept loop runs, which it does within moments.
        while (!server_->is_running() && !ended_) std::this_thread::yield();
    }
    ~SelfSignedServer() {
        // The accept loop has to be told to stop first, or the join would wait forever.
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    int answered() const { return answered_; }

private:
    KeyPtr key_;
    CertPtr cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the server's threads write these two while the test thread reads them.
    std::atomic<bool> ended_{false};
    std::atomic<int> answered_{0};
};

// The peer's certificate must chain to a trusted issuer: a self-signed one ends the request
// without a response, and the server never sees the request.
TEST(HttpClientTls, APeerWhoseCertificateIsNotTrustedIsRefused) {
    SelfSignedServer server;
    httplib::SSLClient unchecked("127.0.0.1", server.port());
    unchecked.enable_server_certificate_verification(false);
    const auto direct = unchecked.Get("/");
    ASSERT_TRUE(direct) << "the server itself answers";
    EXPECT_EQ(direct->body, "secret");
    ASSERT_EQ(server.answered(), 1);

    auto request = Request::Create("https://127.0.0.1:" + std::to_string(server.port()) + "/", Method::Get);
    ASSERT_NE(request, nullptr);
    int ends = 0;
    bool hadResponse = false;
    request->SetFinishCallback([&](Request&, Response* response) {
        ++ends;
        hadResponse = response != nullptr;
    });
    request->Send();
    EXPECT_TRUE(clientpump::PumpUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(hadResponse);
    EXPECT_EQ(request->State(), RequestState::Error) << engine::http::StateName(request->State());
    EXPECT_FALSE(request->Exception().empty());
    // Still the one answer given to the unchecked client, so the refusal came before any request
    // was answered.
    EXPECT_EQ(server.answered(), 1);
}

}  // namespace
