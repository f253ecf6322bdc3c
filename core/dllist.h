// The system's one collection: a doubly linked list of item pointers with a built-in
// cursor. Callers walk it with First / Next (or Current_Link); the list's own
// operations move the cursor as documented beside each of them.
#pragma once

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

class LINK_BASE
{
public:
	LINK_BASE *next = nullptr;
	LINK_BASE *prev = nullptr;
	virtual ~LINK_BASE() {}
};

template <class T> class LINK : public LINK_BASE
{
public:
	T *item;
	int owns;
	LINK(T *item_, int owns_) : item(item_), owns(owns_) {}
	~LINK() override
	{
		if (owns && item)
			delete item;
	}
};

template <class T> class FAST_LINK : public LINK_BASE
{
public:
	T *item = nullptr;
};

class DL_LIST_BASE
{
public:
	DL_LIST_BASE() {}
	virtual ~DL_LIST_BASE() {}
	DL_LIST_BASE(const DL_LIST_BASE &) = delete;
	DL_LIST_BASE &operator=(const DL_LIST_BASE &) = delete;

	int Count() const { return count; }
	int Position() const { return position; }
	LINK_BASE *Current_Link() const { return cursor; }

	void Go_First()
	{
		cursor = head;
		if (head)
			position = 1;
	}
	void Go_Last()
	{
		cursor = tail;
		if (tail)
			position = count;
	}
	void Step_Forward()
	{
		if (!cursor)
			return;
		cursor = cursor->next;
		if (cursor)
			++position;
	}
	void Step_Back()
	{
		if (!cursor)
			return;
		cursor = cursor->prev;
		if (cursor)
			--position;
	}
	// Exchanges the links of two lists, cursors with them; neither may draw its links from
	// a pool.
	void Swap_Links(DL_LIST_BASE &other) noexcept
	{
		std::swap(head, other.head);
		std::swap(tail, other.tail);
		std::swap(cursor, other.cursor);
		std::swap(position, other.position);
		std::swap(count, other.count);
	}
	void Append_Link(LINK_BASE *link)
	{
		if (head)
		{
			tail->next = link;
			link->prev = tail;
			link->next = nullptr;
			tail = link;
		}
		else
		{
			link->prev = link->next = nullptr;
			head = tail = cursor = link;
			position = 1;
		}
		++count;
	}

protected:
	// Unlinks the cursor link and hands it back; the caller disposes of it.
	LINK_BASE *Unlink_Current()
	{
		LINK_BASE *p = cursor;
		if (!p)
			return nullptr;
		if (p == head && p == tail)
		{
			head = tail = cursor = nullptr;
			position = 0;
		}
		else if (p == head)
		{
			head = p->next;
			head->prev = nullptr;
			cursor = head;
			position = 1;
		}
		else if (p == tail)
		{
			tail = p->prev;
			tail->next = nullptr;
			cursor = tail;
			position = count - 1;
		}
		else
		{
			p->prev->next = p->next;
			p->next->prev = p->prev;
			cursor = p->next;
		}
		--count;
		return p;
	}

	LINK_BASE *head = nullptr;
	LINK_BASE *tail = nullptr;
	LINK_BASE *cursor = nullptr;
	int position = 0;
	int count = 0;
};

class DL_LIST_MANIP : public DL_LIST_BASE
{
public:
	explicit DL_LIST_MANIP(int links_not_owned_ = 0) : links_not_owned(links_not_owned_) {}
	~DL_LIST_MANIP() override
	{
		if (links_not_owned || pooled_links)
			return;
		LINK_BASE *link = head;
		while (link)
		{
			LINK_BASE *following = link->next;
			delete link;
			link = following;
		}
	}

	// Unlinks and deletes the cursor link (an owning link deletes its item). Answers 1,
	// also when the cursor is off the list.
	int Remove_Current()
	{
		LINK_BASE *p = Unlink_Current();
		if (p && !pooled_links)
			delete p;
		return 1;
	}

protected:
	int links_not_owned;
	int pooled_links = 0; // links live in a pool released as a whole
};

// Answers > 0 when a belongs after b. Items are passed as they are stored.
typedef int (*DL_COMPARE)(const void *a, const void *b);

