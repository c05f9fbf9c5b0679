#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace sky {

// Turns the touching pairs found by each world step into enter, stay and exit events by comparing
// them with the pairs of the step before. A side is known by its collider id plus a serial number
// that changes whenever the collider is made or deactivated, so a collider that was destroyed (its
// slot possibly reused) or switched off and on again between two steps counts as a new side: its
// old pairs exit and its new ones enter.
class PhysicsWorldPairs {
 public:
  struct Side {
    ColliderId id;
    uint32_t serial = 0;
    uint64_t userData = 0;
  };
  struct Contact {
    Side a;
    Side b;
    bool trigger = false;
    bool dynamic = false;
    Vec3 point;
    Vec3 normal;  // from b toward a
  };

  void Reserve(size_t pairs);

  // Compares `current` (the pairs touching after this step, any order and orientation, duplicates
  // allowed) with the previous step's and writes the events, sorted by the sides' user data. The
  // vector is reordered and its contents taken over; its capacity is kept for the next call.
  void Update(std::vector<Contact>& current, std::vector<PairEvent>& events);

  // Forgets every pair without reporting exits.
  void Clear() { previous_.clear(); }

  size_t PairCount() const { return previous_.size(); }
  // Whether the two sides touched at the last Update.
  bool WasTouching(const Side& a, const Side& b) const;

 private:
  static void Orient(Contact& c);
  static bool Less(const Contact& l, const Contact& r);
  static bool SamePair(const Contact& l, const Contact& r);
  static void Dedupe(std::vector<Contact>& contacts);
  static PairEvent MakeEvent(PairEvent::Kind kind, const Contact& c);

  std::vector<Contact> previous_;  // sorted by Less, no duplicates
};

}  // namespace sky
