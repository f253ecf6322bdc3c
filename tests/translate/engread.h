// Real arrays read back as the engines read them (MODFLOW-88 and -96's U2DREL and U1DREL,
// MODPATH's U2DREL, MT3D's RARRAY), written here from the engines' rules and not from the
// writers': the control record in fixed columns, LOCAT (I10), CNSTNT (F10.0), FMTIN (A20) and
// IPRN (I10); LOCAT 0 sets every value to CNSTNT; else each row is one READ statement under
// FMTIN, "(nGw.d)" taking n fields of w columns from a record and a short record read as
// blanks, each field converted into a 4-byte real as the Fortran run time converts it (blanks
// ignored, d decimals implied where the field has no point and no exponent, an empty field 0),
// and every value then multiplied by CNSTNT in 4-byte reals unless CNSTNT is 0.
#pragma once

#include "core/cube_def.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// Values of seven to nine significant digits, and of more, of the signs and sizes arrays hold:
// none of them whole in the fields the arrays were written in.
inline const std::vector<double> &Digits_Values()
{
	static const std::vector<double> values = {1.23456789e-7, 12.3456789,  -45.6789012, 0.00123456789, 98765.4321,
	                                           1234567.8,     3.14159265,  100.0 / 3.0, 2.718281828459045,
	                                           6.02214076e23, -9.87654321e-12, 123.456789, 0.5, 0.123456789,
	                                           static_cast<float>(352.18765)};
	return values;
}

struct ENGINE_ARRAY
{
	int locat = 0;
	float cnstnt = 0.0f;
	std::string fmtin, label;
	std::vector<float> values; // in the order of the file: row after row
	std::string error;          // what the engine would have stopped at
};

// A 4-byte real as a Fortran run time reads it from a field read with `decimals` decimals.
inline bool Engine_Real(const std::string &field, int decimals, float &value)
{
	std::string text;
	for (char c : field)
		if (c != ' ')
			text += c == 'D' || c == 'd' || c == 'E' ? 'e' : c;
	if (text.empty())
	{
		value = 0.0f;
		return true;
	}
	// An exponent with a sign and no letter ("1.5-3") is an exponent too.
	size_t e = text.find('e');
	if (e == std::string::npos)
		for (size_t i = 1; i < text.size(); ++i)
			if ((text[i] == '+' || text[i] == '-') && text[i - 1] != 'e')
			{
				text.insert(i, 1, 'e');
				e = i;
				break;
			}
	std::string mantissa = text.substr(0, e), exponent = e == std::string::npos ? "" : text.substr(e + 1);
	long power = exponent.empty() ? 0 : std::strtol(exponent.c_str(), nullptr, 10);
	if (mantissa.find('.') == std::string::npos)
		power -= decimals;
	if (mantissa.empty() || mantissa[0] == '+')
		mantissa.erase(0, mantissa.empty() ? 0 : 1);
	const std::string number = mantissa + "e" + std::to_string(power);
	const char *end = number.data() + number.size();
	return std::from_chars(number.data(), end, value).ptr == end;
}

