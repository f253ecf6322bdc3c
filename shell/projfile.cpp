/*
 * Turns a project's settings into a line-by-line text file and back, and moves its site maps
 * between that file and the drawing manager's layers. Writing and reading work by position, so
 * Write_Text and Read must handle the same lines in the same order. Write produces the project
 * file and its two companions as one set, and Same_On_Disk builds the same text in memory to
 * compare it with the disk. Maps that could not become layers wait in a list shared by
 * Show_Project_Maps, Project_Maps and Swap_Unshown_Maps, so that a later save still lists them.
 */
#include "shell/projfile.h"

#include "core/gvassert.h"
#include "core/journal.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/projinfo.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"
#include "graphics/draw_man.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

double vertical_exaggeration = 1.0;
int kept_number = 5;
int engine_selections[ENGINE_KINDS] = {1, 1, 1, 1, 1, 1};

const char *const END_OF_DXF = "-- END OF DXF --";

namespace {

DXF_MAP_SERVICES *dxf_services = nullptr;
// Maps read while no site-map code was there to show them; they are written back as read.
std::vector<DXF_MAP_ENTRY> unshown_maps;

// Read compares these words exactly, so changing one makes project files already on disk read as
// if the line were absent.
const char *const MODEL_RUN = "MODEL RUN";
const char *const MODEL_NOT_RUN = "MODEL NOT RUN";
const char *const RUN_LEFT = "LAST RUN NOT FOLLOWED";
// The range the exaggeration dialog allows.
const double LEAST_EXAGGERATION = 0.001;
const double MOST_EXAGGERATION = 10000.0;

// Keeps the first problem: once the text is filled, later calls leave it alone. A caller that
// passes null gets no words, and reading goes on the same way.
void Note(std::string *problem, const std::string &text)
{
	if (problem && problem->empty())
		*problem = text;
}

// Must be called before anything else can change errno. An errno of 0 has no system text, so a
// fixed phrase stands in.
std::string Reason()
{
	return errno ? std::strerror(errno) : "the disk refused the data";
}

} // namespace

// A dot counts when it comes after the last slash. In "a.b/site" the slash is at 3 and the dot at
// 1, so the dot belongs to the folder and the path comes back whole.
std::string Project_Base(const std::string &path)
{
	std::string::size_type slash = path.rfind('/');
	std::string::size_type dot = path.rfind('.');
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return path;
	return path.substr(0, dot);
}

// Whatever Project_Base leaves off, so base and extension joined give the path again.
std::string Project_Extension(const std::string &path)
{
	return path.substr(Project_Base(path).size());
}

std::string Project_Companion(const std::string &path, const char *extension)
{
	return Project_Base(path) + extension;
}

std::string Project_File_Name(const std::string &path, char last)
{
	std::string name = path;
	if (!name.empty())
		name.back() = last;
	return name;
}

// Another extension is replaced, not added to: "site.dat" gives "site.GVF", while "site.gvf" stays
// as typed.
std::string Project_File_For(const std::string &chosen)
{
	if (strcasecmp(Project_Extension(chosen).c_str(), ".gvf") == 0)
		return chosen;
	return Project_Companion(chosen, ".GVF");
}

// The numbers are copies, so reading a project leaves the process-wide values alone. The project
// information is a pointer to the program's own record, so Read changes that record directly. The
// map list starts empty.
PROJECT_FILE::PROJECT_FILE()
	: exaggeration(vertical_exaggeration), info(&Project_Info()), kept(kept_number)
{
	std::memcpy(engines, engine_selections, sizeof engines);
}

// A view outside 0 to 2 is left out, and the line then starts with the blank before the on/off
// flag: " 1 -1" instead of "0 1 -1". Read_Map_Attributes relies on that blank to tell the two
// forms apart.
std::string PROJECT_FILE::Map_Attributes(const DXF_MAP_ENTRY &map)
{
	std::string line;
	if (map.view >= 0 && map.view <= 2)
		line += static_cast<char>('0' + map.view);
	line += map.on ? " 1" : " 0";
	line += " " + std::to_string(map.colour);
	return line;
}

