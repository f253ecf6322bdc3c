// UI_DESCRIPTOR_WATCH: puts an event on the kit's queue once a descriptor has something to
// read (or has reached its end), so that a program can wait for another process without
// blocking its windows. Once put, the watch is off until it is started again; while the
// queue is full, the watch stays on and the event waits for room.
#pragma once

#include "kit/ui_evt.h"

class UI_DESCRIPTOR_WATCH
{
public:
	UI_DESCRIPTOR_WATCH() {}
	~UI_DESCRIPTOR_WATCH(); // stops watching; the descriptor stays open
	UI_DESCRIPTOR_WATCH(const UI_DESCRIPTOR_WATCH &) = delete;
	UI_DESCRIPTOR_WATCH &operator=(const UI_DESCRIPTOR_WATCH &) = delete;

	// Watches the descriptor; `event` goes to the manager's queue when it can be read.
	// Starting again replaces what was watched.
	void Start(int descriptor, UI_EVENT_MANAGER *manager, const UI_EVENT &event);
	void Stop();
	int Watching() const { return descriptor >= 0; }

	void Ready(); // called by the native loop

private:
	int descriptor = -1;
	UI_EVENT_MANAGER *manager = nullptr;
	UI_EVENT event;
};
