// Message delivery and property writes on the game-object framework: a board of 60 pieces sends
// thousands of these a frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {

class Part : public GameObject {
public:
    Part() {
        register_listeners_with_config({{"ping", {handler_of<&Part::on_ping>(), handler_of<&Part::on_ping>()}}});
        register_properties_with_config({{"radius", 64}});
    }
    void on_ping(Message& m) { ++count; }
    long count = 0;
};

class Piece : public GameObject {
public:
    static const HookTable& hook_table() {
        static const HookTable t(GameObject::hook_table(), {{"after_set_radius", handler_of<&Piece::after_set_radius>()}});
        return t;
    }
    Piece() {
        use_hooks(hook_table());
        register_listeners_with_config({{"ping", {handler_of<&Piece::on_ping>(), nullptr}}});
        register_properties_with_config({{"radius", 64}, {"state", "normal"}, {"color", "red"}});
    }
    void on_ping(Message& m) { ++count; }
    void after_set_radius(Message& m) { last = m.property()->x_new_value.to_number(); }
    long count = 0;
    double last = 0;
};

engine::Ptr<Piece> piece_with_parts(int parts) {
    auto piece = engine::make<Piece>();
    for (int i = 0; i < parts; ++i) piece->add_component(engine::make<Part>().get(), "part" + std::to_string(i));
    return piece;
}

void BM_SendTunnelledFiveComponents(benchmark::State& state) {
    MessagePool::init();
    auto piece = piece_with_parts(5);
    for (auto _ : state) piece->send_message(MessagePool::get_free_ex("ping", engine::Value(), Message::N_TUNNEL));
    benchmark::DoNotOptimize(piece->count);
}
BENCHMARK(BM_SendTunnelledFiveComponents);

// Arg: how many components the write tunnels through (0: the owner's hook alone).
void BM_SetWithHook(benchmark::State& state) {
    MessagePool::init();
    auto piece = piece_with_parts(static_cast<int>(state.range(0)));
    double r = 0;
    for (auto _ : state) piece->set("radius", r += 1);
    benchmark::DoNotOptimize(piece->last);
}
BENCHMARK(BM_SetWithHook)->Arg(0)->Arg(5)->Arg(10);

// Arg: how many components the read tunnels through.
void BM_GetThroughComponents(benchmark::State& state) {
    MessagePool::init();
    auto piece = piece_with_parts(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(piece->get("radius"));
}
BENCHMARK(BM_GetThroughComponents)->Arg(0)->Arg(5)->Arg(10);

// Arg: entries pushed onto a fresh table. A push does constant work (one probe of the index, no
// lookup of the key it appends), yet the time per entry at 10,000 is several times that at 1,000.
// The table is not what grows: past 128 KiB each doubling of the slot list and the index is a
// block that glibc maps fresh from the kernel and unmaps (or trims) when the table goes, so every
// run faults its pages in again ("faults" below: ~290 a run of 10,000, none at 1,000). With
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864 the
// faults are gone and 10,000 costs about 1.35 x 1,000 per entry, what the caches explain.
void BM_TablePush(benchmark::State& state) {
    const auto n = state.range(0);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        engine::Value t = engine::Value::table();
        for (int64_t i = 0; i < n; ++i) t.push(static_cast<double>(i));
        benchmark::DoNotOptimize(t.len());
    }
    getrusage(RUSAGE_SELF, &after);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["faults"] = benchmark::Counter(static_cast<double>(after.ru_minflt - before.ru_minflt),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TablePush)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
