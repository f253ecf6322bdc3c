// A watch of long work that fails at every call, as one whose window finds no memory does;
// installed for its life.
#pragma once

#include "core/workstep.h"

#include <atomic>
#include <new>
#include <stdexcept>

class FAILING_WATCH : public WORK_WATCH
{
public:
	FAILING_WATCH() : before(Gv_Set_Work_Watch(this)) {}
	~FAILING_WATCH() override { Gv_Set_Work_Watch(before); }
	FAILING_WATCH(const FAILING_WATCH &) = delete;
	FAILING_WATCH &operator=(const FAILING_WATCH &) = delete;
	// Memory refused, or another failure, by turns.
	void Going_On() override
	{
		if (++steps % 2)
			throw std::bad_alloc();
		throw std::runtime_error("no display");
	}
	void Writing(const std::string &) override { throw std::bad_alloc(); }
	void Note(const std::string &) override { throw std::bad_alloc(); }
	std::atomic<int> steps{0};

private:
	WORK_WATCH *before;
};
