/*
 * Passes a component's requests on to its object and the engine, keeping just the enabled flag and
 * the table of named operations here. The engine knows a delayed call by the operation's index in
 * that table. What reaches the engine goes through owner_, so it needs a component that is
 * attached to an object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace sky {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an owner just the flag is stored.
  if (owner_) owner_->engine().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

Node& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

const Time& Component::time() const { return owner_->engine().time(); }

void Component::RegisterOperation(const char* name, std::function<void()> op) {
  // The name is kept as a pointer, so it must outlive the component, as a string literal does.
  operations_.push_back({name, std::move(op)});
}

int Component::FindOperation(std::string_view name) const {
  for (size_t i = 0; i < operations_.size(); ++i) {
    if (name == operations_[i].name) return static_cast<int>(i);
  }
  return -1;
}

void Component::Invoke(const char* operation, float delay) {
  int op = FindOperation(operation);
  if (op < 0) {
    Log::Format("Invoke: %s has no operation \"%s\"", owner_->name().c_str(), operation);
    return;
  }
  // The negative period marks a call that runs once.
  engine().ScheduleCall(this, op, delay, -1.0f);
}

void Component::InvokeRepeating(const char* operation, float delay, float period) {
  int op = FindOperation(operation);
  if (op < 0) {
    Log::Format("InvokeRepeating: %s has no operation \"%s\"", owner_->name().c_str(), operation);
    return;
  }
  // Clamped to 0, since a negative period would turn the repeating call into a single one.
  engine().ScheduleCall(this, op, delay, period < 0.0f ? 0.0f : period);
}

void Component::CancelInvoke(const char* operation) {
  // To the engine an empty name means every operation, so it is dropped here.
  if (operation && *operation) engine().CancelCalls(this, operation);
}

void Component::CancelInvoke() { engine().CancelCalls(this, {}); }

bool Component::IsInvoking(const char* operation) const { return engine().HasCalls(this, operation); }

void Component::StartRoutine(Routine routine, const char* name) {
  engine().StartRoutine(this, std::move(routine), name ? name : "");
}

void Component::StopRoutine(const char* name) {
  if (name && *name) engine().StopRoutines(this, name);
}

void Component::StopAllRoutines() { engine().StopRoutines(this, {}); }

}  // namespace sky
