// Cost per sample of evaluateExpression over a sweep of x (from the second sample on it runs the
// text's compiled form), of the interpreter reading the text anew for every sample, next to
// muParser with its bytecode compiled once, and muParser parsing the text anew (SetExpr + Eval)
// for every sample.
// Also the interval runner over ranges of x one pixel wide (a thousandth of the sweep), as a
// drawing by pixel columns asks it.
// The counter allocs_per_sample counts global operator new calls inside the timed loop.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/expr/allocation_counter.h"
#include "expr/evaluator.h"
#include "expr/interval_steps.h"
#include "specfun/specfun.h"

namespace {

constexpr int sweepLength = 1000;

std::vector<double> makeSweep() {
    std::vector<double> xs(sweepLength);
    for (int i = 0; i < sweepLength; ++i) xs[i] = -5.0 + 10.0 * (i + 0.5) / sweepLength;
    return xs;
}
const std::vector<double> sweep = makeSweep();

// The same functions as the language's built-ins, for muParser.
double gammaBuiltin(double v) { return (v > 0.0 || v != std::trunc(v)) ? gammaFunction(v) : v; }
double snBuiltin(double u, double k) { return jacobiSn(u, k); }
double ellipticFBuiltin(double phi, double k) { return ellipticF(phi, k); }

const char* const texts[] = {
    "x^2-10",          "5*sin(x-.2)", "x^3-2*x^2+x-1", "sqrt(abs(x))*cos(x)",
    "2E-3*x^2+1.5E+1", "gamma(x)",    "sn(x,0.5)",     "F(x,0.7)",
};

void setAllocations(benchmark::State& state, std::uint64_t before) {
    const double samples = static_cast<double>(state.iterations());
    state.counters["allocs_per_sample"] =
        samples > 0 ? static_cast<double>(allocationCount() - before) / samples : 0.0;
}

// The evaluator with compiled forms turned off (every text read anew), or on, as every program
// runs it.
void evaluated(benchmark::State& state, const char* text, bool compiled) {
    allowCompiledForms(compiled);
    EvalContext context;
    std::size_t i = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        const double y = evaluateExpression(context, text, 0, sweep[i], 0.0, 0.0, 0.0, 0.0);
        benchmark::DoNotOptimize(y);
        if (++i == sweep.size()) i = 0;
    }
    setAllocations(state, before);
    allowCompiledForms(true);
}

void ours(benchmark::State& state, const char* text) { evaluated(state, text, false); }
void compiled(benchmark::State& state, const char* text) { evaluated(state, text, true); }

struct MuParser {
    mu::Parser parser;
    double x = 0.0;
    explicit MuParser(const char* text) {
        parser.DefineVar("x", &x);
        parser.DefineFun("gamma", gammaBuiltin);
        parser.DefineFun("sn", snBuiltin);
        parser.DefineFun("F", ellipticFBuiltin);
        parser.SetExpr(text);
    }
};

void muParserCompiled(benchmark::State& state, const char* text) {
    MuParser mp(text);
    mp.parser.Eval();  // the first Eval builds the bytecode
    std::size_t i = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        mp.x = sweep[i];
        const double y = mp.parser.Eval();
        benchmark::DoNotOptimize(y);
        if (++i == sweep.size()) i = 0;
    }
    setAllocations(state, before);
}

void muParserParsed(benchmark::State& state, const char* text) {
    MuParser mp(text);
    const std::string expression = text;
    std::size_t i = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        mp.x = sweep[i];
        mp.parser.SetExpr(expression);
        const double y = mp.parser.Eval();
        benchmark::DoNotOptimize(y);
        if (++i == sweep.size()) i = 0;
    }
    setAllocations(state, before);
}

void intervalSteps(benchmark::State& state, const char* text) {
    CompiledExpression steps;
    if (!compileIntervalSteps(text, steps)) {
        state.SkipWithError("no steps");
        return;
    }
    IntervalInputs inputs;
    std::size_t i = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        inputs.x = {sweep[i] - 0.005, sweep[i] + 0.005};
        const IntervalResult r = runIntervalSteps(steps, inputs);
        benchmark::DoNotOptimize(r);
        if (++i == sweep.size()) i = 0;
    }
    setAllocations(state, before);
}

// Both must compute the same function, or the comparison means nothing.
bool sameResults(const char* text) {
    MuParser mp(text);
    EvalContext context;
    for (double x : sweep) {
        mp.x = x;
        const double theirs = mp.parser.Eval();
        const double mine = evaluateExpression(context, text, 0, x, 0, 0, 0, 0);
        if (std::fabs(theirs - mine) > 1e-12 * (1.0 + std::fabs(mine))) return false;
    }
    return true;
}

// The libm call that "^" must make, alone: muParser turns x^2 and x^3 into multiplications.
void libmPow(benchmark::State& state, double exponent) {
    std::size_t i = 0;
    for (auto _ : state) {
        double base = sweep[i];
        benchmark::DoNotOptimize(base);
        const double y = std::pow(base, exponent);
        benchmark::DoNotOptimize(y);
        if (++i == sweep.size()) i = 0;
    }
}

// The same call when each one waits for the one before: its latency, which a sample that
// computes x^2 waits for too.
void libmPowChain(benchmark::State& state, double exponent) {
    std::size_t i = 0;
    double previous = 0.0;
    for (auto _ : state) {
        const double base = sweep[i] + previous * 1e-300;  // the same base, made to wait
        previous = std::pow(base, exponent);
        benchmark::DoNotOptimize(previous);
        if (++i == sweep.size()) i = 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* text : texts) {
        if (!sameResults(text)) {
            std::fprintf(stderr, "muParser and the evaluator disagree on %s\n", text);
            return 1;
        }
        benchmark::RegisterBenchmark((std::string("ours/") + text).c_str(), ours, text);
        benchmark::RegisterBenchmark((std::string("ours_compiled/") + text).c_str(), compiled, text);
        benchmark::RegisterBenchmark((std::string("interval_steps/") + text).c_str(), intervalSteps, text);
        benchmark::RegisterBenchmark((std::string("muparser_compiled/") + text).c_str(),
                                     muParserCompiled, text);
        benchmark::RegisterBenchmark((std::string("muparser_setexpr_eval/") + text).c_str(),
                                     muParserParsed, text);
    }
    benchmark::RegisterBenchmark("libm_pow/pow(x,2)", libmPow, 2.0);
    benchmark::RegisterBenchmark("libm_pow/pow(x,3)", libmPow, 3.0);
    benchmark::RegisterBenchmark("libm_pow_chain/pow(x,2)", libmPowChain, 2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
