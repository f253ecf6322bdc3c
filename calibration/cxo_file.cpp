/*
 * Reads calculated values from the engines' binary time-series files and text observation file,
 * one record, line or number at a time. The caller keeps the position: binary reads advance the
 * FILE, while the number parsers advance a pointer through a line already fetched. For a .KPL file
 * the size check comes first, since its answer tells whether layer records follow each point's
 * record. Unusable content is thrown as an exception, but the end of the text file is an ordinary
 * 0.
 */
#include "calibration/cxo_file.h"

#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "translate/oc_tran.h"

#include <cctype>
#include <cstring>

const char *const OBS_HEADER = "  STEP   TOTAL TIME             LOCATION OF OBSERVATION POINTS (K,I,J)";

namespace {

const char *const SOURCE = "cxo_calc";

[[noreturn]] void Throw(int number, int line, const std::string &message)
{
	throw GV_EXCEPTION(number, SOURCE, line, message.c_str());
}

// One little-endian 4-byte field; 0 at the end of the file.
int Read_Field(FILE *file, uint32_t &bits)
{
	unsigned char bytes[4];
	if (std::fread(bytes, 1, 4, file) != 4)
		return 0;
	// Assembled by shifts, so the result doesn't depend on the host's byte order. Each byte is
	// widened to unsigned first, because shifting a promoted int by 24 could reach its sign bit.
	bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
		   static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
	return 1;
}

TIME_RECORD Read_Record(FILE *file, const char *name)
{
	static const char *const FIELDS[4] = {"column", "row", "layer", "head"};
	uint32_t bits[4];
	for (int i = 0; i < 4; ++i)
		if (!Read_Field(file, bits[i]))
			Throw(8, __LINE__, Gv_Format("invalid %s file: no %s value\n", name, FIELDS[i]));
	TIME_RECORD record;
	record.column = static_cast<int32_t>(bits[0]);
	record.row = static_cast<int32_t>(bits[1]);
	record.layer = static_cast<int32_t>(bits[2]);
	// The four bytes are already a float's bit pattern, so they are copied; a cast would convert
	// the integer's numeric value instead.
	std::memcpy(&record.value, &bits[3], 4);
	return record;
}

} // namespace

TIME_RECORD Read_Time_Record(FILE *file, const char *extension)
{
	return Read_Record(file, extension);
}

std::vector<double> Read_Layer_Heads(FILE *file, int layers)
{
	std::vector<double> heads(static_cast<size_t>(layers > 0 ? layers : 0), 0.0);
	TIME_RECORD first;
	for (int i = 1; i <= layers; ++i)
	{
		TIME_RECORD record = Read_Record(file, ".kpl");
		if (i == 1)
			first = record;
		else if (record.row != first.row || record.layer != first.layer)
			Throw(8, __LINE__, "invalid .kpl file: no head value\n");
		// The file runs from the top layer down while the index runs from the bottom up: with 3
		// layers, record 1 goes to heads[2] and record 3 to heads[0].
		heads[static_cast<size_t>(layers - i)] = record.value;
	}
	return heads;
}

int Check_Time_Series_Size(FILE *file, int points, long long steps, int layers)
{
	std::fseek(file, 0, SEEK_END);
	long long size = std::ftell(file);
	std::fseek(file, 0, SEEK_SET);
	// With 3 points, 10 steps and 4 layers the simple layout takes 480 bytes and the extended one
	// 2400. The 16LL keeps the product in 64 bits.
	long long simple = 16LL * points * steps;
	if (size == simple)
		return 1;
	if (size == (layers + 1LL) * simple)
		return 0;
	Throw(8, __LINE__, Gv_Format(".kpl file has invalid size: %lld\n", size));
}

int Read_Obs_Line(FILE *file, std::string &line)
{
	char buffer[512];
	if (!std::fgets(buffer, sizeof buffer, file))
		return 0;
	line = buffer;
	// A longer line than a block's is read on to its end: its rest is no line of its own.
	while (!line.empty() && line.back() != '\n' && std::fgets(buffer, sizeof buffer, file))
		line += buffer;
	while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
		line.pop_back();
	return 1;
}

namespace {

int Is_Blank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next word of the line from `at` (blanks skipped); `at` moves behind it.
std::string Next_Word(const char *&at)
{
	while (Is_Blank(*at))
		++at;
	const char *start = at;
	// The terminator also ends a word, so the pointer never passes the end of the line.
	while (*at && !Is_Blank(*at))
		++at;
	return std::string(start, at);
}

// A real as the engine's Fortran writes it: "1.5E-03", "1.5D-03", or with a three-digit
// exponent and no letter, "1.00000-100".
int Fortran_Real(const std::string &word, double &value)
{
	if (Whole_Real(word, value))
		return 1;
	std::string text = word;
	for (char &c : text)
		if (c == 'd' || c == 'D')
			c = 'E';
	size_t sign = text.find_last_of("+-");
	// Only a sign directly behind a digit starts an exponent: "1.00000-100" becomes
	// "1.00000E-100", while the leading sign of "-1.5" stays untouched.
	if (sign != std::string::npos && sign > 0 && std::isdigit(static_cast<unsigned char>(text[sign - 1])) &&
		text.find_first_of("eE") == std::string::npos)
		text.insert(sign, "E");
	return Whole_Real(text, value);
}

} // namespace

int Parse_Int(const char *&at)
{
	if (!Has_Digits(at))
		Throw(7, __LINE__, Gv_Format("strtol: buffer ->%s<- has no digits\n", at));
	std::string word = Next_Word(at);
	// A step number too wide for its field is written as stars; it is not used.
	if (!word.empty() && word.find_first_not_of('*') == std::string::npos)
		return 0;
	long value = 0;
	if (!Whole_Integer(word, value))
		Throw(7, __LINE__, Gv_Format("strtol: ->%.40s<- is not a whole number\n", word.c_str()));
	return static_cast<int>(value);
}

double Parse_Double(const char *&at)
{
	if (!Has_Digits(at))
		Throw(7, __LINE__, Gv_Format("strtod: buffer ->%s<- has no digits\n", at));
	std::string word = Next_Word(at);
	double value = 0.0;
	if (!Fortran_Real(word, value))
		Throw(7, __LINE__, Gv_Format("strtod: ->%.40s<- is not a number\n", word.c_str()));
	return value;
}
