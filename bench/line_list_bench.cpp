// Cost of building line lists: unsorted appends (window text, queues) and the
// linear sorted insert used for nick lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/line_list.h"

namespace {

// Nick-like names: mostly letters of either case, some starting with the
// symbols nicks may start with, some '%'-prefixed rows.
std::vector<std::string> nick_names(std::size_t count) {
    static constexpr char first_chars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz[]\\`_^{|}%";
    static constexpr char rest_chars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789[]\\`_^{|}-";
    // A fixed seed gives the same names on every run, so timings can be compared.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::size_t> first(0, sizeof first_chars - 2);
    std::uniform_int_distribution<std::size_t> rest(0, sizeof rest_chars - 2);
    std::uniform_int_distribution<std::size_t> length(3, 15);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(1, first_chars[first(rng)]);
        // The length n, from 3 to 15, is drawn once, and characters are added until the name
        // reaches it; with n = 3, a name gets two characters after its first.
        for (std::size_t n = length(rng); name.size() < n;)
            name += rest_chars[rest(rng)];
        names.push_back(std::move(name));
    }
    return names;
}

void BM_LineListAppend(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string text(80, 'x');
    for (auto _ : state) {
        orlo::LineList list;
        // The false flag appends without ordering, and every row is the same 80-byte text.
        for (std::size_t i = 0; i < count; ++i)
            list.aline(text, false, 1);
        benchmark::DoNotOptimize(list.numlines());
    }
    // Items are the rows added, counted across all iterations.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineListAppend)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_LineListSortedInsert(benchmark::State& state) {
    const auto names = nick_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        orlo::LineList list;
        // The true flag inserts each name in sorted position, described in the header as a linear
        // insert, so each insert costs more as the list grows.
        for (const std::string& name : names)
            list.aline(name, true, 0);
        benchmark::DoNotOptimize(list.numlines());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineListSortedInsert)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
