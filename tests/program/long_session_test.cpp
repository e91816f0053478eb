// A week of use in one run: the program loop must not deepen the stack or keep memory from
// one round trip between the screens to the next.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/program.hpp"
#include "support/test_platform.hpp"

namespace {

// Blocks of memory handed out and not yet given back, by every allocation of this program.
std::atomic<long long> liveBlocks{0};

}  // namespace

void* operator new(std::size_t size) {
  ++liveBlocks;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  --liveBlocks;
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace solvek {
namespace {

using testing::ScriptedKeyboard;
using testing::TestPlatform;

// The sanitizers make every trip many times slower; a tenth of the trips still passes
// every checkpoint below, where a deepening stack or a leak of one block a trip would show.
#ifdef SOLVEK_SANITIZED
constexpr int kRoundTrips = 10'000;
#else
constexpr int kRoundTrips = 100'000;
#endif

/// Opens a site, then goes round menu -> spreadsheet -> menu -> file manager -> menu a
/// given number of times, noting the stack depth and the live memory of each round trip
/// at the same key, then exits. Each trip's keys are added as the last one is used up.
class RoundTrips {
 public:
  RoundTrips(ScriptedKeyboard& keyboard, int roundTrips)
      : keyboard_(keyboard), roundTrips_(roundTrips) {
    keyboard_.add({kEnter, "LONG", kDown, "38.5", kDown, "18", kDown, "79", kDown, kF1});
    keyboard_.onEveryWait([this] { atWait(); });
  }

  std::vector<std::uintptr_t> stackDepths;  // bytes below the first round trip's frame
  std::vector<long long> liveBlocksAtTrip;
  std::vector<int> tripsNoted;

 private:
  void atWait() {
    if (keyboard_.remaining() != 0) return;
    noteRoundTrip();
    if (roundTrip_ == roundTrips_) {
      keyboard_.add({kEsc, kEsc, "Y"});
      return;
    }
    // On the spreadsheet: Esc saves and goes to the menu, F1 back to the table held in
    // memory, Esc, F3 the file manager, Esc the menu afresh, F1 reads the site again.
    keyboard_.add({kEsc, kF1, kEsc, kF3, kEsc, kF1});
    ++roundTrip_;
  }

  void noteRoundTrip() {
    const bool noted = roundTrip_ == 1 || roundTrip_ == 1000 ||
                       roundTrip_ % (roundTrips_ / 4) == 0 || roundTrip_ == roundTrips_;
    if (!noted || (!tripsNoted.empty() && tripsNoted.back() == roundTrip_)) return;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (stackBase_ == 0) stackBase_ = here;
    stackDepths.push_back(stackBase_ - here);
    liveBlocksAtTrip.push_back(liveBlocks.load());
    tripsNoted.push_back(roundTrip_);
  }

  ScriptedKeyboard& keyboard_;
  int roundTrips_;
  int roundTrip_ = 0;
  std::uintptr_t stackBase_ = 0;
};

TEST(LongSession, ManyRoundTripsKeepStackAndMemoryFlat) {
  TestPlatform machine;
  RoundTrips trips(machine.keyboard, kRoundTrips);
  Program program(machine.platform);

  EXPECT_EQ(program.run(), 0);

  ASSERT_EQ(trips.tripsNoted.back(), kRoundTrips);
  for (std::size_t i = 0; i < trips.tripsNoted.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "round trip " << trips.tripsNoted[i]);
    EXPECT_EQ(trips.stackDepths[i], 0u);
    // From the thousandth trip on, everything a trip allocates has been given back.
    if (i > 0) {
      EXPECT_EQ(trips.liveBlocksAtTrip[i], trips.liveBlocksAtTrip[1]);
    }
  }
  EXPECT_EQ(machine.disk.fileCount(), 1u);  // the one site
}

}  // namespace
}  // namespace solvek
