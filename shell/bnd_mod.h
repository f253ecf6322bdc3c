// The boundary group: stands for the five boundary edit modules in the boundary modes and
// reads and writes the project's boundary file.
#pragma once

#include "shell/grp_mod.h"

#include <string>

class MODEL_DOMAIN;

class BOUNDARY_MODULE : public GROUP_MODULE
{
public:
	explicit BOUNDARY_MODULE(UIW_WINDOW *owner);
	~BOUNDARY_MODULE() override;

	EVENT_TYPE Event(const UI_EVENT &event) override;

	// The edit module of a boundary mode (4 to 8), null for any other.
	MODULE *Edit_Module(int mode) const override;

	// The project path with its last character replaced by 'b'.
	std::string Boundary_File_Name() const;
	// 1 when written. Without a model domain or project nothing is written.
	int Write_Boundary_File();
	// 1 when read or when there is no file; 0 for a file that does not hold what it should
	// or was made for another grid size, which then changes nothing, leaves the reason in
	// Error_Text and is kept as .bak when the file is next written.
	int Read_Boundary_File();

protected:
	std::vector<MODULE *> Edit_Modules() const override { return {edit[0], edit[1], edit[2], edit[3], edit[4]}; }

private:
	void Clear_Flags();
	// The conditions from the boundary file's text; a failure (its reason to `fail`) changes
	// nothing.
	int Read_Conditions(FILE *file, MODEL_DOMAIN *domain, const std::function<int(const std::string &)> &fail);
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;

	MODULE *edit[5] = {nullptr, nullptr, nullptr, nullptr, nullptr}; // constant head, river, GHB, drain, wall
};
