#include "kit/ui_evt.h"

#include "core/gvassert.h"
#include "kit/ui_native.h"

#include <algorithm>
#include <cstdio>

// ---------------------------------------------------------------- events

static EVENT_TYPE serving[KIT_COMMAND_DEPTH];

const EVENT_TYPE *Kit_Serving_Commands()
{
	return serving;
}

void Kit_Serve_Commands(const EVENT_TYPE *commands)
{
	for (int i = 0; i < KIT_COMMAND_DEPTH; ++i)
		serving[i] = commands ? commands[i] : 0;
}

UI_EVENT UI_EVENT::Chosen(EVENT_TYPE value)
{
	UI_EVENT event(value);
	event.chosen = 1;
	event.commands[0] = value;
	for (int i = 1; i < KIT_COMMAND_DEPTH; ++i)
		event.commands[i] = serving[i - 1];
	return event;
}

EVENT_TYPE UI_EVENT::InputType() const
{
	if (type == E_MSWINDOWS)
	{
		if (message.message >= WM_MOUSEMOVE && message.message <= WM_MBUTTONDBLCLK)
			return E_MOUSE;
		if (message.message >= WM_KEYDOWN && message.message <= WM_SYSCHAR)
			return E_KEY;
	}
	return type;
}

// ---------------------------------------------------------------- devices

EVENT_TYPE UI_DEVICE::Event(const UI_EVENT &event)
{
	if (event.type <= D_OFF && event.type >= DM_DRAG_COPY_MULTIPLE)
		state = event.type;
	return state;
}

EVENT_TYPE UID_MOUSE::Event(const UI_EVENT &event)
{
	if (event.type <= DM_VIEW && event.type >= DM_DRAG_COPY_MULTIPLE && event.type != state)
	{
		state = event.type;
		Native_Set_Cursor(state);
	}
	else if (event.type <= D_OFF && event.type > DM_VIEW)
		UI_DEVICE::Event(event);
	return state;
}

UID_TIMER::UID_TIMER(DEVICE_STATE state_, unsigned interval_) : UI_DEVICE(E_TIMER, state_), interval(interval_ ? interval_ : 1)
{
}

UID_TIMER::~UID_TIMER()
{
	Disarm();
}

EVENT_TYPE UID_TIMER::Event(const UI_EVENT &event)
{
	if (event.type == D_ON || event.type == D_OFF)
	{
		state = event.type;
		if (state == D_ON && eventManager)
			Arm();
		else
			Disarm();
	}
	return state;
}

static void Timer_Callback(void *data)
{
	((UID_TIMER *)data)->Tick();
	Fl::repeat_timeout(((UID_TIMER *)data)->Interval() / 1000.0, Timer_Callback, data);
}

void UID_TIMER::Arm()
{
	if (armed)
		return;
	armed = 1;
	Fl::add_timeout(interval / 1000.0, Timer_Callback, this);
}

void UID_TIMER::Disarm()
{
	if (!armed)
		return;
	armed = 0;
	Fl::remove_timeout(Timer_Callback, this);
}

void UID_TIMER::Tick()
{
	if (!eventManager || state != D_ON)
		return;
	// One tick at a time: a slow program is not buried under ticks it cannot take. None while
	// the user's input waits: the program's ticks would keep it waiting for ever.
	if (eventManager->Input_Waiting())
		return;
	UI_EVENT queued;
	for (int i = 0; eventManager->Queued(i, queued); ++i)
		if (queued.type == E_TIMER && queued.data == this)
			return;
	UI_EVENT tick(E_TIMER);
	tick.data = this;
	eventManager->Put(tick);
}

// ---------------------------------------------------------------- event manager

UI_EVENT_MANAGER::UI_EVENT_MANAGER(UI_DISPLAY *display_, int queueSize)
	: display(display_), capacity(queueSize > 0 ? queueSize : QUEUE_SIZE)
{
	queue = new UI_EVENT[capacity];
}

