/*
 * Checks how printers are listed, how paper names become inches, how a file is handed to lp and
 * how a child program is run. Most tests create a FAKE_CUPS and use Script to decide what a
 * command such as lpstat, lpoptions or lp prints and how it exits. They then call the code under
 * test and compare its results, or what lp.args and job.pdf hold afterwards. A later Script for
 * the same name replaces the earlier one, so the steps inside a test depend on their order.
 */
#include "platform/printer.h"

#include "fakecups.h"

#include <gtest/gtest.h>


// Flattens each entry to device|driver|port, so that one comparison covers the fields and their
// order and a failure prints readable text.
static std::vector<std::string> Names(const std::vector<PRINTER_ENTRY> &printers)
{
	std::vector<std::string> names;
	for (const PRINTER_ENTRY &p : printers)
		names.push_back(p.device + "|" + p.driver + "|" + p.port);
	return names;
}

TEST(PrinterList, CupsQueuesComeFirstAndThePdfPrinterIsAlwaysThere)
{
	FAKE_CUPS cups;
	EXPECT_EQ(Names(Printer_List()),
		(std::vector<std::string>{"office|cups|CUPS", "lab|cups|CUPS", "PDF file|pdf|FILE:"}));

	// An lpstat without -e: the names come from -a, once each.
	cups.Script("lpstat", "case \"$1\" in\n"
						  "-a) echo 'lab accepting requests since Mon 01 Jan 2024'; "
						  "echo 'old not accepting requests since Tue'; echo 'lab accepting requests' ;;\n"
						  "*) exit 1 ;;\n"
						  "esac\n");
	// The script echoes lab twice, yet it is listed once, at its first place; old stays in the
	// list although it accepts no requests.
	EXPECT_EQ(Names(Printer_List()), (std::vector<std::string>{"lab|cups|CUPS", "old|cups|CUPS", "PDF file|pdf|FILE:"}));
}

TEST(PrinterList, WithoutCupsOnlyThePdfPrinterIsOfferedAndIsTheDefault)
{
	NO_CUPS none;
	EXPECT_EQ(Names(Printer_List()), (std::vector<std::string>{"PDF file|pdf|FILE:"}));
	EXPECT_EQ(Names({Default_Printer()}), (std::vector<std::string>{"PDF file|pdf|FILE:"}));
}

TEST(PrinterList, TheDefaultIsCupsDestinationElseThePdfPrinter)
{
	FAKE_CUPS cups;
	// The answer is the whole script, so lpstat gives it whatever its arguments are. The part
	// after the slash in lab/duplex has to stay in the device name.
	struct CASE
	{
		const char *answer;
		const char *expected;
	} cases[] = {
		{"echo 'system default destination: office'", "office|cups|CUPS"},
		{"echo 'system default destination: lab/duplex'", "lab/duplex|cups|CUPS"},
		{"echo 'no system default destination'", "PDF file|pdf|FILE:"},
		{"exit 1", "PDF file|pdf|FILE:"},
	};
	for (const CASE &c : cases)
	{
		cups.Script("lpstat", std::string(c.answer) + "\n");
		EXPECT_EQ(Names({Default_Printer()})[0], c.expected) << c.answer;
	}
	// A fixed default overrides CUPS, an empty one means none.
	PRINTER_ENTRY none;
	// An address fixes that entry, even one with nothing filled in; nullptr goes back to asking
	// lpstat, whose last script still exits 1, hence the PDF printer.
	Set_Default_Printer(&none);
	EXPECT_EQ(Names({Default_Printer()})[0], "||");
	Set_Default_Printer(nullptr);
	EXPECT_EQ(Names({Default_Printer()})[0], "PDF file|pdf|FILE:");
}

TEST(PaperSize, KnowsCupsNamesInAnyCase)
{
	// Expected sizes are in inches, so millimetres are divided by 25.4: the 210 of A4 gives about
	// 8.27.
	struct CASE
	{
		const char *name;
		double width, height;
	} cases[] = {
		{"Letter", 8.5, 11.0},
		{"LEGAL", 8.5, 14.0},
		{"A4", 210.0 / 25.4, 297.0 / 25.4},
		{"a4.Fullbleed", 210.0 / 25.4, 297.0 / 25.4},
		{"A3", 297.0 / 25.4, 420.0 / 25.4},
		{"iso_a5_148x210mm", 148.0 / 25.4, 210.0 / 25.4},
		{"na_legal_8.5x14in", 8.5, 14.0},
	};
	for (const CASE &c : cases)
	{
		PAPER_SIZE size = {0.0, 0.0};
		ASSERT_EQ(Paper_Size(c.name, size), 1) << c.name;
		EXPECT_DOUBLE_EQ(size.width, c.width) << c.name;
		EXPECT_DOUBLE_EQ(size.height, c.height) << c.name;
	}
	// A name shaped like one with a size must still fail when its unit is cm, a side is 0 or the
	// sides are not numbers.
	for (const char *unknown : {"", "Foolscap", "x_10x10cm", "na_bad_0x14in", "na_bad_axbin"})
	{
		PAPER_SIZE size = {1.0, 2.0};
		EXPECT_EQ(Paper_Size(unknown, size), 0) << unknown;
		EXPECT_EQ(size.width, 1.0);
	}
}

