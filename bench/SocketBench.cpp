/*
 * Measures how fast framed messages travel from a loopback server to a client, first through the
 * Lua socket connection and then through a blocking recv loop. Both benchmarks build their byte
 * stream with frameStream, connect a fresh client per iteration, wait until the server has it, and
 * only then start the clock and send. They report manual time, so connecting and closing stay out
 * of the figures. Both are registered with the same argument pairs, which makes their rows
 * directly comparable.
 */
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "engine/scene/World.h"
#include "net/ConnectAttempt.h"
#include "net/lua/SocketConnectionExport.h"
#include "tests/support/LoopbackGameServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::LoopbackGameServer;

// The stream a benchmark reads: `count` frames of `size` bytes each.
std::string frameStream(std::int64_t count, std::int64_t size) {
    // Encoded once and repeated, so the frames are identical; the reserve uses the encoded length
    // because the header comes on top of `size`.
    const std::string one = testsupport::EncodeResponse({3, 1, 2, std::string(static_cast<std::size_t>(size), 'x')});
    std::string stream;
    stream.reserve(one.size() * static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) stream += one;
    return stream;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Member order matters: L is read from the interpreter, so it must follow it. Destruction runs in
// reverse, so the server goes first and the world last.
struct Host {
    engine::World world;
    std::shared_ptr<LuaInterpreter> interpreter = LuaInterpreter::Create();
    lua_State* L = interpreter->state();
    LoopbackGameServer server;

    Host() {
        // LuaJIT's compiler is switched off before any other script runs, so the handler is
        // measured interpreted.
        LuaCall::Run(L, "jit.off()", "=bench");
        LuaBaseTypes::Register(L);
        BaseScript::Run(L);
        SocketConnectionExport::Register(L);
        // Host h and port 5000 give the chunk HOST, PORT = 'h', 5000, a string and a number.
        LuaCall::Run(L, "HOST, PORT = '" + server.host() + "', " + std::to_string(server.port()), "=bench");
    }

    // An unset or non-numeric global reads as 0. The pop keeps the Lua stack level, as this runs
    // after every tick of the receive loop.
    double Number(const char* global) {
        LuaCall::PushGlobal(L, global);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }
};

// Frames from the server to a Lua delegate that counts them: the reader thread, the two queues
// and the main-thread drain. The drain's share is the time of the world's frames that
// delivered messages, per message.
void BM_FramesToLuaDelegate(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const std::string stream = frameStream(count, state.range(1));
    Host host;
    std::size_t clients = 0;
    Clock::duration drain{};
    for (auto _ : state) {
        LuaCall::Run(host.L, R"(
            received = 0
            sc = SocketConnection.Create()
            sc.OnSocketMessage = function(c, id, f, b, msg) received = received + 1 end
            sc:Connect(HOST, PORT)
        )", "=bench");
        // The server lives through all iterations, so the awaited number is cumulative: 1 in the
        // first, 2 in the second.
        if (!host.server.WaitForClients(++clients)) throw std::runtime_error("the client did not connect");
        const Clock::time_point start = Clock::now();
        host.server.Send(stream);
        double received = 0;
        while (received < static_cast<double>(count)) {
            const Clock::time_point before = Clock::now();
            host.world.Tick(0.016f);
            const Clock::duration spent = Clock::now() - before;
            // Read after `spent` is taken, so the Lua lookup stays out of the drain time, though
            // it still counts in the iteration's time.
            const double now = host.Number("received");
            // Frames that delivered nothing only wait for the network.
            if (now > received) drain += spent;
            received = now;
        }
        state.SetIterationTime(seconds(Clock::now() - start));
        LuaCall::Run(host.L, "sc:Dispose()", "=bench");
        host.world.Tick(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    // For example, 0.05 s of drain over 5 iterations of 100,000 frames gives 100 ns per frame.
    state.counters["drain_ns_per_frame"] = seconds(drain) * 1e9 / static_cast<double>(state.iterations() * count);
}
BENCHMARK(BM_FramesToLuaDelegate)->Args({100'000, 32})->Args({1'000, 64 * 1024})->UseManualTime()->Unit(benchmark::kMillisecond);

// With the connection's receive buffer size, which bounds the window the server may fill.
int connectRaw(const LoopbackGameServer& server) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int receiveBuffer = ConnectAttempt::kReceiveBufferSize;
    // Set before connect, because TCP settles its window scaling during the handshake.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    inet_pton(AF_INET, server.host().c_str(), &address.sin_addr);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("raw connect failed");
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

// recv may return fewer bytes than asked for, so it loops until `size` is reached. False covers
// both a closed stream and an error. A size of 0 succeeds without calling recv, whose 0 would
// otherwise look like the end of the stream.
bool readExactly(int fd, std::uint8_t* out, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = recv(fd, out + done, size - done, 0);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The floor: the same stream read by a plain blocking loop, a header then a payload buffer of
// its size per frame, with no threads, queues or scripts.
void BM_PlainBlockingReadLoop(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const std::string stream = frameStream(count, state.range(1));
    LoopbackGameServer server;
    std::size_t clients = 0;
    for (auto _ : state) {
        const int fd = connectRaw(server);
        if (!server.WaitForClients(++clients)) throw std::runtime_error("the client did not connect");
        const Clock::time_point start = Clock::now();
        server.Send(stream);
        std::uint8_t header[14];
        for (std::int64_t i = 0; i < count; ++i) {
            if (!readExactly(fd, header, sizeof header)) throw std::runtime_error("stream ended early");
            // The length is little-endian: a payload of 65,536 bytes arrives as 0, 0, 1, 0, and 1
            // << 16 restores it. The top byte is widened to unsigned first, since 128 or more
            // shifted by 24 does not fit a signed int.
            const std::uint32_t size = header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<std::uint32_t>(header[3]) << 24);
            std::vector<std::uint8_t> payload(size);
            if (!readExactly(fd, payload.data(), size)) throw std::runtime_error("stream ended early");
            benchmark::DoNotOptimize(payload.data());
        }
        state.SetIterationTime(seconds(Clock::now() - start));
        close(fd);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_PlainBlockingReadLoop)->Args({100'000, 32})->Args({1'000, 64 * 1024})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
