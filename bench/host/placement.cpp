/*
 * Deep-copies a gauge's records and lists the elements of its tree in drawing order. RecordCopy
 * rebuilds the header, tree and mouse list in its own memory, while index_elements() walks
 * whichever header the placement runs on. These walks stop only at a null or an end mark, so they
 * need well-formed lists.
 */
#include "bench/host/placement.h"

#include <cstring>

namespace bench {

std::size_t element_record_size(std::uint32_t kind) {
  switch (kind) {
    case gauge::kStaticImage: return sizeof(gauge::GaugeStatic);
    case gauge::kNeedle: return sizeof(gauge::GaugeNeedle);
    case gauge::kString: return sizeof(gauge::GaugeString);
    case gauge::kSlider: return sizeof(gauge::GaugeSlider);
    case gauge::kIcon: return sizeof(gauge::GaugeIcon);
    case gauge::kMovingImage: return sizeof(gauge::GaugeMovingImage);
    case gauge::kSprite: return sizeof(gauge::GaugeSprite);
    // For an unlisted kind only the common header is copied.
    default: return sizeof(gauge::ElementHeader);
  }
}

RecordCopy::RecordCopy(const gauge::GaugeHeader& original) : header_(original) {
  if (original.root != nullptr && *original.root != nullptr) root_ = copy_element(*original.root);
  // Points at this object's own member, so a RecordCopy must stay at one address; its holders keep
  // it behind a unique_ptr.
  header_.root = &root_;
  if (original.mouse_rects != nullptr) {
    for (const gauge::MouseRect* r = original.mouse_rects;; ++r) {
      // Stored before the test so that the copy keeps its end mark.
      mouse_.push_back(*r);
      if (r->kind == gauge::kMouseEndOfList) break;
    }
    // Taken after the loop, since push_back can move the buffer.
    header_.mouse_rects = mouse_.data();
  }
}

gauge::ElementHeader* RecordCopy::copy_element(const gauge::ElementHeader* e) {
  const std::size_t size = element_record_size(e->kind);
  // 64-bit words keep the record aligned, with the size rounded up: 20 bytes take three words. The
  // blocks stay put when storage_ grows during the recursion.
  storage_.push_back(std::make_unique<std::uint64_t[]>((size + 7) / 8));
  auto* copy = reinterpret_cast<gauge::ElementHeader*>(storage_.back().get());
  std::memcpy(static_cast<void*>(copy), e, size);
  // The element must refer to the copied header, not to the module's.
  copy->gauge = &header_;
  if (e->next != nullptr) {
    std::size_t n = 0;
    while (e->next[n] != nullptr) ++n;
    storage_.push_back(std::make_unique<std::uint64_t[]>(n + 1));
    auto** list = reinterpret_cast<gauge::ElementHeader**>(storage_.back().get());
    for (std::size_t i = 0; i < n; ++i) list[i] = copy_element(e->next[i]);
    list[n] = nullptr;
    copy->next = list;
  }
  return copy;
}

void Placement::index_elements() {
  // Discards the state of earlier updates along with any pointers into the vector.
  elements.clear();
  if (header == nullptr || header->root == nullptr) return;
  struct Walk {
    std::vector<ElementState>& out;
    void visit(gauge::ElementHeader* e, int depth) {
      ElementState s;
      s.element = e;
      s.depth = depth;
      out.push_back(std::move(s));
      if (e->next == nullptr) return;
      for (std::size_t i = 0; e->next[i] != nullptr; ++i) visit(e->next[i], depth + 1);
    }
  } walk{elements};
  if (*header->root != nullptr) walk.visit(*header->root, 0);
}

}  // namespace bench
