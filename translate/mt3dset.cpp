/*
 * Saves three groups of transport settings as marked text sections and reads them back. Each Write
 * builds its whole section in memory and hands it to the file in one go. Each Read finds its
 * marker, then takes the section line by line through SECTION_LINE into a copy of the settings.
 * One reason string runs through all the steps: the first fault fills it, later lines are then
 * neither read nor stored, and the copy replaces the settings only while it is empty, apart from
 * one case in the basic section.
 */
#include "translate/mt3dset.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/units.h"
#include "core/utf8.h"
#include "widgets/listedit.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const char *const ADVECTION_MARKER = "--- Advection Data ---";
const char *const BASIC_MARKER = "--- MT3D BASIC DATA ---";
const char *const SOURCE_SINK_MARKER = "--- SOURCE SINK DATA ---";

int Put(FILE *file, const std::string &text)
{
	return file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Reads on to the marker line; "" when found, else why not.
std::string Find_Marker(FILE *file, const char *marker)
{
	std::string line;
	// The search starts at the file's position and does not rewind, and a line must equal the
	// marker exactly. A miss leaves the file read to its end, so a caller has to seek before
	// trying another section.
	while (file && Gv_Read_Line(file, line))
		if (line == marker)
			return std::string();
	return std::string("no line \"") + marker + "\"";
}

// The numbers of one line of a section, integers and reals in turn.
class SECTION_LINE
{
public:
	SECTION_LINE(FILE *file_, const char *what_, std::string &reason_) : file(file_), what(what_), reason(reason_)
	{
		// With a fault already noted no line is read. A null file does not get this far, since
		// Find_Marker gives a reason for it.
		if (reason.empty() && !Gv_Read_Line(file, line))
			reason = std::string("it ends before its ") + what;
		scan.reset(new NUMBER_SCAN(line.c_str()));
		// "5O.0" is no number, not 5.
		scan->Whole_Words();
	}
	SECTION_LINE &Int(int &value)
	{
		long read = scan->Integer();
		// Where long is wider than int, a number such as 3000000000 can scan well and still not
		// fit, so it counts as a fault and the field keeps its value.
		Check(!scan->Failed() && read >= INT32_MIN && read <= INT32_MAX);
		if (reason.empty())
			value = static_cast<int>(read);
		return *this;
	}
	SECTION_LINE &Real(double &value)
	{
		double read = scan->Real();
		Check(!scan->Failed() && std::isfinite(read));
		if (reason.empty())
			value = read;
		return *this;
	}
	const std::string &Text() const { return line; }

private:
	void Check(int good)
	{
		// Only the first fault is kept, so a failure further along the line cannot replace its
		// cause.
		if (good || !reason.empty())
			return;
		reason = Gv_Format("its %s \"%s\" are not all numbers", what, Gv_Excerpt(line, 40).c_str());
		if (!scan->Refused_Word().empty())
			reason = Gv_Format("line %ld, its %s, holds \"%s\", which is not a number", Gv_Line_Read(file), what,
				Gv_Excerpt(scan->Refused_Word(), 40).c_str());
		else
			reason = Gv_Format("line %ld, its %s \"%s\", ends before all its numbers", Gv_Line_Read(file), what,
				Gv_Excerpt(line, 40).c_str());
	}
	FILE *file;
	const char *what;
	std::string &reason;
	std::string line;
	std::unique_ptr<NUMBER_SCAN> scan;
};

int Answer(const std::string &reason, std::string *why)
{
	if (!reason.empty() && why)
		*why = reason;
	return reason.empty();
}

} // namespace

// ---------------------------------------------------------------- advection

int ADVECTION_SETTINGS::Write(FILE *file) const
{
	const auto X = Gv_Exact_Text;
	// The numbers carry no names: their order here has to stay the order in Read.
	return Put(file, std::string(ADVECTION_MARKER) + "\n" +
	                     Gv_Format("%i %s %i %i %s %s\n", mixelm, X(percel).c_str(), mxpart, itrack, X(wd).c_str(),
	                               X(dceps).c_str()) +
	                     Gv_Format("%i %i %i %i %i %s %i\n", nplane, npl, nph, npmin, npmax, X(srmult).c_str(), pattern) +
	                     Gv_Format("%i %i %i %s\n", interp, nlsink, npsink, X(dchmoc).c_str()));
}

