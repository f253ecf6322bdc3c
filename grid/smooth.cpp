#include "grid/smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A list fit for the lines: at least the two ends, line indices rising from 0 to the last.
int Spans(const FIXED_LINE_LIST &list, int last)
{
	int n = list.Count();
	if (n < 2 || list.entries[0].first_line != 0 || list.entries[n - 1].first_line != last)
		return 0;
	for (int k = 1; k < n; ++k)
		if (list.entries[k].first_line <= list.entries[k - 1].first_line)
			return 0;
	return 1;
}

std::vector<double> Differences(const std::vector<double> &x)
{
	std::vector<double> s;
	for (size_t j = 0; j + 1 < x.size(); ++j)
		s.push_back(x[j + 1] - x[j]);
	return s;
}

// The line nearest to value, scanning from line `first` in steps of `step` while the
// distance does not grow (on equal distance the scan moves on), never past `last`.
int Nearest_Line(const std::vector<double> &x, double value, int first, int last, int step)
{
	int j = first;
	while (j + step >= std::min(first, last) && j + step <= std::max(first, last) &&
		std::fabs(x[j + step] - value) <= std::fabs(x[j] - value))
		j += step;
	return j;
}

// The correction a fixed interval's lines get so that its fixed lines land on their
// coordinates: the quadratic through three gaps, or the cubic through four (t measured
// from the fixed line q + 1).
double Gap_Correction(const std::vector<int> &r, const std::vector<double> &D, int q, int cubic, double t)
{
	double h1 = r[q + 1] - r[q], h2 = r[q + 2] - r[q + 1];
	double t0 = (D[q] - D[q + 1]) / h1, t1 = (D[q + 2] - D[q + 1]) / h2;
	double a1, a2, a3 = 0.0;
	if (!cubic)
	{
		a2 = (t0 + t1) / (h1 + h2);
		a1 = (t1 / h2 - t0 / h1) / (1.0 / h1 + 1.0 / h2);
	}
	else
	{
		double h3 = r[q + 3] - r[q + 1];
		double a2_ = (t0 + t1) / (h1 + h2);
		double a1_ = t1 - h2 * a2_;
		double e = (D[q + 3] - D[q + 1]) / h3 - h3 * a2_;
		double P = h2 * h1, Q = h3 * (h3 - h2 + h1);
		a1 = (a1_ * Q - e * P) / (Q - P);
		a3 = (e - a1_) / (Q - P);
		a2 = a2_ - (h2 - h1) * a3;
	}
	return D[q + 1] + t * (a1 + t * (a2 + t * a3));
}

} // namespace

GRID_SPACING::GRID_SPACING(const std::vector<double> &lines, const FIXED_LINE_LIST &given)
	: steps(Differences(lines)), list(given)
{
	int last = static_cast<int>(lines.size()) - 1;
	if (!Spans(list, last))
		Create_Default_Fixed_Lines(list, lines);
	to = Lines() - 1;
	initial = STATE{steps, list};
	undo = initial;
}

std::vector<double> GRID_SPACING::Coordinates() const
{
	std::vector<double> x(steps.size() + 1);
	x[0] = list.Count() ? list.coordinates[0] : 0.0;
	for (size_t j = 0; j < steps.size(); ++j)
		x[j + 1] = x[j] + steps[j];
	return x;
}

void GRID_SPACING::Take_List(const FIXED_LINE_LIST &edited)
{
	std::vector<double> x = Coordinates();
	int last = Lines() - 1;
	if (Spans(edited, last) && edited.coordinates.front() == x.front())
	{
		list = edited;
		return;
	}
	// Made on the model's lines, which the passes may have changed: each fixed line goes
	// to the nearest of the current lines, in order.
	FIXED_LINE_LIST taken;
	int n = edited.Count();
	for (int k = 0; k < n; ++k)
	{
		int line = k == 0 ? 0 : k == n - 1 ? last : Nearest_Line(x, edited.coordinates[k], 0, last, 1);
		int previous = taken.Count() ? taken.entries.back().first_line : -1;
		if (k > 0 && k < n - 1 && (line <= previous || line >= last))
			continue;
		taken.Append(line, edited.entries[k].selected, k == 0 ? x.front() : k == n - 1 ? x.back() : edited.coordinates[k]);
	}
	if (taken.Count() < 2)
		Create_Default_Fixed_Lines(taken, x);
	list = taken;
}

