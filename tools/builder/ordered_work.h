// A small pool of threads that runs numbered pieces of work ahead of a
// caller who takes their results in order: the builder compresses members
// on every core and writes them one after the other, so that the output
// never depends on how many threads there are or which finishes first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class OrderedWork {
 public:
  // Starts `threads` threads (at least one) that run work(0) to
  // work(sizes.size() - 1), each once, in rising order of starting. The
  // results wait in memory until the caller takes them, so the threads run
  // ahead of the piece the caller waits for only as far as the sizes of the
  // pieces after it stay within `budget`: a large piece never holds up the
  // small ones behind it, and memory stays bounded.
  OrderedWork(std::vector<int64_t> sizes, int threads, int64_t budget, std::function<void(size_t)> work);

  // Lets the threads finish the pieces they are running, starts no more, and
  // ends them.
  ~OrderedWork();

  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;

  // Waits until work(index) has run; what it wrote may then be read. The
  // caller waits for the pieces in rising order.
  void WaitFor(size_t index);

 private:
  void RunThread();
  // Whether the next piece may start now (the lock held).
  bool MayStartNext() const;

  std::function<void(size_t)> work_;
  std::vector<int64_t> sizes_;
  int64_t budget_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> done_;
  size_t next_ = 0;      // the next piece to start
  size_t awaited_ = 0;   // the piece the caller waits for or takes next
  int64_t ahead_ = 0;    // the sizes of the started pieces after awaited_
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The number of threads the machine runs at once, at least 1.
int CoreCount();
