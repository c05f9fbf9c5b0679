/*
 * Finds a catalogue car by id with a full scan that goes on after the first hit, so a repeated id
 * is reported as an error just like a missing one.
 */
#include "core/CarBase.h"

#include <string>

#include "core/DataError.h"

namespace sky {

CarBaseInfo& CarBase::SingleById(int id) {
  // Dropping const is allowed because this overload is called on a non-const catalogue.
  return const_cast<CarBaseInfo&>(static_cast<const CarBase&>(*this).SingleById(id));
}

const CarBaseInfo& CarBase::SingleById(int id) const {
  const CarBaseInfo* found = nullptr;
  int matches = 0;
  for (const CarBaseInfo& car : _bdCar) {
    if (car._id == id) {
      found = &car;
      ++matches;
    }
  }
  if (matches != 1) {
    throw DataError("Sequence contains " + std::string(matches == 0 ? "no matching element" : "more than one matching element") +
                    " (car id " + std::to_string(id) + ")");
  }
  return *found;
}

}  // namespace sky