// The defaults are set first and the fields change after every word has proved a whole number, so
// a refused line leaves view 0, on, colour -1. "2 0 7" gives view 2, off, colour 7. An empty line
// is accepted and keeps the defaults.
int PROJECT_FILE::Read_Map_Attributes(const std::string &line, DXF_MAP_ENTRY *map)
{
	map->view = 0;
	map->on = 1;
	map->colour = -1;
	std::vector<std::string> words = Line_Words(line);
	long numbers[3] = {0, 1, -1};
	// A line that starts with a blank was written without a view: its numbers are the
	// on/off flag and the colour.
	size_t first = !line.empty() && line[0] == ' ' ? 1 : 0;
	// The missing view counts as a word: " 1 -1" has two words and first is 1, which makes the
	// three allowed. Without this check a longer line would write past the end of numbers.
	if (words.size() + first > 3)
		return 0;
	for (size_t i = 0; i < words.size(); ++i)
		if (!Whole_Integer(words[i], numbers[first + i]))
			return 0;
	if (first == 0 && !words.empty())
		map->view = numbers[0] == 1 || numbers[0] == 2 ? static_cast<int>(numbers[0]) : 0;
	if (first + words.size() > 1)
		map->on = numbers[1] ? 1 : 0;
	if (first + words.size() > 2)
		map->colour = static_cast<int>(numbers[2]);
	return 1;
}

// A new line has to be added here and in Read at the same place, because apart from the end of the
// maps nothing in the file marks which value a line holds.
void PROJECT_FILE::Write_Text(FILE *file) const
{
	units.Write(file);
	std::fprintf(file, "%s\n", Gv_Exact_Text(exaggeration).c_str());
	for (const DXF_MAP_ENTRY &map : maps)
		std::fprintf(file, "%s\n%s\n", map.file_name.c_str(), Map_Attributes(map).c_str());
	std::fprintf(file, "%s\n", END_OF_DXF);
	info->Write_Project_Info(file);
	std::fprintf(file, "--\n");
	std::fprintf(file, "%i\n", kept);
	std::fprintf(file, "%s\n", model_run ? MODEL_RUN : MODEL_NOT_RUN);
	for (int engine : engines)
		std::fprintf(file, "%i ", engine);
	std::fprintf(file, "\n");
	if (run_left)
		std::fprintf(file, "%s\n", RUN_LEFT);
}

