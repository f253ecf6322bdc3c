#include "shell/recent.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/gvassert.h"

#include <cstdlib>
#include <vector>

// One whole line (any length) without its line feed; 0 at the end of the file.
static int Read_Line(FILE *file, std::string &line, int keepLineFeed)
{
	line.clear();
	int c;
	while ((c = std::fgetc(file)) != EOF)
	{
		if (c == '\n')
		{
			if (keepLineFeed)
				line += '\n';
			return 1;
		}
		line += (char)c;
	}
	return !line.empty();
}

void RECENT_FILES::Clear()
{
	for (std::string &entry : entries)
		entry.clear();
}

std::string RECENT_FILES::File_Path()
{
	return Gv_Temp_File("lastfile.txt");
}

const char *RECENT_FILES::Entry(int number) const
{
	return number >= 1 && number <= COUNT ? entries[number - 1].c_str() : "";
}

void RECENT_FILES::Read()
{
	FILE *file = std::fopen(File_Path().c_str(), "r");
	if (!file)
		return;
	std::string line;
	for (std::string &entry : entries)
	{
		if (!Read_Line(file, line, 0))
			break;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		entry = line;
	}
	std::fclose(file);
	for (std::string &entry : entries)
	{
		if (entry.empty())
			continue;
		// Tested without opening: opening a named pipe or a device would wait for ever.
		struct stat status;
		if (stat(entry.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(entry.c_str(), R_OK) != 0)
			entry.clear();
	}
}

void RECENT_FILES::Write() const
{
	FILE *file = std::fopen(File_Path().c_str(), "w");
	if (!file)
		return;
	for (const std::string &entry : entries)
		std::fprintf(file, "%s\n", entry.c_str());
	std::fclose(file);
}

void RECENT_FILES::Add(const char *path)
{
	std::string added = path ? path : "";
	int at = COUNT - 1; // a new path pushes the last entry out
	for (int i = 0; i < COUNT; ++i)
		if (entries[i] == added)
		{
			at = i;
			break;
		}
	for (int i = at; i > 0; --i)
		entries[i] = entries[i - 1];
	entries[0] = added;
}

ASCII_TABLE_READER::ASCII_TABLE_READER(int n_, const char *fileName) : n(n_)
{
	file = fileName ? std::fopen(fileName, "r") : nullptr;
}

ASCII_TABLE_READER::~ASCII_TABLE_READER()
{
	Close();
}

void ASCII_TABLE_READER::Close()
{
	if (file)
		std::fclose(file);
	file = nullptr;
}

double *ASCII_TABLE_READER::Read_Row()
{
	if (!file || n <= 0)
		return nullptr;
	std::string line;
	Read_Line(file, line, 1);
	// Words at blanks and commas; the line feed stays with the last word.
	std::vector<std::string> words;
	std::string word;
	for (char c : line)
	{
		if (c == ' ' || c == ',')
		{
			if (!word.empty())
				words.push_back(word);
			word.clear();
		}
		else
			word += c;
	}
	if (!word.empty())
		words.push_back(word);
	if ((int)words.size() < n)
		return nullptr;
	double *row = new double[n];
	for (int i = 0; i < n; ++i)
		row[i] = std::atof(words[i].c_str());
	return row;
}
