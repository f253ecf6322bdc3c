// A contour engine over a table of node values: node (i, j) sits at x = i, y = j unless
// coordinates are given.
#pragma once

#include <functional>
#include <vector>

#include "contour/cn_bcalc.h"

class TABLE_CALC : public CN_BCALC
{
public:
	// rows[j][i]: the value of node (i, j).
	TABLE_CALC(OWNER_LINK *view, const std::vector<std::vector<double>> &rows_) : CN_BCALC(view), rows(rows_)
	{
		SIZE_Y = static_cast<int>(rows.size());
		SIZE_X = SIZE_Y ? static_cast<int>(rows[0].size()) : 0;
	}
	TABLE_CALC(OWNER_LINK *view, int nx, int ny, std::function<double(int, int)> f) : CN_BCALC(view)
	{
		rows.assign(ny, std::vector<double>(nx));
		for (int j = 0; j < ny; ++j)
			for (int i = 0; i < nx; ++i)
				rows[j][i] = f(i, j);
		SIZE_X = nx;
		SIZE_Y = ny;
	}

	int Has_Data() override { return has_data; }
	void Read_Data() override {}
	int Save(FILE *file) override { return holder->Save(file); }
	int Load(FILE *file) override { return holder->Load(file); }
	double Value(int i, int j) override { return rows[j][i]; }
	double Node_X(int i, int) override { return xs.empty() ? i : xs[i]; }
	double Node_Y(int, int j) override { return ys.empty() ? j : ys[j]; }
	double Node_Z(int, int, int) override { return 0.0; }
	void Reset_Levels() override {}
	void Create_Labels() override { ++labels; }

	std::vector<std::vector<double>> rows;
	std::vector<double> xs, ys;
	int has_data = 1;
	int labels = 0;
};
