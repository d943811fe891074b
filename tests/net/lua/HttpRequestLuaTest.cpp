/*
 * Runs Lua scripts that make HttpRequest calls to a local test server and checks the outcome from
 * both sides. Scripts leave their results in globals; the C++ side ticks the world until a global
 * is set, then reads it or evaluates it with a second script. Failures inside scripts are
 * collected in recorder.reports, so tests that expect none check that it is empty. The
 * registration and BASE live in one Lua state, so Bind has to run again for each new interpreter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "net/HttpRequest.h"
#include "net/lua/HttpRequestExport.h"
#include "tests/net/HttpRequestTestSupport.h"
#include "tests/support/LuaTestSupport.h"

namespace {

// Bases are constructed in the order listed and before the constructor body, so both the Lua state
// and the server exist when Bind uses them.
class HttpRequestLua : public luatest::LuaKitTest, protected httptest::HttpRequestFixture {
protected:
    HttpRequestLua() { Bind(); }

    void Bind() {
        HttpRequestExport::Register(L);
        // Scripts append names such as "hello" directly and the server is set up for "/hello", so
        // BASE has to end in a slash.
        LuaCall::Run(L, "BASE = '" + server.BaseUrl() + "'", "=setup");
    }

    // Ticks the world, which pumps the client, until the global is set; false after 10 s.
    bool TickUntil(const char* global) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // False is not nil, so a callback that stores a failed result ends the wait at once
        // instead of running into the time-out.
        while (IsNil(global)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::http::HttpClient::Get().WaitForActivity(20);
            Frames(1);
        }
        return true;
    }
};

TEST_F(HttpRequestLua, ScriptCallbacksSeeTheResponse) {
    // The length is explicit because a zero byte follows "hello ": 6 + 1 + 5 = 12 bytes. Without
    // it the string would end at that byte.
    server.Serve("/hello", std::string("hello \0world", 12));
    // The script drops its only reference to the request and forces a collection, so the callbacks
    // can run only if the native side keeps the request alive. The list is also read and written
    // back, to check that the same request comes out of it.
    ASSERT_TRUE(Run(R"(
        local req = HttpRequest.Request(BASE .. "hello", "GET")
        req:SetTimeout(5)
        req:AddCallback(function(res)
            first = { code = res.StatusCode, ok = res.IsSuccess, text = res.DataAsText, data = res.Data,
                      message = res.Message, state = res.ReqState }
        end)
        req:AddCallback(HttpRequest.FinishDelegate(function(self, res) second = self.tag .. res.StatusCode end,
                                                   { tag = "owner:" }))
        listed = #HttpRequest.CallbackRequestList
        HttpRequest.CallbackRequestList = { HttpRequest.CallbackRequestList[1] }
        relisted = HttpRequest.CallbackRequestList[1] == req
        initial = req.State == HttpRequestState.Initial
        req:Send()
        req = nil
        collectgarbage()
    )"));
    // The second callback was added last, so its global is the one to wait for.
    ASSERT_TRUE(TickUntil("second"));
    ASSERT_TRUE(Run(R"(
        ok = first.code == 200 and first.ok and first.text == "hello \0world" and first.data == first.text
             and first.message == "OK" and first.state == HttpRequestState.Finished
        left = #HttpRequest.CallbackRequestList
    )"));
    EXPECT_EQ(Global<bool>("ok"), true);
    EXPECT_EQ(Global<std::string>("second"), "owner:200");
    EXPECT_EQ(Global<int>("listed"), 1);
    EXPECT_EQ(Global<bool>("relisted"), true);
    EXPECT_EQ(Global<bool>("initial"), true);
    EXPECT_EQ(Global<int>("left"), 0);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(HttpRequestLua, ScriptPostKeepsBinaryBytes) {
    ASSERT_TRUE(Run(R"(
        local req = HttpRequest.Request(BASE .. "up", "POST")
        req:AddField("name", "caf\195\169")
        req:AddBinaryData("blob", "a\0\255b")
        req:AddCallback(function(res) done = res.IsSuccess end)
        req:Send()
    )"));
    ASSERT_TRUE(TickUntil("done"));
    EXPECT_EQ(Global<bool>("done"), true);
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].parts.size(), 2u);
    // The binary part arrives first although the script added the text field before it.
    EXPECT_EQ(received[0].parts[0].name, "blob");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape.
    EXPECT_EQ(received[0].parts[0].content, std::string("a\0\xff" "b", 4));
    EXPECT_EQ(received[0].parts[1].name, "name");
    EXPECT_EQ(received[0].parts[1].content, "caf\xc3\xa9");
}

TEST_F(HttpRequestLua, BadMethodIsAScriptErrorAndNoRequest) {
    // The script runs to its end: the bad method is reported and Request yields nil, so the next
    // line can store the result.
    ASSERT_TRUE(Run(R"(
        req = HttpRequest.Request(BASE .. "x", "get")
        made = req ~= nil
    )"));
    EXPECT_EQ(Global<bool>("made"), false);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(luatest::Contains(recorder.reports[0].message, "HttpRequest")) << recorder.reports[0].message;
    EXPECT_TRUE(luatest::Contains(recorder.reports[0].message, "'get'")) << recorder.reports[0].message;
    EXPECT_EQ(engine::http::HttpClient::Get().RunningCount(), 0);
    EXPECT_TRUE(server.Requests().empty());
}

// A callback made in an interpreter that has since been replaced is dropped, never entered.
TEST_F(HttpRequestLua, CallbackOfAReplacedInterpreterIsNotRun) {
    // The stalled answer keeps the request in flight while the interpreter is replaced below.
    server.SetFault("/slow", httptest::Stall(200));
    ASSERT_TRUE(Run(R"(
        local req = HttpRequest.Request(BASE .. "slow", "GET")
        req:AddCallback(function(res) called = true end)
        req:Send()
    )"));
    ASSERT_EQ(HttpRequest::CallbackRequestList().size(), 1u);
    // Holds its own reference, because the request leaves the list when it ends and its state is
    // still read afterwards.
    const std::shared_ptr<HttpRequest> request = HttpRequest::CallbackRequestList()[0];

    interpreter->Dispose();
    interpreter = LuaInterpreter::Create();
    // L has to point to the new state before Bind, which registers into whatever L refers to.
    L = interpreter->state();
    Bind();

    // No global will be set here, so the wait watches the request itself.
    ASSERT_TRUE(httptest::PumpUntil([&] { return httptest::IsEnded(*request); }));
    EXPECT_EQ(request->State(), engine::http::RequestState::Finished);
    EXPECT_TRUE(IsNil("called"));
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace
