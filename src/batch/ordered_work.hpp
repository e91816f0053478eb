#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace solvek {

/// The three steps of a stream worked in pieces: `read` fills the next piece and says false at
/// the end of the input; `work` may run on any thread, one piece each; `write` takes the pieces
/// in the order they were read.
template <class Piece>
struct OrderedWork {
  std::function<bool(Piece&)> read;
  std::function<void(Piece&)> work;
  std::function<void(Piece&)> write;
};

namespace ordered_work_detail {

template <class Piece>
struct Slot {
  Piece piece;
  bool done = false;
  std::exception_ptr error;
};

// The threads that work the pieces waiting; joined when it goes, after the piece each holds.
template <class Piece>
class Workers {
 public:
  Workers(unsigned count, const std::function<void(Piece&)>& work) : work_(work) {
    threads_.reserve(count);
    for (unsigned i = 0; i < count; ++i)
      threads_.emplace_back([this] { serve(); });
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_)
      thread.join();
  }

  void start(Slot<Piece>& slot) {
    {
      const std::lock_guard lock(mutex_);
      slot.done = false;
      slot.error = nullptr;
      waiting_.push_back(&slot);
    }
    ready_.notify_one();
  }

  void awaitDone(const Slot<Piece>& slot) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return slot.done; });
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      Slot<Piece>& slot = *waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      try {
        work_(slot.piece);
      } catch (...) {
        slot.error = std::current_exception();
      }
      lock.lock();
      slot.done = true;
      done_.notify_all();
    }
  }

  const std::function<void(Piece&)>& work_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable done_;
  std::deque<Slot<Piece>*> waiting_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace ordered_work_detail

/// Works a stream piece by piece on `jobs` threads, with at most `inFlight` pieces read and not
/// yet written, so memory does not grow with the input. One job works on the calling thread
/// alone. An exception from any step ends the run and reaches the caller.
template <class Piece>
void runInOrder(unsigned jobs, std::size_t inFlight, const OrderedWork<Piece>& steps) {
  if (jobs <= 1) {
    Piece piece;
    while (steps.read(piece)) {
      steps.work(piece);
      steps.write(piece);
    }
    return;
  }
  using Slot = ordered_work_detail::Slot<Piece>;
  // Before the workers, so that no worker outlives the pieces it works on.
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<Slot*> free;
  std::deque<Slot*> started;
  ordered_work_detail::Workers<Piece> workers(jobs, steps.work);
  bool ended = false;
  for (;;) {
    while (!ended && started.size() < inFlight) {
      if (free.empty()) {
        slots.push_back(std::make_unique<Slot>());
        free.push_back(slots.back().get());
      }
      Slot* slot = free.back();
      if (!steps.read(slot->piece)) {
        ended = true;
        break;
      }
      free.pop_back();
      workers.start(*slot);
      started.push_back(slot);
    }
    if (started.empty()) return;
    Slot* oldest = started.front();
    workers.awaitDone(*oldest);
    if (oldest->error) std::rethrow_exception(oldest->error);
    steps.write(oldest->piece);
    started.pop_front();
    free.push_back(oldest);
  }
}

}  // namespace solvek