template <class T> class DLLIST : public DL_LIST_MANIP
{
public:
	DLLIST() : DL_LIST_MANIP(0) {}
	~DLLIST() override
	{
		if (fast_pool)
		{
			// Owned items go with their list, pool or not.
			if (owns)
				for (LINK_BASE *link = head; link; link = link->next)
					delete static_cast<FAST_LINK<T> *>(link)->item;
			head = tail = cursor = nullptr;
			if (!pool_outside)
				delete[] pool;
		}
	}

	// Whether the links come from a pool (Use_Fast_Pool), not one from the heap for each.
	int Fast_Pool() const { return fast_pool; }

	// Switches an empty list to drawing its links from a pool of the given size.
	void Use_Fast_Pool(int capacity_)
	{
		if (count || fast_pool || capacity_ <= 0)
			return;
		Start_Pool(new FAST_LINK<T>[capacity_], capacity_);
	}
	// The same with the pool's links made in `storage`, room for that many: the caller keeps
	// the storage, which must outlive the list, and frees it.
	void Use_Fast_Pool_In(void *storage, int capacity_)
	{
		if (count || fast_pool || capacity_ <= 0)
			return;
		Start_Pool(new (storage) FAST_LINK<T>[capacity_], capacity_);
		pool_outside = 1;
	}

	void Add(T *item)
	{
		if (!fast_pool)
		{
			// An item handed to an owning list is the list's even when its link cannot be
			// made: it is freed, not leaked, before the failure goes on.
			LINK<T> *link = nullptr;
			try
			{
				link = new LINK<T>(item, owns);
			}
			catch (...)
			{
				if (owns)
					delete item;
				throw;
			}
			Append_Link(link);
			return;
		}
		if (used >= capacity)
		{
			std::fputs("fast pool overflow!\n", stdout);
			return;
		}
		next_free->item = item;
		Append_Link(next_free);
		++next_free;
		++used;
	}

	T *Current_Item() const { return cursor ? Item_Of(cursor) : nullptr; }
	T *Current() const { return Current_Item(); }
	T *First()
	{
		Go_First();
		return Current_Item();
	}
	T *Next()
	{
		Step_Forward();
		return Current_Item();
	}

	// Moves the cursor to position n (1..count) by walking, and answers its item.
	T *Go_To(int n)
	{
		if (n < 1 || n > count)
			return nullptr;
		if (!cursor)
		{
			if (n < count - n)
				Go_First();
			else
				Go_Last();
		}
		while (position < n && cursor)
			Step_Forward();
		while (position > n && cursor)
			Step_Back();
		return Current_Item();
	}

	int Remove()
	{
		// Pool links carry no ownership of their own: the list's setting decides.
		if (fast_pool && owns && cursor)
			delete Item_Of(cursor);
		return Remove_Current();
	}

	// Unlinks the cursor item without deleting it and answers it (null off the list); the
	// caller owns it from then on. The cursor goes on as Remove leaves it.
	T *Take_Current()
	{
		if (!cursor)
			return nullptr;
		T *item = Item_Of(cursor);
		if (!fast_pool)
			static_cast<LINK<T> *>(cursor)->owns = 0;
		Remove_Current();
		return item;
	}

	void Clear()
	{
		while (First())
			Remove();
		// A list of null items still has links to drop.
		while (head)
		{
			Go_First();
			Remove();
		}
		if (fast_pool)
		{
			used = 0;
			next_free = pool;
		}
	}

	void Set_Compare(DL_COMPARE fn) { compare = fn; }

	// Stable bubble sort of the item pointers; the links, with their own ownership, stay.
	void Sort()
	{
		if (!compare || count < 2)
			return;
		int passes = count - 1;
		bool swapped = true;
		while (swapped && passes > 0)
		{
			swapped = false;
			Go_First();
			for (int i = 1; i <= passes; ++i)
			{
				Go_To(i);
				LINK_BASE *a = cursor;
				LINK_BASE *b = a->next;
				if (compare(Item_Of(a), Item_Of(b)) > 0)
				{
					Swap_Items(a, b);
					swapped = true;
				}
			}
			--passes;
		}
	}

	int owns = 1;

protected:
	T *Item_Of(LINK_BASE *link) const
	{
		return fast_pool ? static_cast<FAST_LINK<T> *>(link)->item : static_cast<LINK<T> *>(link)->item;
	}
	void Swap_Items(LINK_BASE *a, LINK_BASE *b)
	{
		if (fast_pool)
			std::swap(static_cast<FAST_LINK<T> *>(a)->item, static_cast<FAST_LINK<T> *>(b)->item);
		else
			std::swap(static_cast<LINK<T> *>(a)->item, static_cast<LINK<T> *>(b)->item);
	}

	void Start_Pool(FAST_LINK<T> *links, int capacity_)
	{
		pool = links;
		next_free = pool;
		used = 0;
		capacity = capacity_;
		fast_pool = 1;
		pooled_links = 1;
	}

	int fast_pool = 0;
	int pool_outside = 0; // the pool's storage is the caller's (Use_Fast_Pool_In)
	FAST_LINK<T> *pool = nullptr;
	FAST_LINK<T> *next_free = nullptr;
	int used = 0;
	int capacity = 0;
	DL_COMPARE compare = nullptr;
};

// An owned text. Set grows the buffer when the text does not fit, so a copy always
// ends with a zero byte.
class STRING_BUFFER
{
public:
	explicit STRING_BUFFER(int capacity_ = 255) : capacity(capacity_ > 0 ? capacity_ : 1)
	{
		text = new char[capacity]();
	}
	~STRING_BUFFER() { delete[] text; }
	STRING_BUFFER(const STRING_BUFFER &) = delete;
	STRING_BUFFER &operator=(const STRING_BUFFER &) = delete;

	void Set(const char *value)
	{
		if (!value)
			value = "";
		int length = static_cast<int>(std::strlen(value));
		if (length + 1 > capacity)
		{
			delete[] text;
			capacity = length + 1;
			text = new char[capacity];
		}
		std::memset(text, 0, static_cast<size_t>(capacity));
		std::memcpy(text, value, static_cast<size_t>(length));
	}
	char *Text() const { return text; }
	int Capacity() const { return capacity; }

private:
	char *text;
	int capacity;
};

// Distinct times in ascending order, optionally below a limit.
class TIME_LIST : public DLLIST<double>
{
public:
	TIME_LIST() { Set_Compare(Compare_Times); }

	void Add(double t)
	{
		bool present = false;
		for (double *v = First(); v; v = Next())
			if (*v == t)
			{
				present = true;
				break;
			}
		if (!present)
			DLLIST<double>::Add(new double(t));
		Sort();
	}
	void Add_Time(double t)
	{
		if (limit < 0.0 || t < limit)
			Add(t);
	}
	void Add_Interval(double a, double b)
	{
		Add_Time(a);
		Add_Time(b);
	}

	// Orders items that begin with a double: 1 when *a > *b, -1 when *a < *b, else 0.
	static int Compare_Times(const void *a, const void *b)
	{
		double x = *static_cast<const double *>(a);
		double y = *static_cast<const double *>(b);
		return x > y ? 1 : (x < y ? -1 : 0);
	}

	double limit = -1.0;
};
