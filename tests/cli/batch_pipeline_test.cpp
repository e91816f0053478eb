// Pieces of a stream worked on many threads and written in input order, in bounded memory.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/ordered_work.hpp"
#include "batch/record_chunks.hpp"

namespace solvek {
namespace {

// Runs numbered pieces through runInOrder, whose three steps take a piece, work on it and write
// its result, and cuts CSV text into pieces with RecordChunks. The take and write steps share
// plain counters, so these tests need those two steps never to run at the same time; the work step
// may run on many threads at once. The chunk tests join the pieces again to compare them with the
// input.
struct Numbered {
  int number = 0;
  long result = 0;
};

// Uneven work, so that later pieces often finish before earlier ones.
long unevenWork(int number) {
  long sum = 0;
  // From 0 to 48000 rounds: piece 1 gets 7919 % 97 * 500 = 31000, piece 2 gets 13500 and may
  // finish first.
  const int rounds = (number * 7919) % 97 * 500;
  for (int i = 0; i < rounds; ++i)
    sum += (i ^ number) % 7;
  return sum + number;
}

TEST(OrderedWork, WritesInInputOrderWithAtMostTheGivenPiecesHeld) {
  for (const unsigned jobs : {1U, 2U, 8U}) {
    SCOPED_TRACE(::testing::Message() << jobs << " jobs");
    constexpr int kPieces = 500;
    // Fewer pieces than the 8 jobs of the last round, so the limit must hold even when threads
    // outnumber pieces.
    constexpr std::size_t kInFlight = 6;
    int next = 0;
    int held = 0;
    int mostHeld = 0;
    std::vector<long> written;
    const OrderedWork<Numbered> steps{
        [&](Numbered& piece) {
          // The end is told before `held` is raised, so the call that finds no more input counts
          // no piece.
          if (next == kPieces) return false;
          piece.number = next++;
          mostHeld = std::max(mostHeld, ++held);
          return true;
        },
        [](Numbered& piece) { piece.result = unevenWork(piece.number); },
        [&](Numbered& piece) {
          // A piece counts as held from its taking to its writing, which includes the time it
          // waits, finished, for an earlier one.
          --held;
          written.push_back(piece.result);
        },
    };
    runInOrder(jobs, kInFlight, steps);
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kPieces));
    for (int i = 0; i < kPieces; ++i)
      EXPECT_EQ(written[static_cast<std::size_t>(i)], unevenWork(i)) << "piece " << i;
    EXPECT_LE(mostHeld, static_cast<int>(kInFlight));
  }
}

TEST(OrderedWork, AFailingPieceEndsTheRunAndReachesTheCaller) {
  for (const unsigned jobs : {1U, 4U}) {
    int next = 0;
    std::atomic<int> worked = 0;
    int writtenUpTo = -1;
    const OrderedWork<Numbered> steps{
        [&](Numbered& piece) {
          piece.number = next++;
          return true;  // endless: only the failure ends it
        },
        [&](Numbered& piece) {
          ++worked;
          // Thrown on whichever thread works on the piece; runInOrder must throw it again to its
          // own caller.
          if (piece.number == 40) throw std::runtime_error("piece 40");
        },
        [&](Numbered& piece) { writtenUpTo = piece.number; },
    };
    EXPECT_THROW(runInOrder(jobs, 8, steps), std::runtime_error);
    // Pieces 0 to 39 are still written, and none after 40 is, even if another thread has finished
    // it.
    EXPECT_EQ(writtenUpTo, 39) << jobs << " jobs";
  }
}

std::vector<std::string> chunksOf(const std::string& text, std::size_t bytes,
                                  std::size_t longest = 1 << 20) {
  std::istringstream in(text);
  RecordChunks chunks(in, bytes, longest);
  std::vector<std::string> all;
  std::string chunk;
  while (chunks.next(chunk))
    all.push_back(chunk);
  return all;
}

// Each piece ends at a record's end, never inside quotes, and the pieces join to the input.
TEST(RecordChunks, CutOnlyBetweenRecords) {
  const std::string text = "a,1\r\n\"b\nstill b\",2\n\"c \"\"quoted\"\"\nstill c\",3\nd,4\n\"e\",5";
  // Sizes 1 and 3 are below the shortest record, 4 bytes; 64 is above the whole text.
  for (const std::size_t bytes : {1, 3, 8, 64}) {
    SCOPED_TRACE(::testing::Message() << bytes << " bytes a piece");
    std::string joined;
    for (const std::string& chunk : chunksOf(text, bytes)) {
      EXPECT_TRUE(chunk.ends_with('\n') || chunk == "\"e\",5" || chunk.ends_with("\"e\",5"))
          << chunk;
      // A cut inside quotes would leave an odd count; a doubled quote adds two and changes
      // nothing.
      EXPECT_EQ(std::count(chunk.begin(), chunk.end(), '"') % 2, 0) << chunk;
      joined += chunk;
    }
    EXPECT_EQ(joined, text);
  }
  EXPECT_TRUE(chunksOf("", 8).empty());
}

TEST(RecordChunks, ARecordLongerThanAllowedIsRefused) {
  const std::string text = "a,1\n" + std::string(100, 'x') + "\nb,2\n";
  std::istringstream in(text);
  RecordChunks chunks(in, 16, 64);
  std::string chunk;
  // The long record waits for the next call, so the good one before it is still handed out.
  ASSERT_TRUE(chunks.next(chunk));
  EXPECT_EQ(chunk, "a,1\n");
  EXPECT_THROW(chunks.next(chunk), RecordChunks::RecordTooLong);
}

}  // namespace
}  // namespace solvek
