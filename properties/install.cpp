#include "properties/install.h"

#include "properties/copyprmt.h"
#include "properties/propdef.h"
#include "shell/gridnav.h"
#include "shell/prop_mod.h"

namespace {

UIW_WINDOW *Make_Copy_Prompt(int polygon, int view, int count, int current, MODULE *owner)
{
	if (polygon)
		return new COPY_POLYGON_PROMPT(8, 1, view, count, current, owner);
	return new COPY_SINGLE_PROMPT(8, 1, view, count, current, owner);
}

} // namespace

void Install_Property_Services()
{
	Set_Property_Reader(K_TABLE, Read_K_Property);
	Set_Property_Reader(S_TABLE, Read_Storage_Property);
	Set_Property_Reader(R_TABLE, Read_Recharge_Property);
	Set_Property_Reader(E_TABLE, Read_ET_Property);
	Grid_Nav_Services().copy_prompt = Make_Copy_Prompt;
}