void GRID_SPACING::Take_Undo()
{
	undo = STATE{steps, list};
}

void GRID_SPACING::Undo()
{
	steps = undo.steps;
	list = undo.list;
}

void GRID_SPACING::Reset()
{
	steps = initial.steps;
	list = initial.list;
	from = 0;
	to = Lines() - 1;
}

int GRID_SPACING::Pass()
{
	int m = static_cast<int>(steps.size());
	int N = list.Count();
	if (m < 1 || N < 2)
		return 1;
	std::vector<int> r(N), f(N);
	std::vector<double> c = list.coordinates;
	for (int k = 0; k < N; ++k)
		r[k] = list.entries[k].first_line, f[k] = list.entries[k].selected;
	std::vector<double> &s = steps;

	// a. Where From and To stand, to find them again afterwards.
	double from_coordinate = c[0], to_coordinate = c[N - 1];
	for (int i = 0; i < from && i < m; ++i)
		from_coordinate += s[i];
	for (int i = std::max(to, 0); i < r[N - 1] && i < m; ++i)
		to_coordinate -= s[i];

	// b. One implicit diffusion step of the widths between From and To; the first and the
	// last width never change, and the total length stays.
	if (factor > 0.0)
	{
		double a = 1.0 / factor, b = a + 2.0;
		int lo = std::max(from, 1), hi = std::min(to - 1, m - 2);
		if (lo <= hi)
		{
			double before = 0.0, after = 0.0;
			for (double step : s)
				before += step;
			std::vector<double> w(static_cast<size_t>(m) + 1, 0.0);
			for (int j = lo; j <= hi; ++j)
			{
				w[j] = 1.0 / (b - w[j - 1]);
				s[j] = (a * s[j] + s[j - 1]) * w[j];
			}
			for (int j = hi; j >= lo; --j)
				s[j] = s[j] + w[j] * s[j + 1];
			for (double step : s)
				after += step;
			for (double &step : s)
				step *= before / after;
		}
	}

	// c. The lines from the first fixed coordinate; what misses the last is spread evenly.
	std::vector<double> x(static_cast<size_t>(m) + 1);
	x[0] = c[0];
	for (int j = 0; j < m; ++j)
		x[j + 1] = x[j] + s[j];
	double d = (c[N - 1] - x[m]) / m;
	for (int j = 1; j <= m; ++j)
		x[j] += j * d;
	x[m] = c[N - 1];

	if (N > 2)
	{
		// d. Each inner fixed line moves (a few lines at a time) to the line nearest its
		// coordinate, and the gaps are closed smoothly across the intervals.
		std::vector<int> r0 = r;
		int kk = std::max(1, static_cast<int>(0.03 * m));
		for (int k = 1; k <= N - 2; ++k)
		{
			int j = Nearest_Line(x, c[k], 1, std::max(1, m - 1), 1);
			int target;
			if (j > r[k - 1])
				target = j;
			else if (r[k - 1] < m - 2)
				target = r[k - 1] + 1;
			else if (k - 1 == 0)
				target = r[0] + 1;
			else
			{
				int e = k - 1;
				while (e >= 1 && !(r[e] - 1 > r[e - 1]))
					--e;
				if (e < 1)
					return 0;
				for (int t = e; t <= k - 1; ++t)
					--r[t];
				target = r[k - 1] + 1;
			}
			r[k] += std::clamp(target - r[k], -kk, kk);
		}
		std::vector<double> D(N, 0.0);
		for (int k = 1; k <= N - 2; ++k)
			D[k] = c[k] - x[r[k]];
		std::vector<double> corrected = x;
		for (int k = 0; k <= N - 2; ++k)
		{
			int q = std::max(0, k - 1);
			int cubic = !(N == 3 || k == 0 || k == N - 2);
			for (int i = r[k]; i < r[k + 1]; ++i)
				corrected[i] += Gap_Correction(r, D, q, cubic, i - r[q + 1]);
		}
		x = corrected;
		for (int k = 0; k < N; ++k)
			x[r[k]] = c[k];

		// e. A fixed interval gets back the number of lines it had before the pass, the
		// lines coming and going mostly in its middle.
		const double pi = 3.141592654;
		for (int k = 0; k <= N - 2; ++k)
		{
			if (!f[k])
				continue;
			int new_count = r[k + 1] - r[k] + 1, old_count = r0[k + 1] - r0[k] + 1;
			int delta = old_count - new_count;
			if (delta == 0 || m < 3)
				continue;
			std::vector<double> placed(old_count);
			placed[0] = x[r[k]];
			int i = 0;
			for (int j = 1; j < old_count; ++j)
			{
				double B = j + delta * (std::cos(pi * j / (old_count - 1)) - 1.0) / 2.0;
				while (i + 1 < B)
					++i;
				int first = std::clamp(r[k] + i - 1, 0, m - 3);
				double x0 = x[first], x1 = x[first + 1], x2 = x[first + 2], x3 = x[first + 3];
				double u = B - (first - r[k] + 1.5);
				double A0 = (9.0 * (x1 + x2) - x0 - x3) / 16.0, A1 = (27.0 * (x2 - x1) - (x3 - x0)) / 24.0;
				double A2 = ((x0 + x3) - x1 - x2) / 4.0, A3 = ((x3 - x0) - 3.0 * (x2 - x1)) / 6.0;
				placed[j] = A0 + u * (A1 + u * (A2 + u * A3));
			}
			// The interval's end is a fixed line: it stays exactly on its coordinate.
			placed[old_count - 1] = x[r[k + 1]];
			std::vector<double> spliced(x.begin(), x.begin() + r[k]);
			spliced.insert(spliced.end(), placed.begin(), placed.end());
			spliced.insert(spliced.end(), x.begin() + r[k + 1] + 1, x.end());
			x = spliced;
			m += delta;
			for (int t = k + 1; t < N; ++t)
				r[t] += delta;
		}
	}
	steps = Differences(x);
	for (int k = 0; k < N; ++k)
		list.entries[k].first_line = r[k];

	// f. From and To follow their coordinates.
	if (from > 0)
		from = Nearest_Line(x, from_coordinate, 0, m, 1);
	to = to_coordinate >= c[N - 1] ? r[N - 1] : Nearest_Line(x, to_coordinate, r[N - 1], 0, -1);
	return 1;
}

