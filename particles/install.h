// What the particle subsystem puts into the program at start: the particle edit module of
// mode 14 (Input -> "P&articles") and the MODPATH translation's particle starts and main
// data file writer.
#pragma once

class PARTICLE_OVERLAY;
class PARTICLE_STARTS;

void Install_Particle_Services();

// The overlay's objects (none without an overlay) as the MODPATH run files read them, in the
// overlay's order; the caller deletes it.
PARTICLE_STARTS *Overlay_Starts(PARTICLE_OVERLAY *overlay);
