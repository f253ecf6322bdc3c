// A user's locale whose numbers take a decimal comma (as a German one does), for the tests of
// what the program says of a number typed so. The locale is made once per test program with
// localedef (its numbers only) into a folder of its own; while an object of this class
// lives, LOCPATH names that folder and LC_ALL the locale, as a German user's environment
// names theirs. The program itself reads and writes numbers with a point whatever the
// locale. Missing() says why there is none (no localedef, or no locale sources). Made with
// `comma` 0, it names the C locale instead (numbers with a point), whatever the test's own
// environment names.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class COMMA_LOCALE
{
public:
	explicit COMMA_LOCALE(int comma = 1)
	{
		const FOLDER &made = Made();
		missing = comma ? made.missing : "";
		if (!missing.empty())
			return;
		for (VARIABLE &variable : saved)
		{
			const char *old = std::getenv(variable.name);
			variable.had = old != nullptr;
			variable.value = old ? old : "";
		}
		setenv("LOCPATH", made.path.c_str(), 1);
		setenv("LC_ALL", comma ? "de_DE" : "C", 1);
	}
	~COMMA_LOCALE()
	{
		if (!missing.empty())
			return;
		for (const VARIABLE &variable : saved)
			if (variable.had)
				setenv(variable.name, variable.value.c_str(), 1);
			else
				unsetenv(variable.name);
	}
	COMMA_LOCALE(const COMMA_LOCALE &) = delete;
	COMMA_LOCALE &operator=(const COMMA_LOCALE &) = delete;
	const std::string &Missing() const { return missing; }

private:
	struct FOLDER
	{
		std::string path, missing;
		FOLDER()
		{
			path = (std::filesystem::temp_directory_path() / ("gv_comma_locale_" + std::to_string(getpid()))).string();
			std::filesystem::remove_all(path);
			std::filesystem::create_directories(path);
			std::ofstream(path + "/comma") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
											  "grouping 3;3\nEND LC_NUMERIC\n";
			// It warns of the categories left out (and answers 1) but makes the numbers'.
			std::string command = "timeout 60 localedef -c -i '" + path + "/comma' -f ANSI_X3.4-1968 '" + path +
				"/de_DE' >/dev/null 2>&1";
			int status = std::system(command.c_str());
			(void)status;
			if (!std::filesystem::exists(path + "/de_DE/LC_NUMERIC"))
				missing = "no locale with a decimal comma could be made (localedef and the package locales)";
		}
		~FOLDER()
		{
			std::error_code error;
			std::filesystem::remove_all(path, error);
		}
	};
	static const FOLDER &Made()
	{
		static FOLDER folder;
		return folder;
	}
	struct VARIABLE
	{
		const char *name;
		bool had;
		std::string value;
	};
	VARIABLE saved[2] = {{"LOCPATH", false, ""}, {"LC_ALL", false, ""}};
	std::string missing;
};
