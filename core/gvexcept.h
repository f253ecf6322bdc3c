// Recoverable errors of files and formats. The thrower records a number, its source module
// and line and a message; the catcher decides what the user sees and calls Report, which
// logs the exception when LOGEXCP asks for it.
#pragma once

#include <exception>
#include <string>

class GV_EXCEPTION : public std::exception
{
public:
	GV_EXCEPTION(int number, const char *file, int line, const char *message = nullptr);
	~GV_EXCEPTION() override {}

	// LOGEXCP bit 1 appends the exception's record to _gvlog_.xcp in the GVTEMP folder, bit 2
	// writes it to the standard error stream. Never throws.
	virtual void Report(const char *catch_message = nullptr) const;

	int Number() const { return number; }
	int Line() const { return line; }
	const char *File() const { return file.c_str(); }
	const char *Message() const { return message.c_str(); }
	const char *what() const noexcept override { return message.c_str(); }

protected:
	// The bits of LOGEXCP; 0 when it is unset or not a number.
	static int Log_Mask();
	// Path of the exception log.
	static std::string Log_Path();

	int line;
	std::string file;
	std::string message;
	int number;
};

// The ini files' exception: 1 section not found, 2 key not found.
class INI_EXCEPTION : public GV_EXCEPTION
{
public:
	using GV_EXCEPTION::GV_EXCEPTION;
	void Report(const char *catch_message = nullptr) const override;
};
