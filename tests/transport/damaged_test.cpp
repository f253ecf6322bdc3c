// One table of the project's own files against damaged numbers: each reader is given the
// text its own writer makes, with one number made into a word that is none ("5O.0",
// "1x.2", "2.5e", "abc", "1.2.3") or its line cut before it. Each refusal names the file
// where the reader knows it, the line and the word, and the rest stays as it was.
#include "tests/translate/tranfix.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "contour/cn_sett.h"
#include "core/ini.h"
#include "core/units.h"
#include "particles/part_obj.h"
#include "results/vl_sett.h"
#include "shell/projfile.h"
#include "translate/mt3dset.h"
#include "translate/runset.h"
#include "transport/trn_file.h"

#include <functional>

namespace {

// The text with the `word`-th word (from 0) of line `line` (from 1) replaced by `token`,
// or, without a token, the line cut before that word. A word "key=value" is its value.
std::string Damaged(const std::string &text, int line, int word, const char *token)
{
	size_t start = 0;
	for (int i = 1; i < line; ++i)
		start = text.find('\n', start) + 1;
	size_t end = text.find('\n', start);
	std::string row = text.substr(start, end - start);
	size_t at = row.find('=') == std::string::npos ? 0 : row.find('=') + 1;
	for (int i = 0; i <= word; ++i)
	{
		at = row.find_first_not_of(" \t", at);
		if (i < word)
			at = row.find_first_of(" \t", at);
	}
	size_t stop = std::min(row.find_first_of(" \t", at), row.size());
	row = token ? row.substr(0, at) + token + row.substr(stop) : row.substr(0, at);
	return text.substr(0, start) + row + text.substr(end);
}

struct READ
{
	std::string message; // what the reader said; empty when it took the text as it stands
	int intact = 0;      // what the reader kept or left untouched is as it should be
};

class DamagedNumbers : public TranslateTest
{
protected:
	MODEL_UNITS units;
};

TEST_F(DamagedNumbers, EveryProjectFileReaderNamesTheLineAndTheWordAndKeepsTheRest)
{
	auto domain = Domain(2, 2, 3);
	struct READER
	{
		const char *file;          // what the message names the file by ("" where the caller does)
		std::function<std::string()> good;
		int line, word;            // the number damaged
		std::function<READ(const std::string &)> read;
		int short_line_read = 0;   // a line cut short is a form the format allows
	};
	const std::string project = Path("site.gvf");

	// The grid: a refused file leaves the model as it was.
	READER grid{"Grid file",
		[&] { return Written([&](FILE *f) { domain->Save(f, SECTION_GRID); }); }, 2, 0,
		[&](const std::string &text) {
			MODEL_DOMAIN back(3, 3, 1, 0.0, 0.0, 0.0, 5.0, 5.0, 5.0);
			FILE_PTR file = Text_File(text);
			READ r;
			if (!back.Load(file.get(), SECTION_GRID))
				r.message = back.Error_Text();
			r.intact = back.Columns() == 3 && back.Layers() == 1;
			return r;
		}};

	// Observations: the damaged point alone is left out.
	READER observations{"",
		[] { return std::string("3\nA,\n10 20 5\n1\n0.5 7\nB,\n30 40 5\n0\nC,\n50 60 5\n0\n"); }, 7, 0,
		[&](const std::string &text) {
			OBSERVATION_LIST list(domain.get(), OBSERVATION_LIST::FLOW);
			FILE_PTR file = Text_File(text);
			READ r;
			if (!list.Read(file.get()))
				r.message = list.Error_Text();
			r.intact = list.Count() == 2 && list.Count_Named("A") == 1 && list.Count_Named("C") == 1;
			return r;
		}};

	// The velocity settings: the point alone is left out, every other value kept.
	READER velocity{"site.gvv", [] { return std::string("12\n2\n0.5\n2\n1 2 3\n4\nLVL: 3\n1 1\n2 2\n3 3\n"); }, 9, 0,
		[](const std::string &text) {
			VELOCITY_SETTINGS settings;
			FILE_PTR file = Text_File(text);
			settings.Load(file.get(), "site.gvv");
			READ r;
			for (const std::string &one : settings.Left_Out())
				r.message += one;
			r.intact = settings.LVL.Count() == 2 && (settings.LVL.Go_Last(), settings.LVL.Current()->x == 3.0) && settings.vectors == 12 &&
				settings.scale == 2.0 && settings.direction_scale == 0.5 && settings.flags == 4;
			return r;
		}};

	// The contour settings: the value refused takes its default, the others are kept.
	READER contour{"site.gve",
		[] {
			CN_SETTINGS settings;
			settings.Set_Min(1.0);
			settings.Set_Max(9.0);
			settings.Set_Delta(2.0);
			settings.Set_Contour_Color(5);
			return Written([&](FILE *f) { settings.Save(f); });
		},
		6, 0,
		[](const std::string &text) {
			CN_SETTINGS settings;
			settings.Name_Source("site.gve");
			FILE_PTR file = Text_File(text);
			settings.Load(file.get());
			READ r;
			for (const std::string &one : settings.Left_Out())
				r.message += one;
			r.intact = settings.Min() == 1.0 && settings.Max() == 9.0 && settings.Delta() == 2.0 &&
				settings.Contour_Color() == 5;
			return r;
		}};

	// The project's settings files: the value refused is named and its default used.
	READER settings{"site.ini", [] { return std::string("[Grid]\nWidth=12.5\nCount=4\n"); }, 2, 0,
		[&](const std::string &text) {
			Write_Text(Path("site.ini"), text);
			INI_FILE ini(Path("site.ini").c_str());
			SECTION *section = ini.Find_Section("Grid");
			READ r;
			r.intact = section && section->Get_Int_Or("Count", 0) == 4 && section->Get_Double_Or("Width", -1.0) != 5.0;
			for (const std::string &one : ini.Warnings())
				r.message += one;
			return r;
		}};

	// A transport schedule file: a damaged file changes no cell.
	READER schedules{"",
		[] { return std::string("3\n2\n2\n\n0\n0\n0\n2\n1 2 3\n4 5 6\n"); }, 10, 1,
		[&](const std::string &text) {
			auto fresh = Domain(2, 2, 3);
			TRANSPORT_TABLES tables(&units);
			TRANSPORT_DATA data = tables.Data(fresh.get());
			FILE_PTR file = Text_File(text);
			std::string why;
			READ r;
			if (Read_Transport_File(file.get(), data, TRANSPORT_SOURCE_CONC, &why) != TRANSPORT_READ)
				r.message = why;
			const CELL *cell = fresh->Cell(0, 0, 0);
			r.intact = r.message.empty() || !cell->mt3d_bnd.point_source_list || !cell->mt3d_bnd.point_source_list->Count();
			return r;
		}};

	// The run settings: the value refused is named and 0 used; the rest is read on.
	READER run{"run settings",
		[] {
			RUN_SETTINGS written;
			return Written([&](FILE *f) { written.Write(f); });
		},
		3, 0,
		[&](const std::string &text) {
			RUN_SETTINGS read;
			FILE_PTR file = Text_File(text);
			std::vector<std::string> warnings;
			read.Read(file.get(), nullptr, &warnings);
			READ r;
			for (const std::string &one : warnings)
				r.message += one;
			r.intact = read.stress_periods.Count() == RUN_SETTINGS().stress_periods.Count();
			return r;
		}};

	// The transport settings: a damaged section changes nothing.
	READER advection{"",
		[] {
			ADVECTION_SETTINGS written;
			written.percel = 0.75;
			return Written([&](FILE *f) { written.Write(f); });
		},
		2, 1,
		[](const std::string &text) {
			ADVECTION_SETTINGS read;
			read.percel = 0.25;
			FILE_PTR file = Text_File(text);
			std::string why;
			READ r;
			if (!read.Read(file.get(), &why))
				r.message = why;
			r.intact = read.percel == 0.25;
			return r;
		}};

	// The project file as the program opens it: what it says, and whether `kept` holds of it.
	auto open_project = [&](const std::string &text, const std::function<bool(const PROJECT_FILE &, bool)> &kept) {
		Write_Text(project, text);
		PROJECT_FILE record;
		READ r;
		r.intact = record.Read(project, &r.message) && kept(record, r.message.empty());
		return r;
	};

	// The project file: the exaggeration refused is named and 1 used; the maps are kept.
	READER projfile{"",
		[] { return std::string("0\n3\n0\n1\n1 -1 -1\n2.5\nm.map\n1 1 -1\n-- END OF DXF --\n\nP\nD\nM\n--\n5\nMODEL RUN\n2\n"); },
		6, 0,
		[&](const std::string &text) {
			return open_project(text, [](const PROJECT_FILE &record, bool) { return record.maps.size() == 1 && record.kept == 5; });
		}};

	// The wells: a damaged file leaves the wells as they were.
	READER wells{"site.gvw", [] { return std::string("1\n1\nW1,\n100\n200\n0\n20 0\n0\n0\n"); }, 5, 0,
		[&](const std::string &text) {
			WELL_OVERLAY overlay;
			overlay.Set_Domain(domain.get());
			Write_Text(Path("site.gvw"), "1\n1\nW0,\n50\n50\n0\n20 0\n0\n0\n");
			overlay.Load_File(Path("site.gvw").c_str());
			Write_Text(Path("site.gvw"), text);
			READ r;
			if (!overlay.Load_File(Path("site.gvw").c_str()))
				r.message = overlay.Error_Text();
			r.intact = r.message.empty() || (overlay.Count() == 1 && overlay.Find_Well("W0"));
			return r;
		}};

	// The particles: a damaged file leaves the particles as they were.
	READER particles{"", [] { return std::string("0\n1\n0\n1.5 2.25 -3 4\n1\n2\n1\n0 0 0 0\n10 0 0 1\n"); }, 9, 1,
		[&](const std::string &text) {
			PARTICLE_OVERLAY::Set_Model(domain.get());
			PARTICLE_OVERLAY overlay;
			FILE_PTR held = Text_File("0\n1\n0\n5 5 -3 4\n");
			overlay.Read(held.get());
			FILE_PTR file = Text_File(text);
			std::string error;
			READ r;
			if (!overlay.Read(file.get(), &error))
				r.message = error;
			r.intact = r.message.empty() || overlay.Count() == 1;
			PARTICLE_OVERLAY::Set_Model(nullptr);
			return r;
		}};

	// A site map's attributes in the project file: that map alone takes its defaults.
	READER maps{"",
		[] { return std::string("0\n3\n0\n1\n1 -1 -1\n2.5\na.map\n1 0 3\nb.map\n2 0 4\n-- END OF DXF --\n\nP\nD\nM\n--\n5\nMODEL RUN\n2\n"); },
		8, 1,
		[&](const std::string &text) {
			return open_project(text, [](const PROJECT_FILE &record, bool clean) {
				return record.maps.size() == 2 && record.maps[1].view == 2 && record.maps[1].colour == 4 &&
					record.exaggeration == 2.5 && (clean || (record.maps[0].on == 1 && record.maps[0].colour == -1));
			});
		},
		1};

	struct ROW
	{
		const char *name;
		READER &reader;
	} rows[] = {{"grid", grid}, {"observations", observations}, {"velocity settings", velocity},
		{"contour settings", contour}, {"settings", settings}, {"transport schedules", schedules},
		{"run settings", run}, {"transport settings", advection}, {"project file", projfile}, {"site maps", maps}, {"wells", wells}, {"particles", particles}};
	const char *tokens[] = {"5O.0", "1x.2", "2.5e", "abc", "1.2.3", nullptr};
	for (const ROW &row : rows)
	{
		const std::string good = row.reader.good();
		READ clean = row.reader.read(good);
		EXPECT_EQ(clean.message, "") << row.name << ": the good text\n" << good;
		for (const char *token : tokens)
		{
			const std::string text = Damaged(good, row.reader.line, row.reader.word, token);
			const std::string shown = std::string(row.name) + " with " + (token ? token : "a cut line");
			ASSERT_NE(text, good) << shown;
			READ r = row.reader.read(text);
			if (!token && row.reader.short_line_read)
			{
				EXPECT_EQ(r.message, "") << shown;
				EXPECT_EQ(r.intact, 1) << shown;
				continue;
			}
			EXPECT_NE(r.message, "") << shown << "\n" << text;
			EXPECT_EQ(r.intact, 1) << shown << ": " << r.message;
			EXPECT_NE(r.message.find(row.reader.file), std::string::npos) << shown << ": " << r.message;
			const std::string line_number = std::to_string(row.reader.line);
			EXPECT_TRUE(r.message.find("line " + line_number) != std::string::npos ||
				r.message.find("Line " + line_number) != std::string::npos)
				<< shown << ": " << r.message;
			if (token)
				EXPECT_NE(r.message.find(std::string("\"") + token + "\""), std::string::npos) << shown << ": " << r.message;
		}
	}
}

} // namespace
