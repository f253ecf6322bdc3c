#include "graphics/dxfmap.h"

#include "core/textio.h"
#include "core/textline.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/numfmt.h"
#include "core/safefile.h"

// The recognised lines, in the order of DXF_LINE_CODE.
static const char *const recognised_lines[DXF_RECOGNISED_LINES] = {"0", "1", "2", "6", "8", "9", "10", "11", "12",
	"13", "20", "21", "22", "23", "30", "31", "32", "33", "40", "41", "50", "51", "62", "66", "70", "72", "SECTION",
	"ENDSEC", "EOF", "HEADER", "TABLES", "BLOCKS", "ENTITIES", "$EXTMIN", "$EXTMAX", "LINE", "INSERT", "CIRCLE", "ARC",
	"TEXT", "LAYER", "TABLE", "ENDTAB", "POLYLINE", "VERTEX", "SEQEND", "SOLID", "POINT"};

int DXF_Line_Code(const char *text)
{
	if (!text)
		return DXF_UNRECOGNISED;
	while (*text == ' ' || *text == '\t')
		++text;
	for (int i = 0; i < DXF_RECOGNISED_LINES; ++i)
		if (std::strcmp(text, recognised_lines[i]) == 0)
			return i;
	return DXF_UNRECOGNISED;
}

static DXF_MAP_CONVERTER &Converter()
{
	static DXF_MAP_CONVERTER converter;
	return converter;
}

int Convert_DXF_Map(const char *dxf_name, std::string &map_name)
{
	return Converter().Convert_DXF_Map(dxf_name, map_name);
}

const std::string &DXF_Map_Error()
{
	return Converter().Error();
}

std::string DXF_Map_Left_Out()
{
	return Converter().Left_Out();
}

std::string DXF_MAP_CONVERTER::Left_Out() const
{
	std::string text;
	for (const auto &[type, count] : left_out)
		text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + type;
	return text;
}

DXF_MAP_CONVERTER::DXF_MAP_CONVERTER() : ext_min("$EXTMIN"), ext_max("$EXTMAX")
{
}

DXF_MAP_CONVERTER::~DXF_MAP_CONVERTER()
{
}

// ---------------------------------------------------------------- the conversion

const DXF_HELD_MAP *DXF_Map_Held()
{
	return Converter().Held();
}

namespace
{

int Same_Time(const struct stat &a, const struct stat &b)
{
	return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Bytes after the kind and colour of each record kind; -1 for a text, whose length varies.
const long RECORD_BYTES[] = {48, 40, 24, 96, -1, 96, 16};

// The records gathered in memory: a stream that appends to a string. Memory that runs out
// is noted here and thrown once the stream is closed, never through the C library.
struct RECORDS_SINK
{
	std::string *records;
	int out_of_memory;
};

ssize_t Append_Records(void *cookie, const char *bytes, size_t size)
{
	RECORDS_SINK &sink = *static_cast<RECORDS_SINK *>(cookie);
	try
	{
		sink.records->append(bytes, size);
		return static_cast<ssize_t>(size);
	}
	catch (const std::bad_alloc &)
	{
		sink.out_of_memory = 1;
		errno = ENOMEM;
		return 0;
	}
}

// What stands where one of a conversion's files goes.
enum PLACE_STATE
{
	PLACE_FREE,  // nothing
	PLACE_OURS,  // a file of the user that reads back as the program writes it
	PLACE_OTHER  // anything else: it stays as it is
};

struct PLACE
{
	int state = PLACE_FREE;
	std::string what; // PLACE_OTHER: what stands there ("is a symbolic link")
	struct stat status = {};
};

PLACE Look_At(const std::string &path, int (*reads_back)(FILE *), const char *not_ours)
{
	PLACE place;
	if (lstat(path.c_str(), &place.status) != 0)
	{
		if (errno != ENOENT)
		{
			place.state = PLACE_OTHER;
			place.what = Gv_Format("cannot be looked at (%s)", std::strerror(errno));
		}
		return place;
	}
	place.state = PLACE_OTHER;
	if (S_ISLNK(place.status.st_mode))
		place.what = "is a symbolic link";
	else if (!S_ISREG(place.status.st_mode))
		place.what = "is not a file";
	else if (place.status.st_nlink > 1)
		place.what = "has other names";
	else if (place.status.st_uid != geteuid())
		place.what = "belongs to another user";
	if (!place.what.empty())
		return place;
	int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	struct stat opened;
	if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_ino != place.status.st_ino || opened.st_dev != place.status.st_dev)
	{
		place.what = Gv_Format("cannot be read (%s)", std::strerror(fd < 0 ? errno : ESTALE));
		if (fd >= 0)
			close(fd);
		return place;
	}
	FILE *file = fdopen(fd, "rb");
	if (!file)
	{
		close(fd);
		place.what = "cannot be read (" + std::string(std::strerror(errno)) + ")";
		return place;
	}
	if (reads_back(file))
		place.state = PLACE_OURS;
	else
		place.what = not_ours;
	std::fclose(file);
	return place;
}

// Writes the bytes whole on the new file; 0 (the replacement told why) when a write failed.
int Write_Whole(FILE_REPLACEMENT &file, const std::string &bytes)
{
	if (!file.Begin())
		return 0;
	for (size_t at = 0; at < bytes.size();)
	{
		ssize_t n = write(file.Descriptor(), bytes.data() + at, bytes.size() - at);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
		{
			file.Failed(n < 0 ? errno : EIO);
			return 0;
		}
		at += static_cast<size_t>(n);
	}
	return 1;
}

} // namespace

