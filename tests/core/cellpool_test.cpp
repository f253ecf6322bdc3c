/*
 * Checks how a CELL_POOL hands out and takes back cells held in pages of 63. Take_Cell serves from
 * the first page that has room and adds a page when none has; Free_Cell gives the room back and
 * drops a page once its last taken cell is gone. The tests see this from outside, by cell
 * addresses, page counts and the marks left in a cell's position. A pointer into a page is
 * therefore good only while some cell of that page stays taken.
 */
#include "core/cellpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

// Right after Take_Cell all three indices read -2, after Free_Cell -1; Set_Position overwrites the
// mark.
bool Marked(const CELL *cell, int mark)
{
	return cell->Column() == mark && cell->Row() == mark && cell->Layer() == mark;
}

TEST(CellPool, PagesOfSixtyThree)
{
	CELL_POOL pool;
	CELL *first = pool.Take_Cell();
	EXPECT_EQ(pool.Count(), 1);
	EXPECT_EQ(first, &pool.First()->cells[0]);
	EXPECT_TRUE(Marked(first, -2));
	for (int i = 1; i < 63; ++i)
		pool.Take_Cell();
	EXPECT_EQ(pool.Count(), 1);
	EXPECT_EQ(pool.First()->Free_Count(), 0);
	CELL *sixty_fourth = pool.Take_Cell();
	EXPECT_EQ(pool.Count(), 2);
	// Go_To counts pages from 1, so this is the second page, opened by cell 64.
	EXPECT_EQ(sixty_fourth, &pool.Go_To(2)->cells[0]);
}

TEST(CellPool, WhollyFreePageIsDropped)
{
	CELL_POOL pool;
	std::vector<CELL *> cells;
	for (int i = 0; i < 63 + 5; ++i)
		cells.push_back(pool.Take_Cell());
	CELL_PAGE *second = pool.Go_To(2);
	// Free the first page in a scattered order.
	std::vector<int> order(63);
	// 17 and 63 share no factor, so the order 0, 17, 34, 51, 5, ... meets each index once and
	// frees no cell twice.
	for (int i = 0; i < 63; ++i)
		order[i] = (i * 17) % 63;
	for (int k = 0; k < 62; ++k)
	{
		pool.Free_Cell(cells[order[k]]);
		// A freed cell can still be read here because the page keeps at least one taken cell until
		// the free after this loop.
		EXPECT_TRUE(Marked(cells[order[k]], -1));
	}
	EXPECT_EQ(pool.Count(), 2);
	pool.Free_Cell(cells[order[62]]);
	ASSERT_EQ(pool.Count(), 1);
	EXPECT_EQ(pool.First(), second);
	// The remaining page has room, so it serves the next cell.
	CELL *next = pool.Take_Cell();
	// Cells 0 to 4 of this page were taken by the 63 + 5 takes above.
	EXPECT_EQ(next, &second->cells[5]);
	EXPECT_EQ(pool.Count(), 1);
}

TEST(CellPool, FreedRoomIsTakenFirst)
{
	CELL_POOL pool;
	std::vector<CELL *> cells;
	for (int i = 0; i < 3 * 63; ++i)
		cells.push_back(pool.Take_Cell());
	pool.Free_Cell(cells[63 + 40]);
	pool.Free_Cell(cells[5]);
	// The gap at 103 opened first, yet cell 5 comes back first: page order decides, not the order
	// of freeing.
	EXPECT_EQ(pool.Take_Cell(), cells[5]);
	EXPECT_EQ(pool.Take_Cell(), cells[63 + 40]);
	EXPECT_EQ(pool.Count(), 3);
	CELL *fresh = pool.Take_Cell();
	EXPECT_EQ(pool.Count(), 4);
	EXPECT_EQ(fresh, &pool.Go_To(4)->cells[0]);
}

TEST(CellPool, ForeignAndNullCellsAreIgnored)
{
	CELL_POOL pool, other;
	CELL *mine = pool.Take_Cell();
	CELL *theirs = other.Take_Cell();
	CELL loose;
	loose.Set_Position(1, 2, 3);
	pool.Free_Cell(theirs);
	pool.Free_Cell(&loose);
	pool.Free_Cell(nullptr);
	EXPECT_EQ(pool.Count(), 1);
	EXPECT_EQ(pool.First()->taken, 1);
	EXPECT_TRUE(Marked(mine, -2));
	EXPECT_TRUE(Marked(theirs, -2));
}

