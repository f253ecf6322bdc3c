#include "properties/install.h"

#include "properties/propdef.h"
#include "shell/prop_mod.h"

void Install_Property_Services()
{
	Set_Property_Reader(K_TABLE, Read_K_Property);
	Set_Property_Reader(S_TABLE, Read_Storage_Property);
	Set_Property_Reader(R_TABLE, Read_Recharge_Property);
	Set_Property_Reader(E_TABLE, Read_ET_Property);
}