int DXF_Map_Reads_Back(FILE *file)
{
	unsigned char head[20];
	for (;;)
	{
		size_t got = std::fread(head, 1, 8, file);
		if (got == 0)
			return std::feof(file) && !std::ferror(file);
		if (got != 8)
			return 0;
		int32_t kind = Map_Int(head);
		if (kind < 0 || kind >= static_cast<int32_t>(sizeof RECORD_BYTES / sizeof *RECORD_BYTES))
			return 0;
		long bytes = RECORD_BYTES[kind];
		if (bytes < 0)
		{
			// x, y, the length; the text (with its terminating zero) and 28 bytes more.
			if (std::fread(head, 1, 20, file) != 20)
				return 0;
			int32_t length = Map_Int(head + 16);
			if (length < 0)
				return 0;
			if (length > 0 && (std::fseek(file, length - 1, SEEK_CUR) != 0 || std::fgetc(file) != 0))
				return 0;
			bytes = 28;
		}
		// Read, not passed over: a record cut short by the end of the file is no record.
		unsigned char body[96];
		if (std::fread(body, 1, static_cast<size_t>(bytes), file) != static_cast<size_t>(bytes))
			return 0;
	}
}

int DXF_Extents_Read_Back(FILE *file)
{
	// Four lines of "%f" are a few hundred characters at most, however large their numbers.
	struct stat status;
	if (fstat(fileno(file), &status) != 0 || status.st_size > 4096)
		return 0;
	std::string line;
	for (int i = 0; i < 4; ++i)
	{
		double value = 0.0;
		if (!Gv_Read_Line(file, line) || !Only_Real(line, value) || !std::isfinite(value))
			return 0;
	}
	return std::fgetc(file) == EOF && !std::ferror(file);
}

