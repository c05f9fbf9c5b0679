#pragma once

#include <deque>
#include <functional>

#include "platform/engine/Component.h"

namespace sky {

class GameObject;

// Tells other components when its object is disabled: put it on the object to watch (or
// take the one there with `Of`) and add a handler. The handlers run from this component's
// OnDisabled, so they run when the object (or an ancestor) is deactivated, when the object
// is destroyed, and when this listener component itself is disabled.
//
// Handlers run in the order they were added, over the list as it was when the notification
// began: one removed during it still runs in it, one added waits for the next.
class ObjectStateListener : public Component {
 public:
  using Handler = std::function<void(GameObject&)>;

  // The listener on `object`, added to it when it has none.
  static ObjectStateListener& Of(GameObject& object);

  void OnDisabled() override;

  // Returns an id for RemoveDisabledListener (never 0).
  int AddDisabledListener(Handler handler);
  void RemoveDisabledListener(int id);
  int disabledListenerCount() const;

 private:
  struct Entry {
    int id;
    Handler handler;
    bool removed;
  };
  void Compact();

  // A deque: a handler that adds another during a notification must not move the running one.
  std::deque<Entry> handlers_;
  int nextId_ = 1;
  int raising_ = 0;  // nesting depth of OnDisabled notifications in progress
};

}  // namespace sky