TEST(PaperSize, AQueueUsesItsStarredPageSize)
{
	FAKE_CUPS cups;
	// Starts at a value the test never expects, so a call that did not set it would show.
	int known = -1;
	PAPER_SIZE office = Printer_Paper({"office", CUPS_DRIVER, CUPS_PORT}, &known);
	EXPECT_EQ(known, 1);
	EXPECT_DOUBLE_EQ(office.width, 210.0 / 25.4);
	PAPER_SIZE lab = Printer_Paper({"lab", CUPS_DRIVER, CUPS_PORT}, &known);
	EXPECT_DOUBLE_EQ(lab.height, 11.0);
	// IPP Everywhere queues name their media.
	cups.Script("lpoptions", "echo 'media/Media Size: na_letter_8.5x11in *iso_a3_297x420mm'\n");
	// The asterisk marks the chosen medium, so A3 wins over the letter entry listed before it: 420
	// / 25.4 is about 16.54 inches.
	EXPECT_DOUBLE_EQ(Printer_Paper({"ipp", CUPS_DRIVER, CUPS_PORT}, &known).height, 420.0 / 25.4);
	// A queue CUPS does not know.
	cups.Script("lpoptions", "exit 1\n");
	Printer_Paper({"gone", CUPS_DRIVER, CUPS_PORT}, &known);
	EXPECT_EQ(known, 0);
}

TEST(PrintSubmission, LpGetsTheQueueTitleAndFileAsSeparateArguments)
{
	FAKE_CUPS cups;
	std::ofstream(cups.File("page.pdf")) << "%PDF-1.5 test";
	std::string error;
	// A name with shell characters stays one argument and is never interpreted.
	ASSERT_EQ(Submit_Print_File("office; touch " + cups.File("owned"), "Gravelon", cups.File("page.pdf"), error), 1)
		<< error;
	// One argument stands on each line, so the whole odd queue name on the second line shows that
	// nothing split it at its spaces or semicolon.
	EXPECT_EQ(cups.Read("lp.args"),
		"-d\noffice; touch " + cups.File("owned") + "\n-t\nGravelon\n" + cups.File("page.pdf") + "\n");
	EXPECT_FALSE(cups.Exists("owned"));
	EXPECT_EQ(cups.Read("job.pdf"), "%PDF-1.5 test");
}

TEST(PrintSubmission, ARelativeFileNameCannotPassForAnOption)
{
	FAKE_CUPS cups;
	std::string error;
	Submit_Print_File("office", "Gravelon", "-o.pdf", error);
	// With ./ in front the name still means the same file, but no longer begins with the dash that
	// marks an option.
	EXPECT_EQ(cups.Read("lp.args"), "-d\noffice\n-t\nGravelon\n./-o.pdf\n");
}

TEST(PrintSubmission, ARefusedJobIsReportedWithLpsWords)
{
	FAKE_CUPS cups;
	std::string error;
	// The error text depends on the failure: the words of lp without their newline, a sentence
	// naming the queue when lp fails silently, and another when lp cannot be run.
	cups.Script("lp", "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
	EXPECT_EQ(Submit_Print_File("gone", "Gravelon", "/tmp/x.pdf", error), 0);
	EXPECT_EQ(error, "lp: The printer or class does not exist.");
	cups.Script("lp", "exit 2\n");
	EXPECT_EQ(Submit_Print_File("gone", "Gravelon", "/tmp/x.pdf", error), 0);
	EXPECT_EQ(error, "The printer gone refused the print job.");
	NO_CUPS none;
	EXPECT_EQ(Submit_Print_File("gone", "Gravelon", "/tmp/x.pdf", error), 0);
	EXPECT_EQ(error, "The print job could not be handed to the printer gone.");
}

TEST(RunProgram, CollectsOutputAndExitStatus)
{
	FAKE_CUPS cups;
	// One run checks that the two streams are kept apart, that "a b" arrives as a single argument
	// and that the program sees LC_ALL as C.
	cups.Script("talk", "echo out; echo err >&2; echo \"$1|$LC_ALL\"; exit 3\n");
	std::string output, errors;
	// A limit only a hang reaches: a busy machine may start the script late.
	EXPECT_EQ(Run_Program(cups.File("talk"), {"a b"}, &output, &errors, 60000), 3);
	EXPECT_EQ(output, "out\na b|C\n");
	EXPECT_EQ(errors, "err\n");
	// An exit status lies between 0 and 255, so -1 cannot be confused with an answer of the
	// program.
	EXPECT_EQ(Run_Program("/nonexistent/program", {}, &output, nullptr, 60000), -1);
}

TEST(RunProgram, AProgramThatDoesNotAnswerIsStoppedAtItsTime)
{
	FAKE_CUPS cups;
	// With exec the shell becomes sleep itself, so stopping the started process leaves no sleeping
	// child behind.
	cups.Script("hang", "exec sleep 30\n");
	// Had it run to its end it would have answered 0.
	EXPECT_EQ(Run_Program(cups.File("hang"), {}, nullptr, nullptr, 200), -1);
}
