// A growable array of plain values for large working buffers that are written whole
// before they are read: its room is not cleared, and a room from a quarter of a megabyte up
// comes from huge blocks (hugemem.h), so that the first pass over it does not fault in four
// kilobytes at a time (a fault of four kilobytes costs about as much as clearing 64 of them).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/hugemem.h"

template <class T>
class BULK_ARRAY
{
	static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
		"plain values only");

public:
	BULK_ARRAY() = default;
	~BULK_ARRAY() { Release(); }
	BULK_ARRAY(const BULK_ARRAY &) = delete;
	BULK_ARRAY &operator=(const BULK_ARRAY &) = delete;

	// count values whose contents are undefined until written; what was held is lost
	// when the room has to grow.
	void resize(size_t count)
	{
		if (count > room)
		{
			Release();
			const size_t bytes = count * sizeof(T);
			huge = bytes >= HUGE_BLOCK / 8;
			void *block = huge ? Huge_Block_Alloc(bytes, false) : Plain_Block_Alloc(bytes);
			values = static_cast<T *>(block);
			room = huge ? (bytes + HUGE_BLOCK - 1) / HUGE_BLOCK * HUGE_BLOCK / sizeof(T) : count;
		}
		used = count;
	}
	// No values; the room stays for the next resize.
	void clear() { used = 0; }
	size_t size() const { return used; }
	bool empty() const { return used == 0; }
	T *data() { return values; }
	const T *data() const { return values; }
	T &operator[](size_t i) { return values[i]; }
	const T &operator[](size_t i) const { return values[i]; }

private:
	void Release()
	{
		if (huge)
			Huge_Block_Free(values);
		else
			std::free(values);
		values = nullptr;
		room = used = 0;
		huge = false;
	}

	T *values = nullptr;
	size_t room = 0, used = 0;
	bool huge = false;
};

// Storage whose elements are not zeroed when made (resize leaves them as they are): for
// vectors that are written before they are read.
template <class T> struct UNZEROED : std::allocator<T>
{
	template <class U> struct rebind
	{
		using other = UNZEROED<U>;
	};
	UNZEROED() = default;
	template <class U> UNZEROED(const UNZEROED<U> &) {}
	template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
	template <class U, class... A> void construct(U *p, A &&...a)
	{
		::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
	}
};

// Room from huge blocks for vectors written before they are read (as UNZEROED): a room
// BLOCKS::Huge(bytes) takes comes from BLOCKS::Take(bytes) and goes back by
// BLOCKS::Give(block, bytes), so that it is neither faulted in four kilobytes at a time nor
// cleared anew when it is used again; other rooms come from the heap.
template <class T, class BLOCKS> struct HUGE_ROOM : UNZEROED<T>
{
	template <class U> struct rebind
	{
		using other = HUGE_ROOM<U, BLOCKS>;
	};
	HUGE_ROOM() = default;
	template <class U> HUGE_ROOM(const HUGE_ROOM<U, BLOCKS> &) {}
	T *allocate(size_t count)
	{
		const size_t bytes = count * sizeof(T);
		return BLOCKS::Huge(bytes) ? static_cast<T *>(BLOCKS::Take(bytes)) : UNZEROED<T>::allocate(count);
	}
	void deallocate(T *values, size_t count)
	{
		const size_t bytes = count * sizeof(T);
		if (BLOCKS::Huge(bytes))
			BLOCKS::Give(values, bytes);
		else
			UNZEROED<T>::deallocate(values, count);
	}
};
template <class T, class U, class BLOCKS> bool operator==(const HUGE_ROOM<T, BLOCKS> &, const HUGE_ROOM<U, BLOCKS> &)
{
	return true;
}
