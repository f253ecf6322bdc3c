// The resource store: named images and icons read from the kit's resource file
// ("DIR_WIN.DAT" in the program folder). Each entry holds one or more pictures of the same
// size; icons may have a second picture (an animation frame).
#pragma once

#include <string>
#include <vector>

class GDI_BITMAP;

class UI_RESOURCE_STORE
{
public:
	enum { IMAGE = 1, ICON = 2 };

	// Opens and reads the file (found without regard to letter case). A file that cannot
	// be opened or read sets Error(); the store then holds nothing.
	UI_RESOURCE_STORE(const char *fileName, int readOnly = 1);
	~UI_RESOURCE_STORE();
	UI_RESOURCE_STORE(const UI_RESOURCE_STORE &) = delete;
	UI_RESOURCE_STORE &operator=(const UI_RESOURCE_STORE &) = delete;

	// 0 when the store was read; else the reason, in ErrorText().
	int Error() const { return error; }
	const char *ErrorText() const { return errorText.c_str(); }
	const char *File_Name() const { return fileName.c_str(); }

	int Count() const { return (int)entries.size(); }
	const char *Name(int index) const;
	int Kind(const char *name) const; // IMAGE, ICON or 0
	int Pictures(const char *name) const;
	// A picture of an entry (names compare without regard to case); null when absent.
	const GDI_BITMAP *Picture(const char *name, int picture = 0) const;

	// Writes a store file (the build tool makes DIR_WIN.DAT with it). 1 when written.
	struct ENTRY_SOURCE
	{
		std::string name;
		int kind;
		std::vector<const GDI_BITMAP *> pictures;
	};
	static int Write(const char *fileName, const std::vector<ENTRY_SOURCE> &entries);

private:
	struct ENTRY
	{
		std::string name;
		int kind;
		std::vector<GDI_BITMAP *> pictures;
	};
	const ENTRY *Find(const char *name) const;
	int Read(FILE *file, long size);
	std::vector<ENTRY> entries;
	std::string fileName;
	int error = 0;
	std::string errorText;
};
