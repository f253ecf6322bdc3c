#include "particles/install.h"

#include "particles/mpv3tran.h"
#include "particles/part_mod.h"
#include "shell/module.h"
#include "translate/mp_run.h"

#include <vector>

namespace {

// The overlay's objects as the MODPATH run files read them, in the overlay's order.
class OVERLAY_STARTS : public PARTICLE_STARTS
{
public:
	explicit OVERLAY_STARTS(PARTICLE_OVERLAY *overlay)
	{
		if (overlay)
			for (PARTICLE *object = overlay->First(); object; object = overlay->Next())
				objects.push_back(object);
	}
	int Objects() override { return static_cast<int>(objects.size()); }
	int Direction(int object) override { return objects[static_cast<size_t>(object)]->Get_Direction(); }
	int Count(int object) override { return objects[static_cast<size_t>(object)]->Get_Count(); }
	void Position(int object, int i, double &x, double &y, double &z) override
	{
		POINT_3D at = objects[static_cast<size_t>(object)]->Get_Particle_Position(i);
		x = at.x;
		y = at.y;
		z = at.z;
	}
	double Release_Time(int object, int i) override
	{
		return objects[static_cast<size_t>(object)]->Get_Release_Time(i);
	}

private:
	std::vector<PARTICLE *> objects;
};

PARTICLE_STARTS *Particle_Starts(UIW_WINDOW *owner)
{
	void *overlay = owner ? owner->Information(PARTICLE_EDIT_MODULE::RET_PARTICLE_OVERLAY, nullptr) : nullptr;
	return Overlay_Starts(static_cast<PARTICLE_OVERLAY *>(overlay));
}

void Release_Starts(PARTICLE_STARTS *starts)
{
	delete starts;
}

} // namespace

PARTICLE_STARTS *Overlay_Starts(PARTICLE_OVERLAY *overlay)
{
	return new OVERLAY_STARTS(overlay);
}

void Install_Particle_Services()
{
	Set_Module_Maker(KIND_PART, Make_Particle_Module);
	MODPATH_SERVICES &services = MODPATH_Services();
	services.particles = Particle_Starts;
	services.release = Release_Starts;
	services.main_data_writer = Make_MODPATH_Main_Writer;
}