int PROJECT_FILE::Same_On_Disk(const std::string &path) const
{
	// The companions must exist as regular files of size 0, since that is how Write leaves them.
	for (const char *companion : {".GCS", ".GVS"})
	{
		struct stat info;
		if (stat(Project_Companion(path, companion).c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
			return 0;
	}
	char *buffer = nullptr;
	size_t size = 0;
	FILE *text = open_memstream(&buffer, &size);
	if (!text)
		return 0;
	Write_Text(text);
	std::fclose(text);
	std::string wanted(buffer, size);
	std::free(buffer);
	FILE *file = std::fopen(path.c_str(), "rb");
	if (!file)
		return 0;
	// One byte more than wanted is asked for, so a longer file shows. With a text of 200 bytes, a
	// file of 300 yields 201 and the comparison fails.
	std::string held(wanted.size() + 1, '\0');
	held.resize(std::fread(held.data(), 1, held.size(), file));
	std::fclose(file);
	return held == wanted;
}

int PROJECT_FILE::Write(const std::string &path, std::string *error, int *changed_on_disk) const
{
	if (changed_on_disk)
		*changed_on_disk = 0;
	if (path.empty())
	{
		if (error)
			*error = "The project has no file name";
		return 0;
	}
	// Memory that runs out ends the save alone: the files stay as they were, and the words
	// for it have their room first.
	GV_MEMORY_JOB job;
	// The 2 is for the ": " between path and reason.
	const size_t room = path.size() + std::strlen(GV_NO_MEMORY_UNFINISHED) + 2;
	try
	{
		if (error)
			error->reserve(room);
		// The file and its empty companions take their places together, once all are whole,
		// through the project's journal (or with the save they are part of). The replacement
		// keeps the old file's permissions and a link's file, and refuses a read-only file.
		FILE_SET set(Gv_Save_Journal(path), Gv_Spare_Save_Journal(path));
		const std::string names[3] = {path, Project_Companion(path, ".GCS"), Project_Companion(path, ".GVS")};
		std::unique_ptr<SAFE_FILE> out[3];
		auto refused = [&](int i) {
			if (error)
				*error = Gv_With_Reason(names[i], out[i]->Refusal());
			if (changed_on_disk)
				*changed_on_disk = out[i]->Changed_On_Disk();
			return 0;
		};
		// Each stage runs over all three files before the next begins: open, finish, commit. A
		// file that cannot be opened or completed therefore stops the save before any of them is
		// committed.
		for (int i = 0; i < 3; ++i)
		{
			out[i] = std::make_unique<SAFE_FILE>(names[i]);
			if (!out[i]->File())
				return refused(i);
		}
		// Nothing is written to the other two, which makes them the empty companions.
		Write_Text(out[0]->File());
		for (int i = 0; i < 3; ++i)
			if (!out[i]->Finish())
				return refused(i);
		for (int i = 0; i < 3; ++i)
			if (!out[i]->Commit())
				return refused(i);
		if (!set.Commit())
		{
			if (error)
				*error = set.Failure();
			if (changed_on_disk)
				*changed_on_disk = set.Outcome().changed_on_disk;
			return 0;
		}
		return 1;
	}
	catch (const std::bad_alloc &)
	{
		// Within a save its set is not whole without the project file, however far the
		// file's making came.
		if (FILE_SET *open = FILE_SET::Open_Set())
			open->Failed(path, GV_NO_MEMORY);
		if (error)
		{
			error->clear();
			// Appending within the reserved room needs no new memory. If the reserve itself
			// failed, or the text has since lost that room, the error stays empty and does not
			// risk a second exception here.
			if (error->capacity() >= room)
				error->append(path).append(": ").append(Gv_No_Memory_Reason());
		}
		return 0;
	}
}

// A project file begins with the four whole numbers of its units record and at least one
// more line. Anything else (an empty file, another program's text, random bytes,
// a file cut short in its first lines) is not read, so that it is never written over.
static int Looks_Like_Project(FILE *file)
{
	std::string line;
	// Four lines must each hold one whole number, with an optional sign and blanks around it. The
	// fifth needs to exist and hold no zero byte.
	for (int i = 0; i < 5; ++i)
	{
		if (!Gv_Read_Line(file, line) || line.find('\0') != std::string::npos)
			return 0;
		if (i < 4)
		{
			const char *at = line.c_str();
			while (*at == ' ' || *at == '\t')
				++at;
			if (*at == '-' || *at == '+')
				++at;
			if (!std::isdigit((unsigned char)*at))
				return 0;
			while (std::isdigit((unsigned char)*at))
				++at;
			while (*at == ' ' || *at == '\t')
				++at;
			if (*at)
				return 0;
		}
	}
	// Read starts again at the units, so the lines tested here must not stay consumed.
	std::rewind(file);
	return 1;
}

int PROJECT_FILE::Read(const std::string &path, std::string *problem)
{
	FILE *file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
	if (!file)
	{
		if (problem && !path.empty())
			*problem = "The file cannot be opened: " + Reason();
		return 0;
	}
	std::string line;
	if (!Looks_Like_Project(file))
	{
		std::fclose(file);
		if (problem)
			*problem = "This is not a Gravelon project file";
		return 0;
	}

	// Read into a copy, so that a record that fails halfway does not leave the project with a
	// mixture of old and new units.
	MODEL_UNITS read_units = units;
	if (read_units.Read(file))
		units = read_units;
	else
		Note(problem, std::string("Units: ") + read_units.Read_Error());

	exaggeration = 1.0;
	if (Gv_Read_Line(file, line))
	{
		double value = 0.0;
		if (Only_Real(line, value) && value >= LEAST_EXAGGERATION && value <= MOST_EXAGGERATION)
			exaggeration = value;
		else
			Note(problem, Gv_Format("Line %ld: ", Gv_Line_Read(file)) + "Vertical exaggeration \"" + line +
				"\" is not a number from 0.001 to 10000; 1.0 is used");
	}

	maps.clear();
	// The end of the file ends the list too, so a file cut short inside its maps does not loop.
	while (Gv_Read_Line(file, line) && line != END_OF_DXF)
	{
		DXF_MAP_ENTRY map;
		map.file_name = line;
		// A name on the last line has no attributes; the empty line put in their place gives it
		// the defaults.
		if (!Gv_Read_Line(file, line))
			line.clear();
		if (!Read_Map_Attributes(line, &map))
		{
			std::string bad;
			long number = 0;
			// Looks for the word to name in the message. When each word is a whole number, the
			// line was refused for having too many.
			for (const std::string &word : Line_Words(line))
				if (!Whole_Integer(word, number))
				{
					bad = word;
					break;
				}
			Note(problem, Gv_Format("Line %ld: the attributes of map %s %s; the map is shown in all views in its own "
				"colours", Gv_Line_Read(file), map.file_name.c_str(),
				bad.empty() ? "are more than three numbers"
				            : ("hold \"" + Gv_Excerpt(bad, 40) + "\", which is not a whole number").c_str()));
		}
		// A map with bad attributes is still kept, with the defaults.
		maps.push_back(map);
	}

	info->Read_Project_Info(file);
	Gv_Read_Line(file, line); // "--"
	long count = 0;
	if (Gv_Read_Line(file, line) && !Only_Integer(line, count))
		Note(problem, Gv_Format("Line %ld: the number of results kept \"%s\" is not a number; %d is used",
			Gv_Line_Read(file), Gv_Excerpt(line, 40).c_str(), kept));
	else if (!line.empty())
		kept = static_cast<int>(count);
	model_run = Gv_Read_Line(file, line) && line == MODEL_RUN ? 1 : 0;

	// Set beforehand, so a missing or short line leaves the remaining engines at the first choice.
	// Words beyond ENGINE_KINDS are ignored. "2 x 3" ends at the x and gives 2, 1, 1, 1, 1, 1.
	for (int &engine : engines)
		engine = 1;
	if (Gv_Read_Line(file, line))
	{
		std::vector<std::string> words = Line_Words(line);
		for (size_t i = 0; i < words.size() && i < ENGINE_KINDS; ++i)
		{
			long value = 0;
			if (!Whole_Integer(words[i], value))
			{
				Note(problem, Gv_Format("Line %ld: engine choice %zu \"%s\" is not a number; the first engine is used",
					Gv_Line_Read(file), i + 1, Gv_Excerpt(words[i], 40).c_str()));
				break;
			}
			// Positions count from 1; none chosen means the first engine.
			engines[i] = value >= 1 && value <= 1000000 ? static_cast<int>(value) : 1;
		}
	}
	run_left = Gv_Read_Line(file, line) && line == RUN_LEFT ? 1 : 0;
	std::fclose(file);
	return 1;
}

int DXF_MAP_SERVICES::Convert_DXF_Map(const char *dxf_path, DEVICE *device)
{
	DRAWING_LAYER *layer = Make_Map_Layer(dxf_path, device);
	int converted = layer != nullptr;
	delete layer;
	return converted;
}

std::string DXF_MAP_SERVICES::Map_Extents(const char *dxf_path)
{
	return Map_Extents_File(dxf_path ? dxf_path : "");
}

std::string Map_Extents_File(const std::string &dxf_path)
{
	// O_NONBLOCK keeps the open itself from waiting on a pipe that has no writer. The kind of file
	// is then checked on the open descriptor, not on the path, so it is the same file that gets
	// read.
	int fd = open((Project_Base(dxf_path) + ".ext").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return std::string();
	// Four lines of numbers; what follows them is no part of them.
	std::string text;
	struct stat status;
	if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
	{
		// At most 65536 bytes are taken. A read may return less than asked, so the loop goes on
		// until the buffer is full, the file ends or an error other than an interruption occurs;
		// what came before is kept.
		text.resize(65536);
		size_t got = 0;
		while (got < text.size())
		{
			ssize_t n = read(fd, &text[got], text.size() - got);
			if (n < 0 && errno == EINTR)
				continue;
			if (n <= 0)
				break;
			got += static_cast<size_t>(n);
		}
		text.resize(got);
	}
	close(fd);
	return text;
}

void Set_DXF_Map_Services(DXF_MAP_SERVICES *services)
{
	dxf_services = services;
}

DXF_MAP_SERVICES *DXF_Map_Services()
{
	return dxf_services;
}

// Layers come first and maps not shown after them. If B of A, B, C could not be converted, the
// next save lists B last.
std::vector<DXF_MAP_ENTRY> Project_Maps(DRAWING_MANAGER *manager)
{
	std::vector<DXF_MAP_ENTRY> maps;
	if (manager && dxf_services)
	{
		LAYER_LIST *layers = manager->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			if (layer->Layer_Type() == DXF_MAP_LAYER_TYPE)
				maps.push_back({dxf_services->File_Name(layer), layer->Layer_View(), layer->Visible() ? 1 : 0,
					dxf_services->Fixed_Colour(layer)});
	}
	maps.insert(maps.end(), unshown_maps.begin(), unshown_maps.end());
	return maps;
}

// The waiting list is emptied first, since it holds the maps of the project shown before.
void Show_Project_Maps(DRAWING_MANAGER *manager, const std::vector<DXF_MAP_ENTRY> &maps, DEVICE *device)
{
	unshown_maps.clear();
	if (!dxf_services)
	{
		unshown_maps = maps;
		return;
	}
	for (const DXF_MAP_ENTRY &map : maps)
	{
		// The project lists the converted map, but the layer is made from the drawing beside it:
		// "site.map" leads to "site.dxf".
		std::string drawing = Project_Base(map.file_name) + ".dxf";
		DRAWING_LAYER *layer = dxf_services->Make_Map_Layer(drawing.c_str(), device);
		if (!layer)
		{
			// A drawing that cannot be shown now stays listed for the next save.
			unshown_maps.push_back(map);
			continue;
		}
		layer->Set_Layer_View(static_cast<unsigned char>(map.view == 1 || map.view == 2 ? map.view : 0));
		layer->Set_Visible(map.on);
		dxf_services->Set_Fixed_Colour(layer, map.colour);
		// The map shown before gives way to the one of the project.
		Put_Map_Layer(manager, layer);
	}
}

// Exchanges the lists without allocating, so it works when memory has run out. A second call with
// the same list puts everything back.
void Swap_Unshown_Maps(std::vector<DXF_MAP_ENTRY> &other) noexcept
{
	unshown_maps.swap(other);
}

// Takes over the layer in every case: it ends up in the manager or deleted, so after a 0 the
// caller must not use it.
int Put_Map_Layer(DRAWING_MANAGER *manager, DRAWING_LAYER *layer)
{
	if (!layer)
		return 0;
	if (!manager)
	{
		delete layer;
		return 0;
	}
	if (manager->Add(layer, 1))
		return 1;
	DRAWING_LAYER *present = manager->Get_Layer(layer->Layer_Name());
	if (!present || present->Layer_Type() != DXF_MAP_LAYER_TYPE)
	{
		delete layer;
		return 0;
	}
	// Has to be asked before the removal, while the list still holds the layer. The answer decides
	// whether the old layer is deleted here, because deleting one that the list owns would free it
	// twice.
	int owned = manager->Layers()->Owns(present);
	manager->Layers()->Seek(present);
	manager->Layers()->Remove();
	if (!owned)
		delete present;
	// Asks by the new layer's name, as the old layer may be gone by now.
	GV_ASSERT(!manager->Is_Present(layer->Layer_Name()));
	if (manager->Add(layer, 1))
		return 1;
	delete layer;
	return 0;
}
