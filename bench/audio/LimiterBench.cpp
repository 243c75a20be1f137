// Cost of the master bus's limiter for one 512-frame block of the SDL callback (10.7 ms of
// sound), on quiet sound it passes and on loud sound it keeps lowering.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Host/Audio/PeakLimiter.h"

namespace {

void BM_LimitOneBlock(benchmark::State& state) {
  const auto level = static_cast<float>(state.range(0)) / 100.0f;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> noise(-level, level);
  std::vector<float> source(2 * 48000);
  for (float& s : source) s = noise(random);
  host::PeakLimiter limiter;
  std::vector<float> block(2 * 512);
  size_t at = 0;
  for (auto _ : state) {
    std::copy_n(source.begin() + static_cast<ptrdiff_t>(at), block.size(), block.begin());
    at = (at + block.size()) % (source.size() - block.size());
    limiter.Process(block.data(), 512);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
// Peaks at half of full scale (never limited) and at three times full scale (always limited).
BENCHMARK(BM_LimitOneBlock)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
