#include "core/gvexcept.h"
#include "core/ini.h"

#include "tempfolder.h"

namespace {

class IniFile : public TempFolderTest
{
protected:
	// The content as "[name]key=value;..." for comparing loads.
	static std::string Shape(INI_FILE &ini)
	{
		std::string shape;
		for (SECTION *s = ini.First(); s; s = ini.Next())
		{
			shape += "[" + std::string(s->Name()) + "]";
			for (PAIR *p = s->First(); p; p = s->Next())
				shape += std::string(p->Key()) + "=" + p->Value() + ";";
		}
		return shape;
	}
	std::string Load_Shape(const std::string &text)
	{
		Write(Path("t.ini"), text);
		INI_FILE ini(Path("t.ini").c_str());
		return Shape(ini);
	}
	std::string Saved(INI_FILE &ini)
	{
		EXPECT_EQ(ini.Save(), 1);
		return Read(ini.File_Name());
	}
};

TEST_F(IniFile, ReadsEverySectionAndKeyWhateverTheLayout)
{
	// Each layout, what is read and the lines named as passed over.
	struct Case
	{
		std::string text, shape;
		std::vector<int> passed_over;
	} cases[] = {
		{"[A]\nx=1\n\n[B]\ny=2\n\n", "[A]x=1;[B]y=2;", {}},
		// A header straight after a pair, and no blank line at the end.
		{"[A]\nx=1\n[B]\ny=2", "[A]x=1;[B]y=2;", {}},
		// Blank lines anywhere, blanks and tabs on them; a pair after a blank line stays in
		// its section.
		{"\n[A]\nx=1\n\n \t\n[B]\ny=2\n\nz=3\n", "[A]x=1;[B]y=2;z=3;", {}},
		{"[A]\n\n[B]\n", "[A][B]", {}},
		// Stray lines: passed over, the rest read.
		{"[A]\nx=1\nstray\ny=2\n[B]\n???\nz=3\n", "[A]x=1;y=2;[B]z=3;", {3, 6}},
		{"key = value\n", "", {1}},
		{"; before\n[A]\nk=v\n", "[A]k=v;", {1}},
		{"junk before [Name] junk after\npath=a=b\n", "[Name]path=a=b;", {}},
		{"  [Spaced]\nk=1\n", "[Spaced]k=1;", {}},
		{"[A]\nname[1]=2\na=[b]\n[C=D]\n", "[A]name[1]=2;a=[b];[C=D]", {}},
		{"]x[\n", "", {1}},
		{"[A]\nkey = value\n; note = kept\n\n", "[A]key = value;;=; note = kept;", {}},
		{"[A]\r\nx=1\r\n[B]\r\ny=\r\n\r\n", "[A]x=1;[B]y=;", {}},
		// Duplicate keys and sections stay as they were read.
		{"[A]\nk=1\nk=2\n[A]\nk=3\n", "[A]k=1;k=2;[A]k=3;", {}},
		{"[A]\nlong=" + std::string(1000, 'v') + "\nnext=2\n", "[A]long=" + std::string(1000, 'v') + ";next=2;", {}},
		{"", "", {}},
	};
	for (const Case &c : cases)
	{
		Write(Path("t.ini"), c.text);
		INI_FILE ini(Path("t.ini").c_str());
		EXPECT_EQ(Shape(ini), c.shape) << c.text;
		ASSERT_EQ(ini.Warnings().size(), c.passed_over.size()) << c.text;
		for (size_t i = 0; i < c.passed_over.size(); ++i)
			EXPECT_EQ(ini.Warnings()[i].rfind(Path("t.ini") + " line " + std::to_string(c.passed_over[i]) + ": \"", 0), 0u)
				<< ini.Warnings()[i];
	}
}

TEST_F(IniFile, AnUnreadableLineIsNamedAsItStands)
{
	Write(Path("t.ini"), "[A]\nx=1\nbell\x07 and\ttab\n[B]\ny=2\n");
	INI_FILE ini(Path("t.ini").c_str());
	EXPECT_EQ(Shape(ini), "[A]x=1;[B]y=2;");
	ASSERT_EQ(ini.Warnings().size(), 1u);
	EXPECT_EQ(ini.Warnings()[0], Path("t.ini") + " line 3: \"bell\\x07 and\\ttab\" is neither a section, a key=value pair "
		"nor a comment; it is passed over.");

	// A file that is no settings file: a few lines named, the rest counted.
	std::string junk = "[A]\n";
	for (int i = 0; i < 500; ++i)
		junk += "junk\n";
	Write(Path("junk.ini"), junk + "k=v\n");
	INI_FILE many(Path("junk.ini").c_str());
	EXPECT_EQ(Shape(many), "[A]k=v;");
	ASSERT_EQ(many.Warnings().size(), 21u);
	EXPECT_EQ(many.Warnings().back(), Path("junk.ini") + ": 480 more lines are passed over.");

	FILE *open = tmpfile();
	std::fputs("stray\n[A]\n", open);
	INI_FILE nameless(open);
	std::fclose(open);
	ASSERT_EQ(nameless.Warnings().size(), 1u);
	EXPECT_EQ(nameless.Warnings()[0].rfind("the settings line 1: ", 0), 0u);
}

TEST_F(IniFile, KeysAndValuesKeepTheirBlanks)
{
	Write(Path("t.ini"), "[S]\nkey = value\npath=a=b\n\n");
	INI_FILE ini(Path("t.ini").c_str());
	SECTION *s = ini.Find_Section("S");
	ASSERT_NE(s, nullptr);
	EXPECT_STREQ(s->First()->Key(), "key ");
	EXPECT_STREQ(s->First()->Value(), " value");
	EXPECT_STREQ(s->Find_Pair("key "), " value");
	EXPECT_EQ(s->Find_Pair("key"), nullptr);
	EXPECT_STREQ(ini.Find_Value("S", "path"), "a=b");
	EXPECT_EQ(ini.Find_Value("s", "path"), nullptr); // names compare with case
	EXPECT_EQ(ini.Find_Value("T", "path"), nullptr);
}

TEST_F(IniFile, SaveKeepsOrderCommentsAndBytes)
{
	const std::string text = "[Run]\nengine1=ModFlow\n;comment line\nengine2=MT3D\n\n[PCG]\nMXITER=50\n\n";
	Write(Path("t.ini"), text);
	INI_FILE ini(Path("t.ini").c_str());
	EXPECT_EQ(Saved(ini), text);

	EXPECT_EQ(ini.Set_String("Run", "engine1", "ModFlow"), 0);
	EXPECT_EQ(Saved(ini), text);

	EXPECT_EQ(ini.Set_String("Run", "engine3", "ZoneBudget"), 1);
	EXPECT_EQ(ini.Set_String("New", "key", "v"), 1);
	EXPECT_EQ(ini.Set_Int("PCG", "MXITER", 75), 1);
	EXPECT_EQ(Saved(ini), "[Run]\nengine1=ModFlow\n;comment line\nengine2=MT3D\nengine3=ZoneBudget\n\n"
	                      "[PCG]\nMXITER=75\n\n[New]\nkey=v\n\n");
}

TEST_F(IniFile, DuplicateKeysAndSections)
{
	Write(Path("t.ini"), "[A]\nk=1\nk=2\n\n[a]\nk=3\n\n[A]\nk=4\nonly=5\n\n");
	INI_FILE ini(Path("t.ini").c_str());
	EXPECT_STREQ(ini.Find_Value("A", "k"), "1");
	EXPECT_EQ(ini.Find_Section("A")->Get_Int("k"), 1);
	EXPECT_EQ(ini.Find_Value("A", "only"), nullptr); // only the first section of a name is searched
	EXPECT_EQ(ini.Set_String("A", "k", "9"), 1);
	EXPECT_EQ(ini.Set_String("A", "only", "6"), 1); // appended to the first "A"
	EXPECT_EQ(Shape(ini), "[A]k=9;k=9;only=6;[a]k=3;[A]k=9;only=5;");
}

TEST_F(IniFile, TypedValues)
{
	Write(Path("t.ini"), "[S]\nn=12abc\nx= 2.5e3\nword=abc\nbig=99999999999\nwhole=3.0 \nhalf=2.5\ncut=2.5e\n\n");
	INI_FILE ini(Path("t.ini").c_str());
	SECTION *s = ini.Find_Section("S");
	ASSERT_NE(s, nullptr);
	EXPECT_DOUBLE_EQ(s->Get_Double("x"), 2500.0);
	EXPECT_EQ(s->Get_Int("big"), 2147483647);
	EXPECT_EQ(s->Get_Int("whole"), 3);
	EXPECT_EQ(s->Get_Int_Or("missing", -4), -4);
	EXPECT_DOUBLE_EQ(s->Get_Double_Or("missing", 1.5), 1.5);
	EXPECT_STREQ(s->Get_String("word", "d"), "abc");
	EXPECT_STREQ(s->Get_String("missing", "d"), "d");
	EXPECT_TRUE(ini.Warnings().empty());

	// A value that only begins like a number is none: the default, and a warning with the
	// file, the line and the key, never its leading digits.
	EXPECT_EQ(s->Get_Int("n"), 0);
	EXPECT_EQ(s->Get_Int_Or("n", -4), -4);
	EXPECT_EQ(s->Get_Int("word"), 0);
	EXPECT_EQ(s->Get_Double("word"), 0.0);
	EXPECT_EQ(s->Get_Int_Or("half", 7), 7);
	EXPECT_DOUBLE_EQ(s->Get_Double_Or("cut", 1.5), 1.5);
	ASSERT_EQ(ini.Warnings().size(), 6u);
	EXPECT_EQ(ini.Warnings()[1], Path("t.ini") + " line 2: the value \"12abc\" of n in [S] is not a number; -4 is used.");
	EXPECT_EQ(ini.Warnings()[5], Path("t.ini") + " line 8: the value \"2.5e\" of cut in [S] is not a number; 1.5 is used.");

	// Saved, a value keeps every digit.
	struct Case
	{
		double value;
		const char *text;
	} cases[] = {{0.123456789, "0.123456789"}, {1234567.0, "1234567"}, {2.0, "2"}, {-1e-7, "-1e-007"}, {4565.625, "4565.625"}};
	for (const Case &c : cases)
	{
		ini.Set_Double("S", "d", c.value);
		EXPECT_STREQ(ini.Find_Value("S", "d"), c.text);
		s->Set_Double("x", c.value);
		EXPECT_STREQ(s->Find_Pair("x"), c.text);
	}
	s->Set_Value("absent", "v");
	EXPECT_EQ(s->Find_Pair("absent"), nullptr);
}

TEST_F(IniFile, MissingSectionsAndKeysThrow)
{
	Write(Path("t.ini"), "[ModFlow]\nSolver=1\n\n");
	INI_FILE ini(Path("t.ini").c_str());
	EXPECT_EQ(ini.Get_Section("ModFlow")->Get_Int("Solver"), 1);
	struct Case
	{
		int number;
		const char *message;
	} cases[] = {{1, "PCG"}, {2, "MXITER"}, {2, "HCLOSE"}};
	for (const Case &c : cases)
	{
		try
		{
			if (c.number == 1)
				ini.Get_Section(c.message);
			else if (c.message[0] == 'M')
				ini.Get_Section("ModFlow")->Get_Int(c.message);
			else
				ini.Get_Section("ModFlow")->Get_Double(c.message);
			ADD_FAILURE() << "no exception for " << c.message;
		}
		catch (const INI_EXCEPTION &e)
		{
			EXPECT_EQ(e.Number(), c.number);
			EXPECT_STREQ(e.Message(), c.message);
			EXPECT_STREQ(e.File(), "ini");
			EXPECT_GT(e.Line(), 0);
		}
	}
}

TEST_F(IniFile, FilesThatCannotBeOpened)
{
	INI_FILE missing(Path("absent.ini").c_str());
	EXPECT_EQ(missing.Count(), 0);
	missing.Set_String("A", "k", "v");
	EXPECT_EQ(Saved(missing), "[A]\nk=v\n\n");

	INI_FILE unwritable((folder / "no" / "such" / "t.ini").c_str());
	unwritable.Set_String("A", "k", "v");
	EXPECT_EQ(unwritable.Save(), 0);

	FILE *open = tmpfile();
	std::fputs("[A]\nk=v\n\n", open);
	INI_FILE from_open(open); // read from the start, whatever the position
	std::fclose(open);
	EXPECT_EQ(Shape(from_open), "[A]k=v;");
	EXPECT_EQ(from_open.File_Name(), nullptr);
	EXPECT_EQ(from_open.Save(), 0);
}

TEST_F(IniFile, LoadAppendsAndAnswersWhetherAnySectionWasRead)
{
	INI_FILE ini(Path("absent.ini").c_str());
	FILE *file = tmpfile();
	std::fputs("[A]\nk=v\n\n", file);
	EXPECT_EQ(ini.Load(file), 1);
	EXPECT_EQ(ini.Load(file), 1);
	EXPECT_EQ(Shape(ini), "[A]k=v;[A]k=v;");
	std::fclose(file);
	file = tmpfile();
	std::fputs("no section\n", file);
	EXPECT_EQ(ini.Load(file), 0);
	std::fclose(file);
}

TEST_F(IniFile, LookupsLeaveTheCursorAlone)
{
	Write(Path("t.ini"), "[A]\na=1\nb=2\n\n[B]\nc=3\n\n");
	INI_FILE ini(Path("t.ini").c_str());
	std::string walked;
	for (SECTION *s = ini.First(); s; s = ini.Next())
	{
		walked += s->Name();
		ini.Find_Value("B", "c");
		for (PAIR *p = s->First(); p; p = s->Next())
		{
			walked += p->Key();
			s->Find_Pair("a");
			s->Set_Value("b", "x");
		}
	}
	EXPECT_EQ(walked, "AabBc");
}

// A damaged value is kept as damage once, with the text a write of the value used gives; a
// later save keeps its text while it still holds that value, and a value written anew is the
// user's and ends the damage.
TEST_F(IniFile, ADamagedValueKeepsItsTextThroughASaveUntilItIsChanged)
{
	Write(Path("t.ini"), "[S]\nn=12abc\nr=1.5x\nok=3\n\n");
	std::vector<INI_DAMAGE> kept;
	{
		INI_FILE ini(Path("t.ini").c_str());
		SECTION *s = ini.Find_Section("S");
		ASSERT_NE(s, nullptr);
		EXPECT_EQ(s->Get_Int_Or("n", 12101), 12101);
		EXPECT_EQ(s->Get_Int_Or("n", 12101), 12101); // read twice, damaged once
		EXPECT_DOUBLE_EQ(s->Get_Double_Or("r", 0.25), 0.25);
		EXPECT_EQ(s->Get_Int_Or("ok", 0), 3);
		kept = ini.Damage();
	}
	ASSERT_EQ(kept.size(), 2u);
	EXPECT_EQ(kept[0].section, "S");
	EXPECT_EQ(kept[0].key, "n");
	EXPECT_EQ(kept[0].value, "12abc");
	EXPECT_EQ(kept[0].used, "12101");
	EXPECT_EQ(kept[0].line, 2);
	EXPECT_EQ(kept[1].used, "0.25");
	// A save that writes the values used keeps the damaged texts.
	{
		INI_FILE ini(Path("t.ini").c_str());
		ini.Set_Int("S", "n", 12101);
		ini.Set_Double("S", "r", 0.25);
		ini.Set_Int("S", "ok", 4);
		ini.Keep_Damaged(kept);
		ASSERT_EQ(ini.Save(), 1);
	}
	EXPECT_EQ(Read(Path("t.ini")), "[S]\nn=12abc\nr=1.5x\nok=4\n\n");
	EXPECT_EQ(kept.size(), 2u);
	// The user's own value is written, and its damage is gone.
	{
		INI_FILE ini(Path("t.ini").c_str());
		ini.Set_Int("S", "n", 12103);
		ini.Set_Double("S", "r", 0.25);
		ini.Keep_Damaged(kept);
		ASSERT_EQ(ini.Save(), 1);
	}
	EXPECT_EQ(Read(Path("t.ini")), "[S]\nn=12103\nr=1.5x\nok=4\n\n");
	ASSERT_EQ(kept.size(), 1u);
	EXPECT_EQ(kept[0].key, "r");
}

} // namespace