void GRID_SPACING::Plot_Values(std::vector<double> &first, std::vector<double> &second) const
{
	int m = static_cast<int>(steps.size());
	std::vector<double> c(static_cast<size_t>(m) + 1, 0.0);
	for (int j = 0; j < m; ++j)
		c[j + 1] = c[j] + steps[j];
	first.assign(static_cast<size_t>(m) + 1, 0.0);
	second.assign(static_cast<size_t>(m) + 1, 0.0);
	if (m < 1)
		return;
	for (int j = 1; j <= m - 1; ++j)
	{
		first[j] = (c[j + 1] - c[j - 1]) / 2.0;
		second[j] = c[j + 1] - 2.0 * c[j] + c[j - 1];
	}
	first[0] = c[1] - c[0];
	first[m] = c[m] - c[m - 1];
	if (m >= 2)
	{
		second[0] = second[1];
		second[m] = second[m - 1];
	}
}

std::vector<double> Plot_Series(const GRID_SPACING &spacing, int plot)
{
	if (plot == 0)
	{
		std::vector<double> values = spacing.Steps();
		values.push_back(values.empty() ? 0.0 : values.back());
		return values;
	}
	std::vector<double> first, second;
	spacing.Plot_Values(first, second);
	return plot == 1 ? first : second;
}

