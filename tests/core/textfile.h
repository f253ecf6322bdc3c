// Temporary text files for the reader and writer tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

struct File_Closer
{
	void operator()(FILE *file) const
	{
		if (file)
			std::fclose(file);
	}
};
typedef std::unique_ptr<FILE, File_Closer> FILE_PTR;

// An anonymous file holding the text, positioned at its start.
inline FILE_PTR Text_File(const std::string &text)
{
	FILE_PTR file(std::tmpfile());
	std::fwrite(text.data(), 1, text.size(), file.get());
	std::rewind(file.get());
	return file;
}

// Everything a writer puts into a file.
template <class F> std::string Written(F write)
{
	FILE_PTR file(std::tmpfile());
	write(file.get());
	std::fflush(file.get());
	std::rewind(file.get());
	std::string text;
	char block[4096];
	size_t n;
	while ((n = std::fread(block, 1, sizeof block, file.get())) > 0)
		text.append(block, n);
	return text;
}

// The whole content of a file, "" when it cannot be read.
inline std::string File_Text(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::string text;
	char block[4096];
	while (file.read(block, sizeof block) || file.gcount() > 0)
		text.append(block, file.gcount());
	return text;
}

// Makes a file hold exactly the text.
inline void Write_Text(const std::string &path, const std::string &text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// What is left of a file from its current position.
inline std::string Rest_Of(FILE *file)
{
	std::string text;
	int c;
	while ((c = std::fgetc(file)) != EOF)
		text.push_back(static_cast<char>(c));
	return text;
}

// Runs a statement that must end the program through a failed assertion, and answers the
// line the assertion left in gvdr.log (in a folder of its own).
template <class F> std::string Assertion_Line(const char *folder, F statement)
{
	namespace fs = std::filesystem;
	fs::path temp = fs::temp_directory_path() / (std::string(folder) + "_" + std::to_string(getpid()));
	fs::create_directories(temp);
	fs::remove(temp / "gvdr.log");
	setenv("GVTEMP", temp.c_str(), 1);
	statement();
	unsetenv("GVTEMP");
	std::ifstream log(temp / "gvdr.log");
	std::string line;
	std::getline(log, line);
	return line;
}