int DXF_MAP_CONVERTER::Convert_DXF_Map(const char *dxf_name, std::string &map_name_out)
{
	layers.Clear();
	std::string name = dxf_name ? dxf_name : "";
	map_name_out = name;
	end_flag = 0;
	line_number = 0;
	bad_number_line = 0;
	bad_number_is_text = 0;
	bad_number_text.clear();
	line.clear();
	min_x = min_y = 99999999.0;
	max_x = max_y = -99999999.0;
	ext_min = DXF_HEADER_POINT("$EXTMIN");
	ext_max = DXF_HEADER_POINT("$EXTMAX");
	vertex_flags = 0;
	error.clear();
	left_out.clear();
	extents_text.clear();
	held = DXF_HELD_MAP();

	// The extension is that of the file name: a dot in a folder's name is no extension.
	size_t slash = name.rfind('/');
	size_t dot = name.rfind('.');
	std::string stem = name;
	if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
	{
		if (strcasecmp(name.c_str() + dot, ".dxf") != 0)
		{
			error = Gv_Format("%s is no DXF file", name.c_str());
			return 0;
		}
		stem = name.substr(0, dot);
	}
	if (name.empty() || (slash != std::string::npos && slash + 1 == name.size()))
	{
		error = "No DXF file named";
		return 0;
	}
	map_name = map_name_out = stem + ".map";
	extents_name = stem + ".ext";

	// A pipe or a device named as a drawing would never end: only a file is read.
	int drawing = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	struct stat dxf_status;
	if (drawing < 0 || fstat(drawing, &dxf_status) != 0 || !S_ISREG(dxf_status.st_mode))
	{
		if (drawing < 0)
			error = Gv_Format("Unable to open the DXF file %s", name.c_str());
		else
		{
			error = Gv_Format("The DXF file %s is not a file", name.c_str());
			close(drawing);
		}
		return 0;
	}
	fcntl(drawing, F_SETFL, fcntl(drawing, F_GETFL) & ~O_NONBLOCK);

	PLACE map_place = Look_At(map_name, DXF_Map_Reads_Back, "is not a site map");
	PLACE ext_place = Look_At(extents_name, DXF_Extents_Read_Back, "does not hold a drawing's extents");
	// An empty map tells nothing by itself: it is the program's only beside its extents.
	if (map_place.state == PLACE_OURS && map_place.status.st_size == 0 && ext_place.state != PLACE_OURS)
	{
		map_place.state = PLACE_OTHER;
		map_place.what = "is not a site map";
	}

	// Files converted from this very drawing are kept.
	if (map_place.state == PLACE_OURS && ext_place.state == PLACE_OURS && Same_Time(map_place.status, dxf_status))
	{
		close(drawing);
		return 1;
	}

	dxf = fdopen(drawing, "r");
	auto records = std::make_shared<std::string>();
	RECORDS_SINK sink = {records.get(), 0};
	map_file = dxf ? fopencookie(&sink, "w", cookie_io_functions_t{nullptr, Append_Records, nullptr, nullptr}) : nullptr;
	if (!map_file)
	{
		error = Gv_Format("Unable to read the DXF file %s (%s)", name.c_str(), std::strerror(errno));
		if (dxf)
			std::fclose(dxf);
		else
			close(drawing);
		dxf = nullptr;
		return 0;
	}
	std::setvbuf(map_file, nullptr, _IOFBF, 65536);
	int result = 0;
	// Memory that runs out while reading ends the conversion alone, with both streams closed.
	std::exception_ptr failed;
	try
	{
		result = Parse_DXF_File(dxf);
	}
	catch (...)
	{
		failed = std::current_exception();
	}
	std::fclose(dxf);
	dxf = nullptr;
	int gathered = std::fclose(map_file) == 0;
	map_file = nullptr;
	layers.Clear();
	if (failed)
		std::rethrow_exception(failed);
	if (sink.out_of_memory)
		throw std::bad_alloc();
	if (!result)
		error = Gv_Format("The DXF file %s ends before its EOF marker", name.c_str());
	else if (bad_number_line)
	{
		result = 0;
		error = !bad_number_is_text
			? Gv_Format("The DXF file %s holds a number out of range in line %ld", name.c_str(), bad_number_line)
			: Gv_Format("The DXF file %s holds \"%.40s\", which is not a number, in line %ld", name.c_str(),
			            bad_number_text.c_str(), bad_number_line);
	}
	else if (!gathered)
	{
		result = 0;
		error = Gv_Format("The DXF file %s was not converted (%s)", name.c_str(), std::strerror(errno));
	}
	// A drawing that does not convert changes nothing on the disk.
	if (!result)
		return 0;

	std::string why;
	if (map_place.state == PLACE_OTHER)
		why = map_name + " " + map_place.what + "; it is left as it is.";
	else if (ext_place.state == PLACE_OTHER)
		why = extents_name + " " + ext_place.what + "; it is left as it is.";
	else
		why = Put_Files(*records);
	if (!why.empty())
	{
		held.records = std::move(records);
		held.extents = extents_text;
		held.why = why;
	}
	return 1;
}

std::string DXF_MAP_CONVERTER::Put_Files(const std::string &records)
{
	FILE_REPLACEMENT map_out(map_name);
	std::unique_ptr<FILE_REPLACEMENT> ext_out;
	if (!extents_text.empty())
		ext_out = std::make_unique<FILE_REPLACEMENT>(extents_name);
	for (FILE_REPLACEMENT *out : {&map_out, ext_out.get()})
	{
		if (!out)
			continue;
		if (out->Descriptor() < 0)
			return Gv_With_Reason(out->Path() + " cannot be written", out->Failure());
		// What came to stand there since it was looked at is no file of the program's either.
		if (out->In_Place() || out->Target() != out->Path())
			return out->Path() + " cannot be replaced by a new file; it is left as it is.";
		if (!Write_Whole(*out, out == &map_out ? records : extents_text) || !out->Finish())
			return Gv_With_Reason(out->Path() + " cannot be written", out->Failure());
	}
	// The extents first: a map is not left beside extents of another drawing.
	if (ext_out && !ext_out->Rename())
		return Gv_With_Reason(extents_name + " cannot be written", ext_out->Failure());
	if (!map_out.Rename())
		return Gv_With_Reason(map_name + " cannot be written", map_out.Failure());
	return std::string();
}

