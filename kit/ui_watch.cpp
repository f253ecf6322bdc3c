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
	// Once: the receiver reads what is there and starts the watch again while it waits.
	UI_EVENT_MANAGER *target = manager;
	UI_EVENT ready = event;
	Stop();
	if (target)
		target->Put(ready);
}
