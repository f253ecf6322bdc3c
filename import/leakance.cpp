#include "import/leakance.h"

#include "core/scratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Two cells' terms at once: each value as the one-by-one arithmetic gives it, the two
// divisions side by side.
typedef double PAIR __attribute__((vector_size(16)));
inline PAIR Load(const double *p)
{
	PAIR v;
	std::memcpy(&v, p, sizeof v);
	return v;
}
inline void Store(double *p, PAIR v)
{
	std::memcpy(p, &v, sizeof v);
}

// The working lists of one thread's segments, kept from column to column.
struct SCRATCH
{
	std::vector<double> a, s, rule, h;
	// The cells that have a rule, in order: their a, s and rule.
	std::vector<double> ruled_a, ruled_s, ruled_rule;
	// Spreads already worked out at a point, found again by the point's bits: the search
	// meets some points twice.
	struct POINT
	{
		uint64_t bits;
		double slope;
		int sloped; // the slope is known
		int terms;  // the grid point whose terms are kept
	};
	std::vector<POINT> points;
	std::vector<double> terms; // h and y of the ruled cells at each grid point, then one more
};

// Cells start to end of the column, every link between them a positive leakance: the half
// resistance h of each cell, h[i] + h[i + 1] = 1 / VCONT[i], is a[i] + s[i] h[0]. Sets their
// Kz and answers 1, or 0 (nothing set) when no positive h reproduces every link.
int Solve_Segment(const LEAKANCE_COLUMN &column, size_t start, size_t end, std::vector<double> &kz)
{
	SCRATCH &scratch = GV_THREAD_SCRATCH<SCRATCH>::Mine();
	const size_t m = end - start + 1;
	std::vector<double> &a = scratch.a, &s = scratch.s;
	a.assign(m, 0.0);
	s.assign(m, 1.0);
	for (size_t i = 0; i + 1 < m; ++i)
	{
		a[i + 1] = 1.0 / column.vcont[start + i] - a[i];
		s[i + 1] = -s[i];
	}
	double lo = 0.0, hi = std::numeric_limits<double>::infinity();
	for (size_t i = 0; i < m; ++i)
		if (s[i] > 0.0)
			lo = std::max(lo, -a[i]);
		else
			hi = std::min(hi, a[i]);
	if (!(lo < hi))
		return 0;
	// Kz as near to one fraction of Kx along the segment as the links allow: the spread of
	// ln(h / rule) is least, rule being the half resistance of Kz = Kx / 10 (a segment
	// whose leakances came from that rule gets it back).
	std::vector<double> &ruled_a = scratch.ruled_a, &ruled_s = scratch.ruled_s, &ruled_rule = scratch.ruled_rule;
	ruled_a.clear();
	ruled_s.clear();
	ruled_rule.clear();
	for (size_t i = 0; i < m; ++i)
	{
		double kx = column.kx[start + i];
		double g = kx > 0.0 ? 0.5 * column.thickness[start + i] / (kx / 10.0) : 0.0;
		if (g > 0.0 && std::isfinite(g))
		{
			ruled_a.push_back(a[i]);
			ruled_s.push_back(s[i]);
			ruled_rule.push_back(g);
		}
	}
	const int ruled = static_cast<int>(ruled_rule.size());
	const int steps = 16;
	// The terms of the grid's points are kept: the search for the least spread comes back
	// to some of them for their slopes. One more point's, and a slope's, after them.
	std::vector<double> &terms = scratch.terms;
	terms.resize(static_cast<size_t>(2 * (steps + 2) * ruled));
	// h and y = ln(h / rule) of each ruled cell at a point, two cells at a time.
	auto terms_at = [&](double h0, double *h, double *y) {
		const PAIR h0s = {h0, h0};
		int i = 0;
		for (; i + 2 <= ruled; i += 2)
		{
			const PAIR hi = Load(&ruled_a[i]) + Load(&ruled_s[i]) * h0s;
			Store(h + i, hi);
			Store(y + i, hi / Load(&ruled_rule[i]));
		}
		for (; i < ruled; ++i)
		{
			h[i] = ruled_a[i] + ruled_s[i] * h0;
			y[i] = h[i] / ruled_rule[i];
		}
		for (i = 0; i < ruled; ++i)
			y[i] = std::log(y[i]);
	};
	// The slope of the spread of y about its mean (below), summed in the cells' order.
	auto slope_of = [&](const double *h, const double *y) {
		double *y_over = terms.data() + 2 * (steps + 1) * ruled, *over = y_over + ruled;
		int i = 0;
		for (; i + 2 <= ruled; i += 2)
		{
			const PAIR si = Load(&ruled_s[i]), hi = Load(h + i);
			Store(y_over + i, Load(y + i) * si / hi);
			Store(over + i, si / hi);
		}
		for (; i < ruled; ++i)
		{
			y_over[i] = y[i] * ruled_s[i] / h[i];
			over[i] = ruled_s[i] / h[i];
		}
		double sum = 0.0, y_slope = 0.0, slope_sum = 0.0;
		for (i = 0; i < ruled; ++i)
		{
			sum += y[i];
			y_slope += y_over[i];
			slope_sum += over[i];
		}
		return 2.0 * (y_slope - sum * slope_sum / ruled);
	};
	// Points met before, found by their bits: a grid point's terms, or a slope.
	std::vector<SCRATCH::POINT> &points = scratch.points;
	points.clear();
	auto slope_at = [&](double h0) {
		uint64_t bits;
		std::memcpy(&bits, &h0, sizeof bits);
		for (SCRATCH::POINT &point : points)
			if (point.bits == bits)
			{
				if (!point.sloped)
				{
					const double *h = terms.data() + 2 * point.terms * ruled;
					point.slope = slope_of(h, h + ruled);
					point.sloped = 1;
				}
				return point.slope;
			}
		double *h = terms.data() + 2 * steps * ruled;
		terms_at(h0, h, h + ruled);
		points.push_back({bits, slope_of(h, h + ruled), 1, 0});
		return points.back().slope;
	};
	double h0 = 0.5 * (lo + hi);
	if (ruled >= 2)
	{
		// The interval in 16 steps, then the least spread about the best step, where its
		// slope changes sign (regula falsi, the Illinois way).
		double step = (hi - lo) / steps, best = h0, least = 0.0;
		double xs[steps];
		for (int i = 0; i < steps; ++i)
		{
			// The middle first, then the steps.
			xs[i] = i == 0 ? h0 : lo + i * step;
			double *h = terms.data() + 2 * i * ruled;
			terms_at(xs[i], h, h + ruled);
		}
		// The spread of y about its mean at each step, sum(y^2) - sum(y)^2 / n, each sum in
		// the cells' order; the steps' sums side by side, since those of one step wait on
		// one another and those of several do not.
		double sums[steps] = {}, squares[steps] = {};
		for (int c = 0; c < ruled; ++c)
			for (int i = 0; i < steps; ++i)
			{
				const double y = terms[static_cast<size_t>((2 * i + 1) * ruled + c)];
				sums[i] += y;
				squares[i] += y * y;
			}
		for (int i = 0; i < steps; ++i)
		{
			const double f = squares[i] - sums[i] * sums[i] / ruled;
			uint64_t bits;
			std::memcpy(&bits, &xs[i], sizeof bits);
			points.push_back({bits, 0.0, 0, i});
			if (i == 0)
				least = f;
			else if (f < least)
			{
				least = f;
				best = xs[i];
			}
		}
		double left = std::max(lo, best - step), right = std::min(hi, best + step);
		double left_slope = slope_at(left), right_slope = slope_at(right);
		h0 = best;
		if (left_slope < 0.0 && right_slope > 0.0)
		{
			int side = 0;
			for (int i = 0; i < 100; ++i)
			{
				double x = (left * right_slope - right * left_slope) / (right_slope - left_slope);
				if (!(x > left && x < right))
					x = 0.5 * (left + right);
				double moved = std::fabs(x - h0);
				h0 = x;
				// Where the point no longer moves its slope is not needed.
				if (moved <= 1e-15 * std::fabs(x) || right - left <= 1e-15 * std::fabs(x))
					break;
				const double slope = slope_at(x);
				if (slope == 0.0)
					break;
				if (slope < 0.0)
				{
					left = x;
					left_slope = slope;
					if (side == -1)
						right_slope *= 0.5;
					side = -1;
				}
				else
				{
					right = x;
					right_slope = slope;
					if (side == 1)
						left_slope *= 0.5;
					side = 1;
				}
			}
		}
	}
	std::vector<double> &h = scratch.h;
	h.resize(m);
	for (size_t i = 0; i < m; ++i)
	{
		h[i] = a[i] + s[i] * h0;
		if (!(h[i] > 0.0) || !std::isfinite(h[i]))
			return 0;
	}
	for (size_t i = 0; i < m; ++i)
		kz[start + i] = 0.5 * column.thickness[start + i] / h[i];
	return 1;
}

} // namespace

