#pragma once
// Runs the registered benchmarks and prints, after Google Benchmark's own
// output, a table that sets each case of ours beside the C library's
// counterpart on the same input, with the ratio of their median times.
//
// Cases pair by name: "<ours>/<case>" with "<theirs>/<case>", as
// BENCHMARK_CAPTURE(BM_StrToFloat, fraction, ...) and
// BENCHMARK_CAPTURE(BM_strtold, fraction, ...) name them.
//
// Unless the command line says otherwise, every benchmark runs in
// repetitions interleaved at random with the others, so that a slow spell of
// a shared machine falls on both sides alike, and only the aggregates are
// reported.

#include <string_view>

int RunSideBySide(int argc, char** argv, std::string_view ours, std::string_view theirs);
