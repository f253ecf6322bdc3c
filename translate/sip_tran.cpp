/*
 * Writes the SIP settings as two lines of fields asked for at width 10, once an output is open.
 */
#include "translate/sip_tran.h"

#include "core/numfmt.h"

int SIP_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Write_Int(settings.MXITER, 10);
	Write_Int(settings.NPARM, 10);
	New_Line();
	Put(Gv_Field_Text(settings.ACCL, 10));
	Put(Gv_Field_Text(settings.HCLOSE, 10));
	Write_Int(settings.IPCALC, 10);
	Put(Gv_Field_Text(settings.WSEED, 10));
	Write_Int(settings.IPRSIP, 10);
	New_Line();
	return 1;
}