// ---------------------------------------------------------------- lines and values

int DXF_MAP_CONVERTER::Read_DXF_Line()
{
	if (end_flag)
		return DXF_UNRECOGNISED;
	std::string whole;
	// Lines are read whole, however long: a long text cut in pieces would put the drawing's
	// group codes and values out of step.
	if (!Gv_Read_Line(dxf, whole))
	{
		// The buffer keeps the last line read.
		end_flag = 1;
		return DXF_UNRECOGNISED;
	}
	++line_number;
	size_t start = whole.find_first_not_of(" \t");
	line = start == std::string::npos ? std::string() : whole.substr(start);
	return DXF_Line_Code(line.c_str());
}

void DXF_MAP_CONVERTER::Bad_Number(int not_a_number)
{
	if (bad_number_line)
		return;
	bad_number_line = line_number;
	bad_number_is_text = not_a_number;
	bad_number_text = line.substr(0, line.find_last_not_of(" \t\r") + 1);
}

double DXF_MAP_CONVERTER::Real_Value()
{
	Read_DXF_Line();
	// The value is the whole line (blanks around it aside): "12abc" is no number, not 12.
	std::vector<std::string> words = Line_Words(line);
	double value = 0.0;
	if (words.size() == 1 && Whole_Number(words[0].data(), words[0].data() + words[0].size(), value) &&
	    std::isfinite(value))
		return value;
	Bad_Number(words.size() != 1 || !Whole_Number(words[0].data(), words[0].data() + words[0].size(), value));
	return 0.0;
}

int DXF_MAP_CONVERTER::Int_Value()
{
	Read_DXF_Line();
	std::vector<std::string> words = Line_Words(line);
	long value = 0;
	if (words.size() == 1 && Whole_Integer(words[0], value))
		return static_cast<int>(value);
	double real = 0.0;
	Bad_Number(words.size() != 1 || !Whole_Number(words[0].data(), words[0].data() + words[0].size(), real) ||
	           real != std::floor(real));
	return 0;
}

void DXF_MAP_CONVERTER::Skip_Until(int code)
{
	while (!end_flag && Read_DXF_Line() != code)
	{
	}
}

void DXF_MAP_CONVERTER::Skip_Pairs_To_Zero()
{
	while (!end_flag)
	{
		if (Read_DXF_Line() == DXF_G0)
			return;
		Read_DXF_Line();
	}
}

// ---------------------------------------------------------------- sections

int DXF_MAP_CONVERTER::Parse_DXF_File(FILE *file)
{
	dxf = file;
	std::setvbuf(dxf, nullptr, _IOFBF, 32000);
	while (!end_flag)
	{
		if (Read_DXF_Line() != DXF_G0 || end_flag)
			continue;
		int code = Read_DXF_Line();
		if (end_flag)
			break;
		if (code == DXF_SECTION)
			Read_Section();
		else if (code == DXF_EOF)
			break;
	}
	return end_flag ? 0 : 1;
}

void DXF_MAP_CONVERTER::Read_Section()
{
	int code = Read_DXF_Line();
	if (end_flag || code == DXF_ENDSEC)
		return;
	if (code != DXF_G2)
	{
		Skip_Until(DXF_ENDSEC);
		return;
	}
	code = Read_DXF_Line();
	if (end_flag)
		return;
	switch (code)
	{
	case DXF_HEADER:
		Read_Header();
		break;
	case DXF_TABLES:
		Read_Tables();
		break;
	case DXF_ENTITIES:
		Read_Entities();
		break;
	default:
		// Blocks are not expanded; other sections hold nothing a map shows.
		Skip_Until(DXF_ENDSEC);
		break;
	}
}