// The real array whose control record ends in the label, of `rows` rows of `columns` values
// (a one-dimensional array one row): read from the lines after it as the engine reads it.
inline ENGINE_ARRAY Engine_Array(const std::string &text, const std::string &label, int rows, int columns)
{
	std::vector<std::string> lines;
	for (size_t at = 0; at < text.size();)
	{
		size_t end = text.find('\n', at);
		if (end == std::string::npos)
			end = text.size();
		lines.push_back(text.substr(at, end - at));
		at = end + 1;
	}
	ENGINE_ARRAY array;
	size_t at = 0;
	while (at < lines.size() && !(lines[at].size() > 51 && lines[at].substr(51) == label &&
	                              lines[at].substr(20, 20).find('(') != std::string::npos))
		++at;
	if (at == lines.size())
	{
		array.error = "no array " + label;
		return array;
	}
	const std::string record = lines[at++] + std::string(60, ' ');
	array.label = label;
	array.locat = std::atoi(record.substr(0, 10).c_str());
	if (!Engine_Real(record.substr(10, 10), 0, array.cnstnt))
		array.error = "a constant that is not a number: " + record.substr(10, 10);
	array.fmtin = record.substr(20, 20);
	if (array.locat == 0)
	{
		array.values.assign(static_cast<size_t>(rows) * columns, array.cnstnt);
		return array;
	}
	// "(nGw.d)", a blank before it or not.
	const size_t open = array.fmtin.find('(');
	char *p = nullptr;
	const long per_line = std::strtol(array.fmtin.c_str() + open + 1, &p, 10);
	if (!p || (*p != 'G' && *p != 'F' && *p != 'E'))
	{
		array.error = "a format this reader does not know: " + array.fmtin;
		return array;
	}
	const long width = std::strtol(p + 1, &p, 10);
	const int decimals = *p == '.' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
	for (int r = 0; r < rows; ++r)
		for (int c = 0; c < columns; ++c)
		{
			// Each row a READ of its own: it begins a record, and a record holds per_line fields.
			if (c % per_line == 0)
			{
				if (at == lines.size())
				{
					array.error = "the file ends in row " + std::to_string(r + 1);
					return array;
				}
				++at;
			}
			const std::string &line = lines[at - 1];
			const size_t from = static_cast<size_t>(c % per_line * width);
			std::string field = from < line.size() ? line.substr(from, static_cast<size_t>(width)) : "";
			float value;
			if (!Engine_Real(field, decimals, value))
			{
				array.error = "not a number in row " + std::to_string(r + 1) + ": '" + field + "'";
				return array;
			}
			array.values.push_back(array.cnstnt != 0.0f ? value * array.cnstnt : value);
		}
	return array;
}

// The 4-byte reals the engine is to have: the values' nearest.
inline std::vector<float> Four_Byte_Reals(const std::vector<double> &values)
{
	std::vector<float> reals;
	for (double value : values)
		reals.push_back(static_cast<float>(value));
	return reals;
}

// The widths of a domain's columns and rows as the engines list them (rows from the last).
inline void Engine_Widths(const MODEL_DOMAIN &model, std::vector<double> &delr, std::vector<double> &delc)
{
	std::vector<double> X(static_cast<size_t>(model.Columns()) + 1), Y(static_cast<size_t>(model.Rows()) + 1);
	model.Column_Lines(X.data());
	model.Row_Lines(Y.data());
	delr.clear();
	delc.clear();
	for (int c = 0; c < model.Columns(); ++c)
		delr.push_back(X[c + 1] - X[c]);
	for (int r = model.Rows() - 1; r >= 0; --r)
		delc.push_back(Y[r + 1] - Y[r]);
}

// A layer's values value(column, row) in the order of its file, rows from the last.
template <class F> std::vector<double> In_File(int columns, int rows, F value)
{
	std::vector<double> in_file;
	for (int r = rows - 1; r >= 0; --r)
		for (int c = 0; c < columns; ++c)
			in_file.push_back(value(c, r));
	return in_file;
}

// An array a file is to hold: its label, its size, and the model's values in file order.
struct EXPECTED_ARRAY
{
	std::string label;
	int rows, columns;
	std::vector<double> values;
};

// Each array read from the text as the engine reads it is the 4-byte reals nearest the values.
inline void Expect_Read_Back(const std::string &text, const std::vector<EXPECTED_ARRAY> &arrays)
{
	for (const EXPECTED_ARRAY &a : arrays)
	{
		ENGINE_ARRAY read = Engine_Array(text, a.label, a.rows, a.columns);
		ASSERT_EQ(read.error, "") << a.label << "\n" << text;
		EXPECT_EQ(read.values, Four_Byte_Reals(a.values)) << a.label << "\n" << text;
	}
}
