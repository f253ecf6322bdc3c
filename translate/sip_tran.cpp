#include "translate/sip_tran.h"

int SIP_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Write_Int(settings.MXITER, 10);
	Write_Int(settings.NPARM, 10);
	New_Line();
	Write_Real(10, settings.ACCL, 5);
	Write_Real(10, settings.HCLOSE, 5);
	Write_Int(settings.IPCALC, 10);
	Write_Real(10, settings.WSEED, 5);
	Write_Int(settings.IPRSIP, 10);
	New_Line();
	return 1;
}
