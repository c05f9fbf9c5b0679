/*
 * Keeps handlers and calls them from OnDisabled, allowing a handler to add, remove or set off
 * another notification meanwhile. While raising_ is above zero a removal only flags its entry, and
 * the flagged entries are erased once no notification is running.
 */
#include "platform/engine/ObjectStateListener.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace sky {

ObjectStateListener& ObjectStateListener::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<ObjectStateListener>()) return *existing;
  return *object.AddComponent<ObjectStateListener>();
}

void ObjectStateListener::OnDisabled() {
  // Entries are only appended or flagged while a notification runs, so indices and
  // references stay valid.
  const size_t count = handlers_.size();
  ++raising_;
  for (size_t i = 0; i < count; ++i) {
    // Calling an empty std::function would throw, so such an entry is skipped.
    if (handlers_[i].handler) handlers_[i].handler(gameObject());
  }
  --raising_;
  // Only the outermost notification may erase; a nested one would shift entries under the outer
  // loop's index.
  if (raising_ == 0) Compact();
}

int ObjectStateListener::AddDisabledListener(Handler handler) {
  int id = nextId_++;
  handlers_.push_back(Entry{id, std::move(handler), false});
  return id;
}

void ObjectStateListener::RemoveDisabledListener(int id) {
  for (Entry& e : handlers_) {
    if (e.id == id && !e.removed) {
      e.removed = true;
      break;
    }
  }
  if (raising_ == 0) Compact();
}

int ObjectStateListener::disabledListenerCount() const {
  return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return !e.removed; }));
}

void ObjectStateListener::Compact() {
  std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
}

}  // namespace sky