void DXF_MAP_CONVERTER::Read_Header()
{
	while (!end_flag)
	{
		switch (Read_DXF_Line())
		{
		case DXF_G9:
			switch (Read_DXF_Line())
			{
			case DXF_EXTMIN:
				Read_Header_Point(ext_min);
				break;
			case DXF_EXTMAX:
				Read_Header_Point(ext_max);
				break;
			default:
				// The variable's first code and value.
				Read_DXF_Line();
				Read_DXF_Line();
				break;
			}
			break;
		case DXF_G0:
			break;
		case DXF_ENDSEC:
			return;
		default:
			Read_DXF_Line();
			break;
		}
	}
}

void DXF_MAP_CONVERTER::Read_Header_Point(DXF_HEADER_POINT &point)
{
	while (!end_flag)
	{
		int code = Read_DXF_Line();
		if (code == DXF_G10)
		{
			point.x = Real_Value();
			point.given = 1;
		}
		else if (code == DXF_G20)
		{
			point.y = Real_Value();
			point.given = 1;
			return;
		}
	}
}

void DXF_MAP_CONVERTER::Read_Tables()
{
	while (!end_flag)
	{
		int code = Read_DXF_Line();
		if (code == DXF_G2)
		{
			if (Read_DXF_Line() == DXF_LAYER_WORD)
				Read_Layer_Table();
		}
		else if (code == DXF_ENDSEC)
			return;
	}
}

void DXF_MAP_CONVERTER::Read_Layer_Table()
{
	while (!end_flag)
	{
		switch (Read_DXF_Line())
		{
		case DXF_LAYER_WORD:
			Read_Layer_Entry();
			break;
		case DXF_G70:
			Read_DXF_Line(); // the entry count: the list grows as entries come
			break;
		case DXF_ENDTAB:
			return;
		default:
			break;
		}
	}
}

void DXF_MAP_CONVERTER::Read_Layer_Entry()
{
	DXF_LAYER *entry = new DXF_LAYER;
	while (!end_flag)
	{
		switch (Read_DXF_Line())
		{
		case DXF_G2:
			Read_DXF_Line();
			entry->Copy_Layer_Name(Text());
			break;
		case DXF_G62:
			entry->colour = Int_Value();
			break;
		case DXF_G70:
			entry->flags = Int_Value();
			break;
		case DXF_G6:
			Read_DXF_Line();
			entry->Set_Linetype(Text());
			break;
		case DXF_G0:
			layers.Add(entry);
			return;
		default:
			break;
		}
	}
	delete entry;
}

// An entity's type name: a word of capitals, digits and underscores, such as LWPOLYLINE or
// 3DFACE. Anything else read there is a stray line of a damaged drawing.
static int Is_Entity_Name(const std::string &text)
{
	if (text.empty() || text.size() > 32 || !std::isupper((unsigned char)text.back()))
		return 0;
	for (char c : text)
		if (!std::isupper((unsigned char)c) && !std::isdigit((unsigned char)c) && c != '_')
			return 0;
	return 1;
}

void DXF_MAP_CONVERTER::Read_Entities()
{
	while (!end_flag)
	{
		switch (Read_DXF_Line())
		{
		case DXF_G0:
			break;
		case DXF_LINE_WORD:
			Read_Line();
			break;
		case DXF_CIRCLE_WORD:
			Read_Circle();
			break;
		case DXF_ARC_WORD:
			Read_Arc();
			break;
		case DXF_POINT_WORD:
			Read_Point();
			break;
		case DXF_TEXT_WORD:
			Read_Text();
			break;
		case DXF_SOLID_WORD:
			Read_Solid();
			break;
		case DXF_POLYLINE:
			Read_Polyline();
			break;
		case DXF_INSERT:
			++left_out["INSERT"];
			Skip_Pairs_To_Zero();
			break;
		case DXF_ENDSEC:
			Write_Extents();
			return;
		default:
			// Entities a map does not show (3DFACE, LWPOLYLINE ...) and stray lines.
			if (!end_flag)
			{
				if (Is_Entity_Name(line))
					++left_out[line];
				Skip_Until(DXF_G0);
			}
			break;
		}
	}
}

// ---------------------------------------------------------------- entities

int DXF_MAP_CONVERTER::Common_Group(int code, DXF_ENTITY &entity, int &colour_given)
{
	if (code == DXF_G8)
	{
		Read_DXF_Line();
		entity.Copy_Layer_Name(Text());
		return 1;
	}
	if (code == DXF_G62)
	{
		entity.colour = Int_Value();
		colour_given = 1;
		return 1;
	}
	return 0;
}

