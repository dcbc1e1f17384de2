// A record of what happened on the bench, read two ways: the whole history
// (summaries, tests) and what is new since the last query (the scripts'
// "show" commands).
#pragma once

#include <cstddef>
#include <vector>

namespace bench {

template <typename Record>
class Log {
 public:
  void add(const Record& r) { records_.push_back(r); }
  const std::vector<Record>& all() const { return records_; }
  // Everything added since the last take.
  std::vector<Record> take() {
    std::vector<Record> fresh(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
    taken_ = records_.size();
    return fresh;
  }

 private:
  std::vector<Record> records_;
  std::size_t taken_ = 0;
};

}  // namespace bench