int ADVECTION_SETTINGS::Read(FILE *file, std::string *why)
{
	std::string reason = Find_Marker(file, ADVECTION_MARKER);
	ADVECTION_SETTINGS read = *this;
	SECTION_LINE(file, "scheme line", reason)
		.Int(read.mixelm)
		.Real(read.percel)
		.Int(read.mxpart)
		.Int(read.itrack)
		.Real(read.wd)
		.Real(read.dceps);
	SECTION_LINE(file, "particle line", reason)
		.Int(read.nplane)
		.Int(read.npl)
		.Int(read.nph)
		.Int(read.npmin)
		.Int(read.npmax)
		.Real(read.srmult)
		.Int(read.pattern);
	SECTION_LINE(file, "sink line", reason).Int(read.interp).Int(read.nlsink).Int(read.npsink).Real(read.dchmoc);
	if (reason.empty())
		*this = read;
	return Answer(reason, why);
}

// ---------------------------------------------------------------- basic transport

MT3D_BASIC_SETTINGS::MT3D_BASIC_SETTINGS()
	: _headng1(Heading_Line("MT3D dataset")), _headng2(Heading_Line("Translated by Gravelon"))
{
}

std::string MT3D_BASIC_SETTINGS::Heading_Line(const std::string &text)
{
	// Both lengths are in bytes: "MT3D dataset" has 12 and gets 68 blanks. Where the cut stops
	// short of splitting a character, the resize fills the bytes left.
	std::string line = Gv_Cut_UTF8(text, HEADING);
	line.resize(HEADING, ' ');
	return line;
}

int MT3D_BASIC_SETTINGS::Write(FILE *file, const MODEL_UNITS &units) const
{
	// A unit without a name still writes its line, empty, because Read counts five text lines
	// before the switches.
	auto name = [](const char *text) { return std::string(text ? text : ""); };
	std::string text = std::string(BASIC_MARKER) + "\n" + _headng1 + "\n" + _headng2 + "\n" + name(units.Time_Name(-1)) +
	                   "\n" + name(units.Length_Name()) + "\n" + name(units.Mass_Name()) + "\n";
	for (int value : _trnop)
		text += Gv_Format("%i ", value);
	// Every real in its shortest exact text: a time or a step comes back as it was set.
	const auto X = Gv_Exact_Text;
	text += "\n" + Gv_Format("%i %i %i %i %i %s\n", _nlay, _nrow, _ncol, _nprs, reserved, X(_perlen).c_str());
	text += Gv_Format("%s %i %i %i %i\n", X(_cinact).c_str(), _ifmtcn, _ifmtnp, _ifmtrf, _ifmtdp);
	text += Gv_Format("%i %i %s %i %i\n", _savucn, _chkmas, X(_dt0).c_str(), _mxstrn, _savcbm);
	// The count is the list's length, not _nprs, which may be 0 or negative while times are held.
	// Read needs it to know how many lines follow.
	text += Gv_Format("%i\n", static_cast<int>(_timprs.size()));
	for (double time : _timprs)
		text += X(time) + "\n";
	return Put(file, text);
}

std::string MT3D_BASIC_SETTINGS::Output_Time_Fault(const std::string &unit) const
{
	return Time_List_Fault(_timprs, _perlen, unit);
}

