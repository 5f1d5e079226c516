// A game in the steady state of a run allocates nothing: whatever a run allocates is set up once,
// so a run of many games costs the same memory as a run of a few. The test program's operator new
// counts every allocation; two runs of the same seed and settings that differ only in the number
// of games must allocate the same number of times.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sim/run.h"
#include "tests/sim/sim_support.h"

namespace {

std::atomic<unsigned long long> allocations{0};

void* CountedAllocation(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form that is freed by the plain deletes below is replaced, the nothrow ones too (the
// standard library's temporary buffers use them), so that no memory crosses allocators.
void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct AllocationCase {
  const char* name;
  int speed, skip;
};

void PrintTo(const AllocationCase& c, std::ostream* out) { *out << c.name; }

class SteadyStateAllocationTest : public testing::TestWithParam<AllocationCase> {};

unsigned long long AllocationsOfRun(const AllocationCase& c, long long games) {
  sim::RunSettings settings;
  settings.machine.seed = 6;  // a seed whose credit lasts 3000 games at each of the settings below
  settings.machine.speed = c.speed;
  settings.machine.skip = c.skip;
  settings.game_limit = games;
  const unsigned long long before = allocations.load();
  const sim::RunResult result = sim::PlayRun(settings);
  const unsigned long long after = allocations.load();
  EXPECT_EQ(result.games, games) << "the run ended before its game limit";
  return after - before;
}

TEST_P(SteadyStateAllocationTest, MoreGamesAllocateNothingMore) {
  const AllocationCase& c = GetParam();
  // Bonuses, JAC games, replays and payouts all come round within these games.
  const unsigned long long few = AllocationsOfRun(c, 300);
  const unsigned long long many = AllocationsOfRun(c, 3000);
  EXPECT_GT(few, 0u) << "the counting allocator is not in use";
  EXPECT_EQ(many, few) << (many - few) << " allocations in games 301 to 3000";
}

INSTANTIATE_TEST_SUITE_P(Settings, SteadyStateAllocationTest,
                         testing::Values(AllocationCase{"Defaults", 2, 7}, AllocationCase{"Speed0Skip10", 0, 10},
                                         AllocationCase{"Speed9Skip0", 9, 0}),
                         [](const testing::TestParamInfo<AllocationCase>& c) { return c.param.name; });

}  // namespace