double Plot_Maximum(const std::vector<double> &values)
{
	double largest = 0.0;
	for (double v : values)
		largest = std::max(largest, std::fabs(v));
	char text[40];
	std::snprintf(text, sizeof text, "%11.2g", largest * 1.2);
	return std::strtod(text, nullptr);
}

int Pick_Line(double x, double origin, double scale, int n)
{
	if (!(scale > 0.0))
		return -1;
	double f = (x - origin) / scale;
	if (f < 0.0)
		return -1;
	int index = static_cast<int>(f);
	if (f - index > 0.5)
		++index;
	return index > n - 1 ? -1 : index;
}

std::vector<std::pair<int, int>> Dash_Runs(int a, int b, unsigned pattern)
{
	std::vector<std::pair<int, int>> runs;
	int step = a <= b ? 1 : -1;
	unsigned bit = 0;
	int start = 0, on = 0;
	for (int p = a;; p += step)
	{
		int lit = (pattern >> bit) & 1u;
		if (lit && !on)
			start = p, on = 1;
		else if (!lit && on)
			runs.push_back({start, p - step}), on = 0;
		bit = (bit + 1) % 16;
		if (p == b)
			break;
	}
	if (on)
		runs.push_back({start, b});
	return runs;
}

std::vector<double> Smoothed_Lines(const std::vector<double> &old, const std::vector<double> &steps)
{
	std::vector<double> lines(steps.size() + 1);
	if (old.empty())
		return lines;
	lines[0] = old.front();
	for (size_t j = 0; j < steps.size(); ++j)
		lines[j + 1] = lines[j] + steps[j];
	double span = lines.back() - lines.front();
	if (span > 0.0)
		for (size_t j = 1; j < lines.size(); ++j)
			lines[j] = lines[0] + (lines[j] - lines[0]) * (old.back() - old.front()) / span;
	// The grid keeps its extent exactly.
	lines.back() = old.back();
	return lines;
}

std::vector<LINE_EDIT> Plan_Line_Edits(const std::vector<double> &old, const std::vector<double> &lines, double tol,
	int limit)
{
	// The edits in the order the walk finds them.
	std::vector<LINE_EDIT> walk;
	int N0 = static_cast<int>(old.size()), n = static_cast<int>(lines.size());
	int k = 1;
	for (int j = 1; j <= n - 2; ++j)
	{
		int p = k;
		while (p + 1 <= N0 - 1 && std::fabs(old[p + 1] - lines[j]) <= std::fabs(old[p] - lines[j]))
			++p;
		if (p <= N0 - 2 && std::fabs(old[p] - lines[j]) <= tol)
		{
			for (; k < p; ++k)
				walk.push_back({0, old[k], j});
			k = p + 1;
			continue;
		}
		walk.push_back({1, lines[j], j});
		for (; k <= N0 - 2 && old[k] < lines[j]; ++k)
			walk.push_back({0, old[k], j});
	}
	for (; k <= N0 - 2; ++k)
		walk.push_back({0, old[k], n - 1});

	// Near the limit a later delete goes first, so that no insert is refused.
	std::vector<LINE_EDIT> plan;
	std::vector<int> done(walk.size(), 0);
	int count = N0;
	for (size_t i = 0; i < walk.size(); ++i)
	{
		if (done[i])
			continue;
		if (walk[i].insert && count + 1 > limit)
			for (size_t later = i + 1; later < walk.size(); ++later)
				if (!done[later] && !walk[later].insert)
				{
					plan.push_back(walk[later]);
					plan.back().done = walk[i].done;
					done[later] = 1;
					--count;
					break;
				}
		plan.push_back(walk[i]);
		done[i] = 1;
		count += walk[i].insert ? 1 : -1;
	}
	return plan;
}
