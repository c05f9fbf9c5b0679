/*
 * Subscribes to the watched object at start and unsubscribes when destroyed.
 */
#include "race/world/TestListener.h"

#include "platform/log/Log.h"
#include "platform/engine/ObjectStateListener.h"

namespace sky {

void TestListener::OnStarted() {
  GameObject* watched = _go.get();
  if (!watched) return;
  ObjectStateListener& listener = ObjectStateListener::Of(*watched);
  // Kept as a Ref, which OnDestroyed tests before use, since the watched object may be gone by
  // then.
  listener_ = &listener;
  subscription_ = listener.AddDisabledListener([](GameObject&) { Log::Line("Object disabled!"); });
}

void TestListener::OnDestroyed() {
  if (ObjectStateListener* listener = listener_.get()) listener->RemoveDisabledListener(subscription_);
  subscription_ = 0;
}

}  // namespace sky