TEST(CellPool, ReusedCellStartsClean)
{
	CELL_POOL pool;
	// Keeps one cell of the page taken; otherwise freeing the other would drop the page and the
	// same address could not be expected.
	CELL *keep = pool.Take_Cell();
	CELL *cell = pool.Take_Cell();
	cell->Set_Position(4, 5, 6);
	cell->k_zone = 9;
	cell->s_zone = 8;
	cell->r_zone = 7;
	cell->e_zone = 6;
	cell->active = 0;
	cell->bc.type = BC_DRAIN;
	cell->bc.Set_BC_Type(BC_DRAIN);
	cell->bc.Drain_List()->Add(new DRAIN_PERIOD(0, 1, 2, 3));
	cell->bc.Set_Wall(new WALL_RECORD(0, 0, 1, 1, 1));
	pool.Free_Cell(cell);
	CELL *again = pool.Take_Cell();
	ASSERT_EQ(again, cell);
	EXPECT_TRUE(Marked(again, -2));
	EXPECT_EQ(again->k_zone, 1);
	EXPECT_EQ(again->s_zone, 1);
	EXPECT_EQ(again->r_zone, 1);
	EXPECT_EQ(again->e_zone, 1);
	EXPECT_EQ(again->active, 1);
	EXPECT_EQ(again->bc.type, BC_NONE);
	EXPECT_EQ(again->bc.Period_List(), nullptr);
	EXPECT_EQ(again->bc.Wall(), nullptr);
	(void)keep;
}

TEST(CellPool, RandomTakesAndFreesKeepEveryCellAccounted)
{
	// Against a plain model: a cell is handed out once, and the first page with room serves.
	CELL_POOL pool;
	std::mt19937 random(11);
	std::vector<CELL *> held;
	for (int step = 0; step < 20000; ++step)
	{
		if (held.empty() || random() % 3)
		{
			// Counts the full pages passed; if all are full it equals the page count, and
			// first_open + 1 is the page the take must add.
			int first_open = 0;
			for (CELL_PAGE *page = pool.First(); page; page = pool.Next(), ++first_open)
				if (page->Free_Count())
					break;
			CELL *cell = pool.Take_Cell();
			ASSERT_EQ(pool.Current(), pool.Go_To(first_open + 1));
			cell->Set_Position(step % 500, 1, 1);
			held.push_back(cell);
		}
		else
		{
			size_t k = random() % held.size();
			pool.Free_Cell(held[k]);
			held[k] = held.back();
			held.pop_back();
		}
	}
	std::set<CELL *> distinct(held.begin(), held.end());
	EXPECT_EQ(distinct.size(), held.size());
	int taken = 0;
	for (CELL_PAGE *page = pool.First(); page; page = pool.Next())
	{
		EXPECT_GT(page->taken, 0);
		taken += page->taken;
	}
	EXPECT_EQ(taken, static_cast<int>(held.size()));
}

TEST(CellPool, PoolsFilledAndEmptiedOnSeveralThreadsAtOnceShareNoPage)
{
	// As a grid read makes and ends its layers: each thread its own pools, all pages from
	// the one store of blocks. The last pool of each thread is kept until all are done.
	const int THREADS = 8, ROUNDS = 40, CELLS = 63 * 40;
	// Each thread writes only its own slot, and the slots are read after the joins, so no lock is
	// needed.
	std::vector<std::unique_ptr<CELL_POOL>> kept(THREADS);
	std::vector<std::thread> workers;
	for (int t = 0; t < THREADS; ++t)
		workers.emplace_back([t, &kept] {
			for (int round = 0; round < ROUNDS; ++round)
			{
				auto pool = std::make_unique<CELL_POOL>();
				// 2520 cells fill exactly 40 pages, so the check below can read all 63 cells of a
				// page without meeting an untaken one.
				for (int i = 0; i < CELLS; ++i)
					pool->Take_Cell()->Set_Position(t, round, i);
				if (round + 1 == ROUNDS)
					kept[t] = std::move(pool);
			}
		});
	for (std::thread &worker : workers)
		worker.join();
	std::set<CELL_PAGE *> distinct;
	for (int t = 0; t < THREADS; ++t)
	{
		int count = 0, foreign = 0;
		for (CELL_PAGE *page = kept[t]->First(); page; page = kept[t]->Next(), ++count)
		{
			distinct.insert(page);
			for (int i = 0; i < CELL_PAGE::num_per_page; ++i)
				foreign += page->cells[i].Column() != t || page->cells[i].Row() != ROUNDS - 1;
		}
		EXPECT_EQ(count, CELLS / 63);
		EXPECT_EQ(foreign, 0) << "cells of thread " << t << " written by another";
	}
	EXPECT_EQ(distinct.size(), static_cast<size_t>(THREADS * CELLS / 63));
}

} // namespace
