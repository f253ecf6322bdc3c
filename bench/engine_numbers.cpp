// The engine numbers of array values, one value at a time, as the array writers make them:
// the number an array field holds (Engine_Number, with the decimals of Put_Array_Field) and
// its text (Put_Engine_Number), for the kinds of value the models' arrays hold. The
// translation benchmarks time them among the rest; these tell what one number costs.
#include "core/numtext.h"
#include "translate/tran_bas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const int COUNT = 1 << 16;

// The kinds: 4-byte reals of surfaces and heads, their products with typed values (the
// derived arrays), and typed values of few digits.
std::vector<double> Values(int kind)
{
	std::vector<double> values;
	for (int i = 0; i < COUNT; ++i)
	{
		const int c = i % 256, r = i / 256;
		const float surface = static_cast<float>(10.0 * (i % 10) + std::sin(0.05 * c) + std::cos(0.07 * r));
		const double typed = 0.5 * ((c / 5 + r / 7) % 100 + 1);
		values.push_back(kind == 0 ? surface : kind == 1 ? typed * (surface + 10.0f) : 1e-4 * ((i * 7919) % 100 + 1));
	}
	return values;
}

const char *const KINDS[] = {"4-byte reals", "products", "typed values"};

void BM_Engine_Number(benchmark::State &state)
{
	const std::vector<double> values = Values(static_cast<int>(state.range(0)));
	const bool exact = state.range(1) != 0;
	for (auto _ : state)
		for (double value : values)
		{
			char field[NUMBER_TEXT_ROOM];
			benchmark::DoNotOptimize(Put_Array_Field(field, 11, value, 4, exact));
			benchmark::ClobberMemory();
		}
	state.SetItemsProcessed(state.iterations() * COUNT);
	state.SetLabel(std::string(KINDS[state.range(0)]) + (exact ? ", engine exact" : ""));
}
BENCHMARK(BM_Engine_Number)->ArgsProduct({{0, 1, 2}, {0, 1}});

// The text the arrays had before they carried every digit, for scale.
void BM_Compact_Field(benchmark::State &state)
{
	const std::vector<double> values = Values(static_cast<int>(state.range(0)));
	for (auto _ : state)
		for (double value : values)
		{
			char field[NUMBER_TEXT_ROOM];
			benchmark::DoNotOptimize(Put_Compact_Field(field, 11, value, 4));
			benchmark::ClobberMemory();
		}
	state.SetItemsProcessed(state.iterations() * COUNT);
	state.SetLabel(KINDS[state.range(0)]);
}
BENCHMARK(BM_Compact_Field)->DenseRange(0, 2);

} // namespace
