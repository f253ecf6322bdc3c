// The printers the program can print on: the CUPS queues (asked of `lpstat`) and the
// "PDF file" printer, which is always there and writes the pages into a file the user
// names. CUPS is asked through its command-line programs, started with an argument vector
// (never through a shell) and given a few seconds to answer; without CUPS only the PDF
// printer is offered, and it is the default.
#pragma once

#include <string>
#include <vector>

// The names that identify a printer: its name, the driver that prints on it ("cups" or
// "pdf") and its port ("CUPS" or "FILE:").
struct PRINTER_ENTRY
{
	std::string device;
	std::string driver;
	std::string port;
};

extern const char *const PDF_FILE_PRINTER; // "PDF file"
extern const char *const PDF_DRIVER;       // "pdf"
extern const char *const PDF_PORT;         // "FILE:"
extern const char *const CUPS_DRIVER;      // "cups"
extern const char *const CUPS_PORT;        // "CUPS"

// The PDF file printer's entry.
PRINTER_ENTRY Pdf_File_Printer();

// Every printer the user can choose: the CUPS queues in the order CUPS lists them, then
// the PDF file printer.
std::vector<PRINTER_ENTRY> Printer_List();

// The default printer: CUPS's default destination, else the PDF file printer.
PRINTER_ENTRY Default_Printer();

// A fixed default printer in place of the one asked of CUPS (null: ask CUPS again). An
// entry with an empty part means that no default printer is defined.
void Set_Default_Printer(const PRINTER_ENTRY *printer);

// Paper of a page in inches; names as CUPS gives them ("Letter", "A4",
// "iso_a4_210x297mm", "na_legal_8.5x14in" ...), without regard to case.
struct PAPER_SIZE
{
	double width;
	double height;
};
// 1 and the size when the name is known, else 0.
int Paper_Size(const std::string &name, PAPER_SIZE &size);
// The paper a CUPS queue uses by default (its PageSize or media option), else the
// system's paper (/etc/papersize), else Letter. `known` is set to 0 when the queue does
// not exist as far as CUPS can tell (or CUPS cannot be asked).
PAPER_SIZE Printer_Paper(const PRINTER_ENTRY &printer, int *known = nullptr);

// Hands a finished PDF file to a CUPS queue: `lp -d <queue> -t <title> <file>`. Answers
// 1 when lp took it; 0 with the reason in `error`.
int Submit_Print_File(const std::string &queue, const std::string &title, const std::string &file,
	std::string &error);

// Where the CUPS programs are found (tests put stand-ins there); an empty or null name
// restores the program of that name found through PATH.
void Set_Printer_Commands(const char *lpstat, const char *lp, const char *lpoptions);

// Runs a program with its arguments (no shell) and collects what it writes. Answers its
// exit status, or -1 when it could not be started or did not end within `timeout_ms`
// (then it is killed).
int Run_Program(const std::string &program, const std::vector<std::string> &arguments, std::string *output,
	std::string *errors, int timeout_ms);
