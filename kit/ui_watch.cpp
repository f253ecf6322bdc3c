#include "kit/ui_watch.h"

#include <FL/Fl.H>

namespace {

void Descriptor_Ready(FL_SOCKET, void *data)
{
	static_cast<UI_DESCRIPTOR_WATCH *>(data)->Ready();
}

} // namespace

UI_DESCRIPTOR_WATCH::~UI_DESCRIPTOR_WATCH()
{
	Stop();
}

void UI_DESCRIPTOR_WATCH::Start(int descriptor_, UI_EVENT_MANAGER *manager_, const UI_EVENT &event_)
{
	Stop();
	if (descriptor_ < 0 || !manager_)
		return;
	descriptor = descriptor_;
	manager = manager_;
	event = event_;
	Fl::add_fd(descriptor, FL_READ, Descriptor_Ready, this);
}

void UI_DESCRIPTOR_WATCH::Stop()
{
	if (descriptor < 0)
		return;
	Fl::remove_fd(descriptor, FL_READ);
	descriptor = -1;
}

void UI_DESCRIPTOR_WATCH::Ready()
{
	// A full queue would drop the event, and with the watch off nothing would ever say the
	// descriptor is ready: the watch stays on and puts it once there is room.
	if (!manager || manager->Count() >= manager->Capacity())
		return;
	// Once: the receiver reads what is there and starts the watch again while it waits.
	UI_EVENT_MANAGER *target = manager;
	UI_EVENT ready = event;
	Stop();
	target->Put(ready);
}
