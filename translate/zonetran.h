// The zone input file of the Zone Budget engine (".ZBI"): the zone-budget zone of every cell,
// layer by layer from the top, in the engine's fixed array format. Rewritten whole at every
// translation; nothing reads it back. Inactive cells are zone 0.
#pragma once

#include "translate/tran_bas.h"

#include <cstdint>
#include <memory>
#include <string>

class MODEL_DOMAIN;

// The records of the zone file, written by one fixed sequence (Translate) over items a
// derived writer may replace.
class ZONE_BUDGET_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	int Translate() override;

protected:
	virtual int Get_Layers() = 0;
	virtual int Get_Rows() = 0;
	virtual int Get_Columns() = 0;
	virtual int Write_Layers() = 0;
	virtual int Write_Rows() = 0;
	virtual int Write_Columns() = 0;
	virtual int Fill_Zones(int layer) = 0;
	virtual int Write_Zones(int layer) = 0;
	virtual int Write_Extra_Records() = 0;
	virtual int Write_End() = 0;
	// The domain layers from the top down (the engine's layer 1 first).
	virtual int Layer_Count() const = 0;
};

class ZONE_TRANSLATOR : public ZONE_BUDGET_PACKAGE
{
public:
	// The grid must not change between construction and Translate: the zone table is sized
	// here.
	ZONE_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name);

	// The zone of one cell of the layer filled last (domain column and row).
	int Zone(int column, int row) const;

protected:
	int Get_Layers() override;
	int Get_Rows() override;
	int Get_Columns() override;
	int Write_Layers() override;
	int Write_Rows() override;
	int Write_Columns() override;
	int Fill_Zones(int layer) override;
	int Write_Zones(int layer) override;
	int Write_Extra_Records() override;
	int Write_End() override;
	int Layer_Count() const override { return layers; }

	int32_t layers = 0;
	int32_t rows = 0;
	int32_t columns = 0;
	// One layer's zones, [column][row].
	std::unique_ptr<std::unique_ptr<int32_t[]>[]> zones;
	int table_columns = 0;
	int table_rows = 0;
};
