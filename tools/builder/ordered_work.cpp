/*
 * Runs numbered pieces of work on a fixed set of threads while one caller takes the finished
 * pieces in order through WaitFor. Every counter is guarded by mutex_, and every change is
 * announced on changed_: workers wait until MayStartNext allows a piece, and the caller waits
 * until done_[index] is set. ahead_ totals the sizes of started pieces past awaited_, and budget_
 * caps it. A piece at or before awaited_ may always start.
 */
#include "builder/ordered_work.h"

#include <algorithm>

OrderedWork::OrderedWork(std::vector<int64_t> sizes, int threads, int64_t budget, std::function<void(size_t)> work)
    : work_(std::move(work)), sizes_(std::move(sizes)), budget_(budget), done_(sizes_.size(), 0) {
  int started = std::max(threads, 1);
  for (int i = 0; i < started; ++i) threads_.emplace_back(&OrderedWork::RunThread, this);
}

OrderedWork::~OrderedWork() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void OrderedWork::WaitFor(size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The pieces up to the awaited one no longer count as ahead.
  for (size_t i = awaited_ + 1; i <= index && i < next_; ++i) ahead_ -= sizes_[i];
  if (index > awaited_) {
    awaited_ = index;
    changed_.notify_all();
  }
  changed_.wait(lock, [&] { return done_[index] != 0; });
}

bool OrderedWork::MayStartNext() const {
  return next_ < sizes_.size() && (next_ <= awaited_ || ahead_ + sizes_[next_] <= budget_);
}

void OrderedWork::RunThread() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || next_ >= sizes_.size() || MayStartNext(); });
    if (stopping_ || next_ >= sizes_.size()) return;
    size_t index = next_++;
    // A piece the caller already awaits is not counted. WaitFor subtracts the counted pieces as
    // awaited_ moves past them.
    if (index > awaited_) ahead_ += sizes_[index];
    lock.unlock();
    work_(index);
    lock.lock();
    done_[index] = 1;
    changed_.notify_all();
  }
}

int CoreCount() { return std::max(1, int(std::thread::hardware_concurrency())); }
