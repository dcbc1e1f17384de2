// A record of what happened on the bench, read three ways: what is new
// since the last take (the scripts' "show" commands), from a place a
// reader keeps itself (the live panel's pages, read-only), and a short
// history (summaries, tests).  It stays bounded however long a run goes: records
// already shown are kept only as the last kHistory, records not yet shown
// only as the last kPending (the older ones are counted as dropped), and
// a count per kind of record is kept by the caller that needs one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace bench {

template <typename Record>
class Log {
 public:
  static constexpr std::size_t kHistory = 1000;
  static constexpr std::size_t kPending = 100000;

  void add(const Record& r) {
    records_.push_back(r);
    ++total_;
    if (records_.size() - taken_ > kPending) {
      // The shown history goes first, then the oldest not shown.
      records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(taken_));
      taken_ = 0;
      records_.pop_front();
      ++dropped_;
    }
    trim();
  }
  // The records still kept: the last shown ones and all not yet shown.
  const std::deque<Record>& all() const { return records_; }
  // Everything added since the last take (less what was dropped).
  std::vector<Record> take() {
    std::vector<Record> fresh(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
    taken_ = records_.size();
    trim();
    return fresh;
  }
  // Read-only, for readers that keep their own place: at most `most`
  // records from record number `from` on (records are numbered from 0 as
  // they are added), oldest first; those no longer kept are passed over.
  // `next` gets the number to read from next time.
  std::vector<Record> read(std::uint64_t from, std::size_t most, std::uint64_t* next) const {
    const std::uint64_t first_kept = total_ - records_.size();
    const std::uint64_t start = from < first_kept ? first_kept : (from > total_ ? total_ : from);
    const std::uint64_t count = total_ - start < most ? total_ - start : most;
    const auto begin = records_.begin() + static_cast<std::ptrdiff_t>(start - first_kept);
    *next = start + count;
    return std::vector<Record>(begin, begin + static_cast<std::ptrdiff_t>(count));
  }
  std::uint64_t total() const { return total_; }      // every record ever added
  std::uint64_t dropped() const { return dropped_; }  // not shown, and no longer kept

 private:
  void trim() {
    while (taken_ > kHistory) {
      records_.pop_front();
      --taken_;
    }
  }
  std::deque<Record> records_;
  std::size_t taken_ = 0;
  std::uint64_t total_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace bench
