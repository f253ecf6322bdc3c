// Files for the surface tests, in a folder of this test program, and GDAL's programs run
// by argument vector when they are installed.
#pragma once

#include "platform/printer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

inline std::string Test_Path(const std::string &name)
{
	namespace fs = std::filesystem;
	static const fs::path folder = [] {
		fs::path p = fs::temp_directory_path() / ("gv_grid_test_" + std::to_string(getpid()));
		fs::create_directories(p);
		return p;
	}();
	return (folder / name).string();
}

inline std::string Write_File(const std::string &name, const std::string &bytes)
{
	std::string path = Test_Path(name);
	std::ofstream(path, std::ios::binary) << bytes;
	return path;
}

inline std::string Read_File(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

// A binary Surfer grid: the header fields at their offsets, then the values as floats.
inline std::string Dsbb_Bytes(int16_t nx, int16_t ny, const double range[6], const std::vector<float> &values)
{
	std::string bytes = "DSBB";
	bytes.append(reinterpret_cast<const char *>(&nx), 2);
	bytes.append(reinterpret_cast<const char *>(&ny), 2);
	bytes.append(reinterpret_cast<const char *>(range), 48);
	for (float v : values)
		bytes.append(reinterpret_cast<const char *>(&v), 4);
	return bytes;
}

// True when the program is found on the PATH.
inline bool Have_Program(const char *name)
{
	const char *path = std::getenv("PATH");
	std::stringstream folders(path ? path : "");
	std::string folder;
	while (std::getline(folders, folder, ':'))
		if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
			return true;
	return false;
}

// Runs a GDAL program; its exit status, with what it said in `said`.
inline int Run_Gdal(const std::string &program, const std::vector<std::string> &arguments, std::string *said = nullptr,
	int timeout_ms = 120000)
{
	std::string out, err;
	int status = Run_Program(program, arguments, &out, &err, timeout_ms);
	if (status == -1 && said)
		err += program + " could not be started or did not end in time";
	if (said)
		*said = out + err;
	return status;
}

#define SKIP_WITHOUT_GDAL(program)                                                                              \
	if (!Have_Program(program))                                                                                 \
	GTEST_SKIP() << program << " is not installed (Debian package gdal-bin); the comparison with GDAL is skipped"

struct XYZ_POINT
{
	double x, y, z;
};

// Samples scattered evenly over a region, values between 100 and 150; fixed by the seed.
inline std::vector<XYZ_POINT> Random_Points(unsigned seed, int n, double x0, double x1, double y0, double y1)
{
	std::mt19937_64 random(seed);
	std::uniform_real_distribution<double> u(0.0, 1.0);
	std::vector<XYZ_POINT> points;
	for (int i = 0; i < n; ++i)
	{
		double x = x0 + (x1 - x0) * u(random), y = y0 + (y1 - y0) * u(random);
		points.push_back(XYZ_POINT{x, y, 100.0 + 50.0 * u(random)});
	}
	return points;
}

// The samples as a CSV table and the layer description gdal_grid reads; answers the latter.
inline std::string Write_Gdal_Points(const std::string &name, const std::vector<XYZ_POINT> &points)
{
	std::string csv = "x,y,z\n";
	char line[100];
	for (const XYZ_POINT &p : points)
	{
		std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g\n", p.x, p.y, p.z);
		csv += line;
	}
	std::string csv_path = Write_File(name + ".csv", csv);
	return Write_File(name + ".vrt",
		"<OGRVRTDataSource><OGRVRTLayer name=\"" + name + "\"><SrcDataSource>" + csv_path +
			"</SrcDataSource><GeometryType>wkbPoint</GeometryType>"
			"<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>\n");
}

// gdal_grid's nearest-neighbour inverse distance (power 2, no smoothing, the given number
// of points within the region's diagonal) at the centres of nx by ny cells over the
// region, into a raw file of doubles (rows from the top). Exit status of gdal_grid.
inline int Run_Gdal_Grid(const std::string &name, const std::string &vrt, double x0, double x1, double y0, double y1,
	int nx, int ny, int nearest, const char *threads, std::string *said, int timeout_ms = 120000)
{
	char algorithm[200];
	std::snprintf(algorithm, sizeof algorithm, "invdistnn:power=2:smoothing=0:max_points=%d:radius=%.17g", nearest,
		std::hypot(x1 - x0, y1 - y0));
	char xs[2][40], ys[2][40];
	std::snprintf(xs[0], 40, "%.17g", x0);
	std::snprintf(xs[1], 40, "%.17g", x1);
	std::snprintf(ys[0], 40, "%.17g", y0);
	std::snprintf(ys[1], 40, "%.17g", y1);
	return Run_Gdal("gdal_grid", {"--config", "GDAL_NUM_THREADS", threads, "-q", "-a", algorithm, "-txe", xs[0], xs[1],
		"-tye", ys[0], ys[1], "-outsize", std::to_string(nx), std::to_string(ny), "-ot", "Float64", "-of", "ENVI",
		"-l", name, vrt, Test_Path(name + ".bin")}, said, timeout_ms);
}

// What Run_Gdal_Grid wrote, as [c * ny + r] with r counted from the lower edge; empty when
// the file is not as large as it should be.
inline std::vector<double> Read_Gdal_Grid(const std::string &name, int nx, int ny)
{
	std::string bytes = Read_File(Test_Path(name + ".bin"));
	std::vector<double> values;
	if (bytes.size() != static_cast<size_t>(nx) * ny * sizeof(double))
		return values;
	values.resize(static_cast<size_t>(nx) * ny);
	for (int top_row = 0; top_row < ny; ++top_row)
		for (int c = 0; c < nx; ++c)
			std::memcpy(&values[static_cast<size_t>(c) * ny + (ny - 1 - top_row)],
				bytes.data() + (static_cast<size_t>(top_row) * nx + c) * sizeof(double), sizeof(double));
	return values;
}