void DXF_MAP_CONVERTER::Layer_Colour(DXF_ENTITY &entity)
{
	for (DXF_LAYER *entry = layers.First(); entry; entry = layers.Next())
		if (strcasecmp(entry->layer_name, entity.layer_name) == 0)
		{
			entity.colour = entry->colour;
			return;
		}
	entity.colour = 0;
}

void DXF_MAP_CONVERTER::Widen(double x, double y)
{
	if (x < min_x)
		min_x = x;
	if (x > max_x)
		max_x = x;
	if (y < min_y)
		min_y = y;
	if (y > max_y)
		max_y = y;
}

void DXF_MAP_CONVERTER::Write_Record(DXF_ENTITY &entity)
{
	if (map_file)
		entity.Write_Map(map_file);
}

void DXF_MAP_CONVERTER::Finish_Entity(DXF_ENTITY &entity, int colour_given)
{
	if (!colour_given)
		Layer_Colour(entity);
	Write_Record(entity);
}

int DXF_MAP_CONVERTER::Read_Groups(DXF_ENTITY &entity, std::initializer_list<GROUP_FIELD> fields, int &colour_given,
	const std::function<int(int)> &other)
{
	while (!end_flag)
	{
		int code = Read_DXF_Line();
		if (end_flag)
			return 0;
		if (code == DXF_G0)
			return 1;
		int taken = 0;
		for (const GROUP_FIELD &field : fields)
			if (field.code == code)
			{
				*field.value = Real_Value();
				taken = 1;
				break;
			}
		if (!taken && !Common_Group(code, entity, colour_given) && !(other && other(code)))
			Read_DXF_Line();
	}
	return 0;
}

void DXF_MAP_CONVERTER::Read_Line()
{
	DXF_LINE e;
	int given = 0;
	if (!Read_Groups(e, {{DXF_G10, &e.x1}, {DXF_G20, &e.y1}, {DXF_G30, &e.z1}, {DXF_G11, &e.x2}, {DXF_G21, &e.y2},
							{DXF_G31, &e.z2}},
			given))
		return;
	Widen(e.x1, e.y1);
	Widen(e.x2, e.y2);
	Finish_Entity(e, given);
}

void DXF_MAP_CONVERTER::Read_Circle()
{
	DXF_CIRCLE e;
	int given = 0;
	if (!Read_Groups(e, {{DXF_G10, &e.x}, {DXF_G20, &e.y}, {DXF_G30, &e.z}, {DXF_G40, &e.radius}}, given))
		return;
	Widen(e.x - e.radius, e.y - e.radius);
	Widen(e.x + e.radius, e.y + e.radius);
	Finish_Entity(e, given);
}

void DXF_MAP_CONVERTER::Read_Arc()
{
	DXF_ARC e;
	int given = 0;
	if (!Read_Groups(e, {{DXF_G10, &e.x}, {DXF_G20, &e.y}, {DXF_G30, &e.z}, {DXF_G40, &e.radius},
							{DXF_G50, &e.start_angle}, {DXF_G51, &e.end_angle}},
			given))
		return;
	// As far as the whole circle reaches.
	Widen(e.x - e.radius, e.y - e.radius);
	Widen(e.x + e.radius, e.y + e.radius);
	Finish_Entity(e, given);
}

void DXF_MAP_CONVERTER::Read_Point()
{
	DXF_POINT e;
	int given = 0;
	if (!Read_Groups(e, {{DXF_G10, &e.x}, {DXF_G20, &e.y}, {DXF_G30, &e.z}}, given))
		return;
	Widen(e.x, e.y);
	Finish_Entity(e, given);
}

void DXF_MAP_CONVERTER::Read_Text()
{
	DXF_TEXT e;
	int given = 0;
	auto text_groups = [&](int code) {
		if (code == DXF_G72)
			e.justification = Int_Value();
		else if (code == DXF_G1)
		{
			Read_DXF_Line();
			e.Set_Text(Text());
		}
		else
			return 0;
		return 1;
	};
	if (!Read_Groups(e, {{DXF_G10, &e.x}, {DXF_G20, &e.y}, {DXF_G30, &e.z}, {DXF_G40, &e.height},
							{DXF_G41, &e.width_factor}, {DXF_G50, &e.rotation}},
			given, text_groups))
		return;
	Widen(e.x, e.y);
	Finish_Entity(e, given);
}

