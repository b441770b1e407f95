// One frame of the simulation: the program's 27 strands, settled for 200
// frames from a fixed seed, stepped with shake 0 and with shake 30. The
// array model of the same step is the yardstick for what the classes cost.
#include "JStrand.h"
#include "ofRandom.h"
#include "support/ReferenceStrand.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kStrands = 27;
const int kSettleFrames = 200;

std::vector<JStrand*> settledStrands() {
    ofSeedRandom(1);
    std::vector<JStrand*> strands;
    for (int i = 0; i < kStrands; ++i) strands.push_back(new JStrand(JPoint(252 + 20 * i, 384, 0)));
    for (int frame = 0; frame < kSettleFrames; ++frame)
        for (JStrand* s : strands) s->update(0);
    return strands;
}

void reportPerMass(benchmark::State& state, size_t masses) {
    state.counters["masses"] = double(masses);
    state.counters["ns_per_mass"] = benchmark::Counter(
        double(masses) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("one iteration = one frame of 27 strands");
}

void BM_StrandFrame(benchmark::State& state) {
    const int shake = int(state.range(0));
    std::vector<JStrand*> strands = settledStrands();
    size_t masses = 0;
    for (JStrand* s : strands) masses += s->masses.size();
    for (auto _ : state) {
        for (JStrand* s : strands) s->update(shake);
        benchmark::ClobberMemory();
    }
    reportPerMass(state, masses);
}
BENCHMARK(BM_StrandFrame)->Arg(0)->Arg(30);

void BM_PlainArrayFrame(benchmark::State& state) {
    const int shake = int(state.range(0));
    std::vector<ReferenceStrand> models;
    size_t masses = 0;
    for (JStrand* s : settledStrands()) {
        models.push_back(ReferenceStrand::copyOf(*s));
        masses += s->masses.size();
    }
    for (auto _ : state) {
        for (ReferenceStrand& m : models) m.step(shake);
        benchmark::ClobberMemory();
    }
    reportPerMass(state, masses);
}
BENCHMARK(BM_PlainArrayFrame)->Arg(0)->Arg(30);

}  // namespace

BENCHMARK_MAIN();
