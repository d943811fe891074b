/*
 * Times VQRUtils::CalcMD5 beside a direct EVP_Digest call over the same 64 MiB buffer, so the gap
 * between the two rows is what the wrapper adds; both report bytes processed and can be compared
 * as throughput.
 */
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/VQRUtils.h"

namespace {

constexpr std::size_t kBufferSize = 64u << 20;

// Filled on the first call and shared afterwards; both benchmarks take the reference before their
// loop, so the filling is not timed.
const std::vector<std::uint8_t>& buffer() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> filled(kBufferSize);
        // The cast keeps the low 8 bits: i = 2 gives 269, stored as 13.
        for (std::size_t i = 0; i < filled.size(); ++i) filled[i] = static_cast<std::uint8_t>(i * 131 + 7);
        return filled;
    }();
    return bytes;
}

// The floor: OpenSSL's one-shot digest, no text conversion.
void BM_EvpMd5(benchmark::State& state) {
    const auto& bytes = buffer();
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    for (auto _ : state) {
        if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
            state.SkipWithError("EVP_Digest failed");
            break;
        }
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EvpMd5)->Unit(benchmark::kMillisecond);

void BM_VQRUtilsCalcMD5(benchmark::State& state) {
    const auto& bytes = buffer();
    for (auto _ : state) benchmark::DoNotOptimize(VQRUtils::CalcMD5(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_VQRUtilsCalcMD5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