UI_EVENT_MANAGER::~UI_EVENT_MANAGER()
{
	while (firstDevice)
	{
		UI_DEVICE *device = firstDevice;
		Subtract(device);
		delete device;
	}
	delete[] queue;
}

static void Log_Queue_Full(const UI_EVENT &event) noexcept
{
	// Events are put from inside long work too, where the log's name may find no memory:
	// the event is dropped all the same.
	try
	{
		if (FILE *log = std::fopen(Gv_Temp_File("gvdr.log").c_str(), "a"))
		{
			std::fprintf(log, "UI_EVENT_MANAGER::Put: event queue full, event %d dropped\n", event.type);
			std::fclose(log);
		}
	}
	catch (...)
	{
	}
}

int UI_EVENT_MANAGER::Put(const UI_EVENT &event, int where)
{
	if (count >= capacity)
	{
		Log_Queue_Full(event);
		return -1;
	}
	UI_EVENT &slot = queue[where == Q_BEGIN ? (head = (head + capacity - 1) % capacity) : (head + count) % capacity];
	slot = event;
	// Input stands for itself; the program's own steps carry on the command they serve.
	if (!slot.commands[0] && slot.type != E_MSWINDOWS && slot.type != E_MOUSE && slot.type != E_KEY &&
		slot.type != E_TIMER)
		for (int i = 0; i < KIT_COMMAND_DEPTH; ++i)
			slot.commands[i] = serving[i];
	++count;
	return 0;
}

// 1 when `event`, a move of the pointer, replaces `last`, a move in the same window with the
// same buttons held (both held for the native layer's widgets, or neither).
static int Same_Move(const UI_EVENT &last, const UI_EVENT &event)
{
	return last.type == E_MSWINDOWS && last.message.message == WM_MOUSEMOVE && last.message.hwnd == event.message.hwnd &&
		last.message.wParam == event.message.wParam && last.Target() == event.Target() &&
		(last.held != 0) == (event.held != 0);
}

int UI_EVENT_MANAGER::Put_Mouse_Move(const UI_EVENT &event)
{
	if (count > 0)
	{
		UI_EVENT &last = queue[(head + count - 1) % capacity];
		if (Same_Move(last, event))
		{
			last = event;
			return 0;
		}
	}
	return Put(event);
}

void UI_EVENT_MANAGER::Put_Input(const UI_EVENT &event)
{
	// Input is put inside FLTK's dispatch, within long work too: input that finds no
	// memory is dropped, and said, as an event that finds the queue full.
	try
	{
		if (input.size() < INPUT_WAITING_MAX)
		{
			input.push_back(event);
			return;
		}
	}
	catch (...)
	{
	}
	if (event.held)
		Native_Forget_Input(event.held);
	Log_Queue_Full(event);
}

void UI_EVENT_MANAGER::Put_Input_Before_Held(const UI_EVENT &event)
{
	auto first = std::find_if(input.begin(), input.end(), [](const UI_EVENT &waiting) { return waiting.held != 0; });
	if (first == input.end() || input.size() >= INPUT_WAITING_MAX)
	{
		Put_Input(event);
		return;
	}
	try
	{
		input.insert(first, event);
	}
	catch (...)
	{
		Log_Queue_Full(event);
	}
}

void UI_EVENT_MANAGER::Put_Input_Move(const UI_EVENT &event)
{
	if (!input.empty() && Same_Move(input.back(), event))
	{
		if (input.back().held && input.back().held != event.held)
			Native_Forget_Input(input.back().held);
		input.back() = event;
	}
	else
		Put_Input(event);
}

void UI_EVENT_MANAGER::Take_Input()
{
	while (count == 0 && !input.empty())
	{
		UI_EVENT next = input.front();
		input.pop_front();
		// Input the native layer held goes to its widgets now; what they make of it (the raw
		// message, a field's focus, a button's action) is put on the queue.
		if (next.held)
			Native_Replay_Input(next.held);
		else
			Put(next);
	}
}