void DXF_MAP_CONVERTER::Read_Solid()
{
	// Each line is looked at by itself here: a code the reader does not take is passed
	// over without its value.
	DXF_SOLID e;
	int given = 0;
	double(&c)[4][3] = e.corner;
	while (!end_flag)
	{
		int code = Read_DXF_Line();
		if (end_flag)
			return;
		switch (code)
		{
		case DXF_G10:
			c[0][0] = Real_Value();
			break;
		case DXF_G20:
			c[0][1] = Real_Value();
			break;
		case DXF_G30:
			c[0][2] = Real_Value();
			break;
		case DXF_G11:
			c[1][0] = Real_Value();
			break;
		case DXF_G21:
			c[1][1] = Real_Value();
			break;
		case DXF_G31:
			c[1][2] = Real_Value();
			break;
		// A triangle gives no fourth corner: the third stands for it.
		case DXF_G12:
			c[2][0] = c[3][0] = Real_Value();
			break;
		case DXF_G22:
			c[2][1] = c[3][1] = Real_Value();
			break;
		case DXF_G32:
			c[2][2] = c[3][2] = Real_Value();
			break;
		case DXF_G13:
			c[3][0] = Real_Value();
			break;
		case DXF_G23:
			c[3][1] = Real_Value();
			break;
		case DXF_G33:
			c[3][2] = Real_Value();
			break;
		case DXF_G8:
		case DXF_G62:
			Common_Group(code, e, given);
			break;
		case DXF_G0:
			for (const auto &corner : c)
				Widen(corner[0], corner[1]);
			Finish_Entity(e, given);
			return;
		default:
			break;
		}
	}
}

void DXF_MAP_CONVERTER::Read_Vertex(DXF_VERTEX &vertex)
{
	// The vertex's own layer and colour are read but not used.
	vertex_flags = 0;
	int given = 0;
	Read_Groups(vertex, {{DXF_G10, &vertex.x}, {DXF_G20, &vertex.y}, {DXF_G30, &vertex.z}}, given, [this](int code) {
		if (code != DXF_G70)
			return 0;
		vertex_flags = Int_Value();
		return 1;
	});
}

void DXF_MAP_CONVERTER::Read_Polyline()
{
	DXF_LINE segment;
	int given = 0;
	int resolved = 0;
	int flags = 0;
	long count = 0;
	DXF_VERTEX first, previous;
	auto Segment = [&](const DXF_VERTEX &start, const DXF_VERTEX &end) {
		segment.x1 = start.x;
		segment.y1 = start.y;
		segment.z1 = start.z;
		segment.x2 = end.x;
		segment.y2 = end.y;
		segment.z2 = end.z;
		Widen(segment.x1, segment.y1);
		Widen(segment.x2, segment.y2);
		if (!given && !resolved)
		{
			Layer_Colour(segment);
			resolved = 1;
		}
	};
	while (!end_flag)
	{
		int code = Read_DXF_Line();
		if (end_flag)
			return;
		switch (code)
		{
		case DXF_G70:
			flags = Int_Value();
			if (flags >= 128)
				flags -= 128;
			break;
		case DXF_G0:
			break;
		case DXF_VERTEX_WORD:
		{
			DXF_VERTEX vertex;
			Read_Vertex(vertex);
			if (end_flag)
				return;
			if (++count == 1)
				first = vertex;
			else
			{
				Segment(vertex, previous);
				// The frame control points of a spline-fit polyline are left out.
				if (flags >= 0 && flags <= 8 && !((flags & 4) && (vertex_flags & 16)))
					Write_Record(segment);
			}
			previous = vertex;
			break;
		}
		case DXF_SEQEND:
			if ((flags & 1) && count > 0)
			{
				Segment(previous, first);
				if (flags == 1)
					Write_Record(segment);
			}
			return;
		default:
			if (!Common_Group(code, segment, given))
				Read_DXF_Line();
			break;
		}
	}
}

void DXF_MAP_CONVERTER::Write_Extents()
{
	if (ext_min.given)
	{
		min_x = ext_min.x;
		min_y = ext_min.y;
	}
	if (ext_max.given)
	{
		max_x = ext_max.x;
		max_y = ext_max.y;
	}
	extents_text = Gv_Format("%f\n%f\n%f\n%f\n", min_x, max_x, min_y, max_y);
}
