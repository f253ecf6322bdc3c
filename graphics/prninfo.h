// What a printed page takes from the project information: the title block's project,
// description and modeller lines and its date, whether the title block and the colour
// legend are printed, and the legend's rectangle that the page layout hands on to the
// colour legend. The program-wide project information record answers it once it is
// installed (Set_Print_Info); until then the print devices keep their own record.
#pragma once

class PRINT_INFO
{
public:
	virtual ~PRINT_INFO() {}

	virtual const char *Project() const = 0;
	virtual const char *Description() const = 0;
	virtual const char *Modeller() const = 0;
	// The title block's date as day, month (1-12) and year.
	virtual void Date(int *day, int *month, int *year) const = 0;
	// 0: no title block on the page.
	virtual int Title_Block() const = 0;
	// 1: the page keeps a band for the colour legend.
	virtual int Colour_Legend() const = 0;
	// Left, top, right, bottom in device dots.
	virtual void Set_Legend_Rectangle(int left, int top, int right, int bottom) = 0;
	virtual void Legend_Rectangle(int *rectangle) const = 0;
};

// The record the print devices keep while no other is installed: empty lines, today's
// date, title block on, colour legend off.
class PRINT_INFO_RECORD : public PRINT_INFO
{
public:
	PRINT_INFO_RECORD();

	const char *Project() const override { return project; }
	const char *Description() const override { return description; }
	const char *Modeller() const override { return modeller; }
	void Date(int *day, int *month, int *year) const override;
	int Title_Block() const override { return title_block; }
	int Colour_Legend() const override { return colour_legend; }
	void Set_Legend_Rectangle(int left, int top, int right, int bottom) override;
	void Legend_Rectangle(int *rectangle) const override;

	// Each line keeps its first 79 characters.
	void Set_Project(const char *text);
	void Set_Description(const char *text);
	void Set_Modeller(const char *text);
	void Set_Date(int day, int month, int year);
	void Set_Title_Block(int flag) { title_block = flag ? 1 : 0; }
	void Set_Colour_Legend(int flag) { colour_legend = flag ? 1 : 0; }

private:
	char project[80];
	char description[80];
	char modeller[80];
	int day, month, year;
	unsigned char title_block = 1;
	unsigned char colour_legend = 0;
	int legend[4] = {0, 0, 0, 0};
};

// The installed record, or the print devices' own.
PRINT_INFO &Print_Info();
// Installs the program's record (not owned; null goes back to the print devices' own).
void Set_Print_Info(PRINT_INFO *info);
// The print devices' own record.
PRINT_INFO_RECORD &Own_Print_Info();