void Leakance_Kz(const LEAKANCE_COLUMN &column, std::vector<double> &kz, std::vector<char> &lost)
{
	const size_t n = column.kx.size();
	kz.resize(n);
	lost.assign(n ? n - 1 : 0, 0);
	for (size_t k = 0; k < n; ++k)
		kz[k] = column.kx[k] / 10.0;
	auto part = [&](size_t k) { return column.active[k] && column.thickness[k] > 0.0; };
	auto link = [&](size_t k) {
		return k + 1 < n && k < column.vcont.size() && part(k) && part(k + 1) && column.vcont[k] > 0.0 &&
		       std::isfinite(1.0 / column.vcont[k]);
	};
	for (size_t start = 0; start < n;)
	{
		size_t end = start;
		while (link(end))
			++end;
		if (end > start && !Solve_Segment(column, start, end, kz))
			std::fill(lost.begin() + static_cast<long>(start), lost.begin() + static_cast<long>(end), 1);
		start = end + 1;
	}
	// Active neighbours that no link joins: a leakance of 0 comes back from Kz 0 in a cell
	// that has no other link to keep; anything else is lost.
	for (size_t k = 0; k + 1 < n; ++k)
	{
		if (!column.active[k] || !column.active[k + 1] || link(k))
			continue;
		double vcont = k < column.vcont.size() ? column.vcont[k] : 0.0;
		if (vcont == 0.0 && part(k) && part(k + 1))
		{
			if (!(k > 0 && link(k - 1)))
			{
				kz[k] = 0.0;
				continue;
			}
			if (!link(k + 1))
			{
				kz[k + 1] = 0.0;
				continue;
			}
		}
		lost[k] = 1;
	}
}

double Writer_Leakance(double t_upper, double kz_upper, double t_lower, double kz_lower)
{
	double resistance = 0.0;
	if (t_upper > 0.0)
		resistance += 0.5 * t_upper / kz_upper;
	if (t_lower > 0.0)
		resistance += 0.5 * t_lower / kz_lower;
	return resistance > 0.0 ? 1.0 / resistance : 0.0;
}
