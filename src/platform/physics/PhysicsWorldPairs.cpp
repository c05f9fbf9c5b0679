/*
 * Finds which pairs began, kept or stopped touching by comparing each step's contacts with a
 * stored list from the step before. Update gives every contact a fixed side order, sorts and
 * dedupes the list, then walks it beside the stored one and keeps it for the next call.
 * WasTouching searches that same stored list, so its answer changes only after an Update or a
 * Clear.
 */
#include "platform/physics/PhysicsWorldPairs.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace sky {

namespace {

auto SideKey(const PhysicsWorldPairs::Side& s) { return std::make_tuple(s.userData, s.id.index, s.serial); }

}  // namespace

void PhysicsWorldPairs::Reserve(size_t pairs) { previous_.reserve(pairs); }

void PhysicsWorldPairs::Orient(Contact& c) {
  // Without one fixed order, (a, b) and (b, a) would count as two different pairs. The normal
  // points from b toward a, so it has to flip along with the sides.
  if (SideKey(c.b) < SideKey(c.a)) {
    std::swap(c.a, c.b);
    c.normal = -c.normal;
  }
}

bool PhysicsWorldPairs::Less(const Contact& l, const Contact& r) {
  // User data first so that the events come out in a stable order whatever the slots are.
  return std::make_tuple(l.a.userData, l.b.userData, l.a.id.index, l.a.serial, l.b.id.index, l.b.serial) <
         std::make_tuple(r.a.userData, r.b.userData, r.a.id.index, r.a.serial, r.b.id.index, r.b.serial);
}

bool PhysicsWorldPairs::SamePair(const Contact& l, const Contact& r) { return !Less(l, r) && !Less(r, l); }

void PhysicsWorldPairs::Dedupe(std::vector<Contact>& contacts) {
  // std::unique only drops neighbours, so the list must already be sorted by Less. The sort is not
  // stable, so which duplicate's point and normal survive is unspecified.
  auto last = std::unique(contacts.begin(), contacts.end(), SamePair);
  contacts.erase(last, contacts.end());
}

bool PhysicsWorldPairs::WasTouching(const Side& a, const Side& b) const {
  Contact key;
  key.a = a;
  key.b = b;
  Orient(key);
  return std::binary_search(previous_.begin(), previous_.end(), key, Less);
}

PairEvent PhysicsWorldPairs::MakeEvent(PairEvent::Kind kind, const Contact& c) {
  PairEvent e;
  e.kind = kind;
  e.trigger = c.trigger;
  e.dynamic = c.dynamic;
  e.a = c.a.userData;
  e.b = c.b.userData;
  e.colliderA = c.a.id;
  e.colliderB = c.b.id;
  e.point = c.point;
  e.normal = c.normal;
  return e;
}

void PhysicsWorldPairs::Update(std::vector<Contact>& current, std::vector<PairEvent>& events) {
  events.clear();
  for (Contact& c : current) Orient(c);
  std::sort(current.begin(), current.end(), Less);
  Dedupe(current);

  // Both lists are sorted the same way: one merge walk finds the new, kept and vanished pairs.
  size_t i = 0;
  size_t j = 0;
  while (i < current.size() || j < previous_.size()) {
    // With previous {P, Q} and current {Q, R} in sorted order, the walk gives Exit P, Stay Q,
    // Enter R.
    if (j == previous_.size() || (i < current.size() && Less(current[i], previous_[j]))) {
      events.push_back(MakeEvent(PairEvent::Enter, current[i++]));
    } else if (i == current.size() || Less(previous_[j], current[i])) {
      events.push_back(MakeEvent(PairEvent::Exit, previous_[j++]));
    } else {
      events.push_back(MakeEvent(PairEvent::Stay, current[i++]));
      ++j;
    }
  }
  // The caller gets the old list back in `current` and must clear it before refilling, or pairs
  // that have ended would be reported as touching again.
  previous_.swap(current);
}

}  // namespace sky
