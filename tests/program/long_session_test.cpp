// A week of use in one run: the program loop must not deepen the stack or keep memory from
// one round trip between the screens to the next.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "program.hpp"
#include "support/fake_devices.hpp"
#include "support/memory_disk.hpp"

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

using testing::CountingSpeaker;
using testing::FixedClock;
using testing::MemoryDisk;

/// Opens a site, then goes round menu -> spreadsheet -> menu -> file manager -> menu a
/// given number of times, noting the stack depth and the live memory of each round trip
/// at the same key, then exits.
class RoundTripKeyboard : public Keyboard {
 public:
  explicit RoundTripKeyboard(int roundTrips) : roundTrips_(roundTrips) {}

  Key nextKey() override {
    if (opening_ < kOpening.size()) return Key::fromCode(kOpening[opening_++]);
    if (tripKey_ == 0) noteRoundTrip();
    if (roundTrip_ == roundTrips_) return Key::fromCode(kClosing[closing_++ % kClosing.size()]);
    const KeyCode code = kRoundTrip[tripKey_];
    tripKey_ = (tripKey_ + 1) % kRoundTrip.size();
    if (tripKey_ == 0) ++roundTrip_;
    return Key::fromCode(code);
  }

  std::vector<std::uintptr_t> stackDepths;  // bytes below the first round trip's frame
  std::vector<long long> liveBlocksAtTrip;
  std::vector<int> tripsNoted;

 private:
  static constexpr std::array<KeyCode, 18> kOpening = {kEnter, 'L',   'O', 'N', 'G',   kDown,
                                                       '3',    '8',   '.', '5', kDown, '1',
                                                       '8',    kDown, '7', '9', kDown, kF1};
  // On the spreadsheet: Esc saves and goes to the menu, F1 back to the table held in
  // memory, Esc, F3 the file manager, Esc the menu afresh, F1 reads the site again.
  static constexpr std::array<KeyCode, 6> kRoundTrip = {kEsc, kF1, kEsc, kF3, kEsc, kF1};
  static constexpr std::array<KeyCode, 3> kClosing = {kEsc, kEsc, 'Y'};

  void noteRoundTrip() {
    const bool noted = roundTrip_ == 1 || roundTrip_ == 1000 || roundTrip_ % 25'000 == 0 ||
                       roundTrip_ == roundTrips_;
    if (!noted || (!tripsNoted.empty() && tripsNoted.back() == roundTrip_)) return;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (stackBase_ == 0) stackBase_ = here;
    stackDepths.push_back(stackBase_ - here);
    liveBlocksAtTrip.push_back(liveBlocks.load());
    tripsNoted.push_back(roundTrip_);
  }

  int roundTrips_;
  std::size_t opening_ = 0;
  std::size_t tripKey_ = 0;
  std::size_t closing_ = 0;
  int roundTrip_ = 0;
  std::uintptr_t stackBase_ = 0;
};

TEST(LongSession, HundredThousandRoundTripsKeepStackAndMemoryFlat) {
  constexpr int kRoundTrips = 100'000;
  Console console;
  RoundTripKeyboard keyboard(kRoundTrips);
  MemoryDisk disk;
  FixedClock clock;
  CountingSpeaker speaker;
  Platform platform{console, keyboard, disk, clock, speaker};
  Program program(platform);

  EXPECT_EQ(program.run(), 0);

  ASSERT_EQ(keyboard.tripsNoted.back(), kRoundTrips);
  for (std::size_t i = 0; i < keyboard.tripsNoted.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "round trip " << keyboard.tripsNoted[i]);
    EXPECT_EQ(keyboard.stackDepths[i], 0u);
    // From the thousandth trip on, everything a trip allocates has been given back.
    if (i > 0) {
      EXPECT_EQ(keyboard.liveBlocksAtTrip[i], keyboard.liveBlocksAtTrip[1]);
    }
  }
  EXPECT_EQ(disk.fileCount(), 1u);  // the one site
}

}  // namespace
}  // namespace solvek