int UI_EVENT_MANAGER::Queued(int index, UI_EVENT &event) const
{
	if (index < 0 || index >= count)
		return 0;
	event = queue[(head + index) % capacity];
	return 1;
}

void UI_EVENT_MANAGER::Flush()
{
	for (int i = 0; i < count; ++i)
		queue[(head + i) % capacity] = UI_EVENT();
	head = 0;
	count = 0;
	for (const UI_EVENT &waiting : input)
		if (waiting.held)
			Native_Forget_Input(waiting.held);
	input.clear();
}

static int Anything_Can_Come(const UI_EVENT_MANAGER *manager)
{
	for (UI_DEVICE *device = manager->First(); device; device = device->Next())
		if (device->type == E_TIMER && device->state == D_ON)
			return 1;
	return 0;
}

int UI_EVENT_MANAGER::Get(UI_EVENT &event, int flags)
{
	// The program asks for its next event: it is through with the last one.
	if (!(flags & Q_NO_DESTROY))
		working = 0;
	// Whatever the native layer has waiting comes first, so input keeps its order.
	Native_Pump(0);
	Take_Input();
	while (count == 0)
	{
		if (flags & Q_NO_BLOCK)
			return -1;
		if (idleHook)
		{
			idleHook();
			if (count)
				break;
		}
		int windows = Native_Pump(0);
		Take_Input();
		if (count)
			break;
		if (!windows && !Anything_Can_Come(this))
		{
			// Nothing shown and nothing ticking: no event can ever come.
			event = UI_EVENT();
			return 0;
		}
		Native_Pump(1);
		Take_Input();
	}
	event = queue[head];
	if (!(flags & Q_NO_DESTROY))
	{
		queue[head] = UI_EVENT();
		head = (head + 1) % capacity;
		--count;
		working = 1;
	}
	Native_Work_Begins();
	return 0;
}

int Kit_Keep_Painted()
{
	return Native_Keep_Painted();
}

double Kit_Work_Seconds()
{
	return Native_Work_Seconds();
}

void Kit_Set_Work_Pace(int first_ms, int every_ms)
{
	Native_Set_Work_Pace(first_ms, every_ms);
}

void Kit_Set_Work_Hold(int (*hold)())
{
	Native_Set_Work_Hold(hold);
}

void Kit_Set_Dropped_Input_Teller(void (*tell)(int ended))
{
	Native_Set_Dropped_Input_Teller(tell);
}

void UI_EVENT_MANAGER::Add(UI_DEVICE *device)
{
	if (!device || device->eventManager == this)
		return;
	device->eventManager = this;
	device->previous = lastDevice;
	device->next = nullptr;
	if (lastDevice)
		lastDevice->next = device;
	else
		firstDevice = device;
	lastDevice = device;
	// Devices that run by themselves start once they belong to a manager.
	device->Event(UI_EVENT(device->state));
}

void UI_EVENT_MANAGER::Subtract(UI_DEVICE *device)
{
	if (!device || device->eventManager != this)
		return;
	DEVICE_STATE state = device->state;
	if (device->type == E_TIMER)
		device->Event(UI_EVENT(D_OFF));
	device->state = state;
	if (device->previous)
		device->previous->next = device->next;
	else
		firstDevice = device->next;
	if (device->next)
		device->next->previous = device->previous;
	else
		lastDevice = device->previous;
	device->next = device->previous = nullptr;
	device->eventManager = nullptr;
}

UI_DEVICE *UI_EVENT_MANAGER::Get_Device(DEVICE_TYPE type) const
{
	for (UI_DEVICE *device = firstDevice; device; device = device->next)
		if (device->type == type)
			return device;
	return nullptr;
}

DEVICE_STATE UI_EVENT_MANAGER::DeviceState(DEVICE_TYPE type, DEVICE_STATE state)
{
	UI_DEVICE *device = Get_Device(type);
	if (!device)
		return D_OFF;
	return device->Event(UI_EVENT(state));
}