int MT3D_BASIC_SETTINGS::Read(FILE *file, std::string *why)
{
	std::string reason = Find_Marker(file, BASIC_MARKER);
	MT3D_BASIC_SETTINGS read = *this;
	std::string *texts[5] = {&read._headng1, &read._headng2, &read._tunit, &read._lunit, &read._munit};
	const char *names[5] = {"first heading", "second heading", "time unit", "length unit", "mass unit"};
	for (int i = 0; i < 5 && reason.empty(); ++i)
		if (!Gv_Read_Line(file, *texts[i]))
			reason = std::string("it ends before its ") + names[i];
	// Write puts the headings out as they stand, so they are brought back to 80 bytes here in case
	// the file held shorter or longer ones.
	read._headng1 = Heading_Line(read._headng1);
	read._headng2 = Heading_Line(read._headng2);
	{
		// This one is a named object, since each SECTION_LINE takes a new line from the file and
		// all ten switches stand on one.
		SECTION_LINE switches(file, "package switches", reason);
		for (int &value : read._trnop)
			switches.Int(value);
	}
	SECTION_LINE(file, "grid line", reason)
		.Int(read._nlay)
		.Int(read._nrow)
		.Int(read._ncol)
		.Int(read._nprs)
		.Int(read.reserved)
		.Real(read._perlen);
	SECTION_LINE(file, "format line", reason)
		.Real(read._cinact)
		.Int(read._ifmtcn)
		.Int(read._ifmtnp)
		.Int(read._ifmtrf)
		.Int(read._ifmtdp);
	SECTION_LINE(file, "output line", reason)
		.Int(read._savucn)
		.Int(read._chkmas)
		.Real(read._dt0)
		.Int(read._mxstrn)
		.Int(read._savcbm);
	// Older files end here, or go on with the next section: the times held stay.
	long at = file && reason.empty() ? std::ftell(file) : -1;
	std::string line;
	// A line with "---" is taken as the marker of the next section. The position kept in `at` lets
	// the last branch step back, so that section's own Read can still find it. With -1, as after a
	// fault, both branches are passed over.
	if (at >= 0 && Gv_Read_Line(file, line) && line.find("---") == std::string::npos)
	{
		NUMBER_SCAN scan(line.c_str());
		long count = scan.Whole_Words().Integer();
		if (scan.Failed() || count < 0 || count > 100000)
			reason = Gv_Format("its count of output times \"%s\" is not a count", Gv_Excerpt(line, 40).c_str());
		read._timprs.clear();
		for (long i = 0; i < count && reason.empty(); ++i)
		{
			double time = 0.0;
			SECTION_LINE(file, "output times", reason).Real(time);
			if (reason.empty())
				read._timprs.push_back(time);
		}
		// The times read are kept; the announced number follows them.
		if (reason.empty() && read._nprs > 0 && read._nprs != count)
		{
			// With 5 times announced and 3 listed, _nprs becomes 3 and the settings are stored,
			// yet the answer is 0 with the mismatch as its reason. A caller must not take 0 here
			// to mean that nothing changed. An _nprs of 0 or below announces no number and is not
			// compared.
			std::string mismatch = Gv_Format("it lists %ld output times for %d", count, read._nprs);
			read._nprs = static_cast<int>(count);
			*this = read;
			return Answer(mismatch, why);
		}
	}
	else if (at >= 0)
		std::fseek(file, at, SEEK_SET);
	if (reason.empty())
		*this = read;
	return Answer(reason, why);
}

// ---------------------------------------------------------------- sources and sinks

int SOURCE_SINK_SETTINGS::Write(FILE *file) const
{
	return Put(file, std::string(SOURCE_SINK_MARKER) + "\n" +
	                     Gv_Format("%i %i %i %i %i %i %i\n", _fwel, _fdrn, _frch, _fevt, _friv, _fghb, _mxss));
}

int SOURCE_SINK_SETTINGS::Read(FILE *file, std::string *why)
{
	std::string reason = Find_Marker(file, SOURCE_SINK_MARKER);
	SOURCE_SINK_SETTINGS read = *this;
	SECTION_LINE(file, "counts", reason)
		.Int(read._fwel)
		.Int(read._fdrn)
		.Int(read._frch)
		.Int(read._fevt)
		.Int(read._friv)
		.Int(read._fghb)
		.Int(read._mxss);
	if (reason.empty())
		*this = read;
	return Answer(reason, why);
}
