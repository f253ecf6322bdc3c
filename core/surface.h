// The values of an elevation surface, one a column and row of the grid. A large surface
// takes a share of a huge block kept for reuse (hugemem.h): a model closed and another
// opened finds the memory of its surfaces ready, without the system clearing it anew.
#pragma once

#include <cstddef>

class SURFACE
{
public:
	SURFACE() = default;
	// count values, of no given value; zero: all 0. Throws std::bad_alloc.
	explicit SURFACE(size_t count, bool zero = false);
	~SURFACE() { reset(); }
	SURFACE(SURFACE &&other) noexcept : values(other.values), shared(other.shared)
	{
		other.values = nullptr;
		other.shared = false;
	}
	SURFACE &operator=(SURFACE &&other) noexcept
	{
		if (this != &other)
		{
			reset();
			values = other.values;
			shared = other.shared;
			other.values = nullptr;
			other.shared = false;
		}
		return *this;
	}
	SURFACE(const SURFACE &) = delete;
	SURFACE &operator=(const SURFACE &) = delete;

	float *get() const { return values; }
	float &operator[](size_t i) const { return values[i]; }
	explicit operator bool() const { return values != nullptr; }
	// No values any more.
	void reset();

private:
	float *values = nullptr;
	bool shared = false; // a share of a huge block
};
