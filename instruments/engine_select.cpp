// Engine selection: the walk over a gauge's records and the module-wide
// record of each engine gauge's declared numbers (see engine_select.h).
#include "instruments/engine_select.h"

#include <cstddef>
#include <iterator>

#include "framework/parameters.h"

namespace instruments {

using namespace gauge;

namespace {

// What one gauge's records may hold; a gauge with more is left unmoved.
constexpr std::size_t kMaxVariables = 16;  // variable records in the element tree
constexpr std::size_t kMaxEvents = 8;      // child rectangles in the mouse list
// How far a walk reads before it takes the records for damaged.
constexpr std::size_t kMaxElements = 64;
constexpr int kMaxDepth = 16;
constexpr std::size_t kMaxMouseRects = 64;
// The engine gauges that keep their declared numbers, and their names.
constexpr std::size_t kMaxGauges = 8;
constexpr std::size_t kLongestName = 64;  // with its null

constexpr const char* kEngineKeywords[] = {"1", "2", "3", "4"};
static_assert(std::size(kEngineKeywords) == kMaxEngines);

// The numbers a walk moves, where it found them: the variable records of
// the element tree in walk order (with their element's kind, the tree's
// shape) and the child rectangles of the mouse list in list order.
struct Slots {
  VariableRecord* variables[kMaxVariables];
  std::uint32_t kinds[kMaxVariables];
  std::size_t variable_count;
  MouseRect* children[kMaxEvents];
  std::size_t child_count;
  std::size_t elements;
  bool complete;  // false: more than fits, an unknown kind, or no end found
};

// One engine gauge's declared numbers, kept by its first walk.
struct DeclaredNumbers {
  char name[kLongestName];  // empty: a free entry
  bool usable;              // false: the declaration itself did not fit
  std::uint32_t variables[kMaxVariables];
  std::uint32_t kinds[kMaxVariables];
  std::size_t variable_count;
  std::uint32_t events[kMaxEvents];
  std::size_t event_count;
};

DeclaredNumbers declared_numbers[kMaxGauges];

void add_variable(Slots& s, VariableRecord& record, std::uint32_t kind) {
  if (s.variable_count == kMaxVariables) {
    s.complete = false;
    return;
  }
  s.kinds[s.variable_count] = kind;
  s.variables[s.variable_count++] = &record;
}

void add_element(Slots& s, ElementHeader* e) {
  switch (e->kind) {
    case kStaticImage: break;
    case kNeedle: add_variable(s, reinterpret_cast<GaugeNeedle*>(e)->source, kNeedle); break;
    case kIcon: add_variable(s, reinterpret_cast<GaugeIcon*>(e)->source, kIcon); break;
    case kString:
      for (VariableRecord& r : reinterpret_cast<GaugeString*>(e)->source) add_variable(s, r, kString);
      break;
    case kSlider: {
      auto* slider = reinterpret_cast<GaugeSlider*>(e);
      add_variable(s, slider->source_x, kSlider);
      add_variable(s, slider->source_y, kSlider);
      break;
    }
    case kMovingImage: {
      auto* image = reinterpret_cast<GaugeMovingImage*>(e);
      add_variable(s, image->source_x, kMovingImage);
      add_variable(s, image->source_y, kMovingImage);
      break;
    }
    case kSprite: {
      auto* sprite = reinterpret_cast<GaugeSprite*>(e);
      add_variable(s, sprite->source_x, kSprite);
      add_variable(s, sprite->source_y, kSprite);
      add_variable(s, sprite->source_angle, kSprite);
      break;
    }
    default: s.complete = false; break;
  }
}

// Each element of a next-element list, then the lists of those elements.
void add_list(Slots& s, ElementHeader** list, int depth) {
  if (list == nullptr || !s.complete) return;
  if (depth > kMaxDepth) {
    s.complete = false;
    return;
  }
  std::size_t count = 0;
  for (; list[count] != nullptr; ++count) {
    if (++s.elements > kMaxElements) {
      s.complete = false;
      return;
    }
    add_element(s, list[count]);
  }
  for (std::size_t i = 0; i < count && s.complete; ++i) add_list(s, list[i]->next, depth + 1);
}

void add_children(Slots& s, MouseRect* rects) {
  if (rects == nullptr) return;
  std::size_t i = 0;
  for (; i < kMaxMouseRects && rects[i].kind != kMouseEndOfList; ++i) {
    if (rects[i].kind != kMouseChild) continue;
    if (s.child_count == kMaxEvents) {
      s.complete = false;
      return;
    }
    s.children[s.child_count++] = &rects[i];
  }
  if (i == kMaxMouseRects) s.complete = false;
}

Slots slots_of(GaugeHeader* g) {
  Slots s{};
  s.complete = true;
  if (g->root != nullptr && *g->root != nullptr) {
    ElementHeader* root = *g->root;
    s.elements = 1;
    add_element(s, root);
    add_list(s, root->next, 1);
  }
  add_children(s, g->mouse_rects);
  return s;
}

// The length of a gauge name, or 0 when there is none or it is too long to
// keep.
std::size_t name_length(const char* name) {
  if (name == nullptr) return 0;
  for (std::size_t n = 0; n < kLongestName; ++n) {
    if (name[n] == '\0') return n;
  }
  return 0;
}

bool same_name(const DeclaredNumbers& d, const char* name, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (d.name[i] != name[i]) return false;
  }
  return d.name[length] == '\0';
}

void keep(DeclaredNumbers& d, const char* name, std::size_t length, const Slots& s) {
  for (std::size_t i = 0; i < length; ++i) d.name[i] = name[i];
  d.name[length] = '\0';
  d.usable = s.complete;
  if (!d.usable) return;
  d.variable_count = s.variable_count;
  for (std::size_t i = 0; i < s.variable_count; ++i) {
    d.variables[i] = s.variables[i]->token;
    d.kinds[i] = s.kinds[i];
  }
  d.event_count = s.child_count;
  for (std::size_t i = 0; i < s.child_count; ++i) d.events[i] = s.children[i]->key_event;
}

// The gauge's declared numbers: those its first walk kept, or, on this
// first walk, the ones it finds now.  Null when the name cannot be kept.
const DeclaredNumbers* declared_numbers_of(const char* name, const Slots& found) {
  const std::size_t length = name_length(name);
  if (length == 0) return nullptr;
  for (DeclaredNumbers& d : declared_numbers) {
    if (d.name[0] == '\0') {
      keep(d, name, length, found);
      return &d;
    }
    if (same_name(d, name, length)) return &d;
  }
  return nullptr;
}

bool same_shape(const DeclaredNumbers& d, const Slots& s) {
  if (!d.usable || !s.complete || d.variable_count != s.variable_count || d.event_count != s.child_count) {
    return false;
  }
  for (std::size_t i = 0; i < s.variable_count; ++i) {
    if (d.kinds[i] != s.kinds[i]) return false;
  }
  return true;
}

}  // namespace

int selected_engine(const char* parameters) {
  for (int k = 1; k <= kMaxEngines; ++k) {
    if (find_parameter(parameters, kEngineKeywords[k - 1]) != nullptr) return k;
  }
  return 1;
}

void engine_select_walk(GaugeHeader* g) {
  if (g == nullptr) return;
  const Slots found = slots_of(g);
  const DeclaredNumbers* declared = declared_numbers_of(g->name, found);
  if (declared == nullptr || !same_shape(*declared, found)) return;
  const int engine = selected_engine(g->parameters);
  for (std::size_t i = 0; i < found.variable_count; ++i) {
    found.variables[i]->token = engine_var(declared->variables[i], engine);
  }
  for (std::size_t i = 0; i < found.child_count; ++i) {
    found.children[i]->key_event = engine_event(declared->events[i], engine);
  }
}

}  // namespace instruments
