#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace sky {

// A process-wide multicast list of handlers, each an operation bound to one instance.
//
//   static inline StaticCallback<float> _getDamage;
//   _getDamage.Subscribe<&EnemyUI::UISetDamage>(this);
//   _getDamage.Raise(12.5f);
//
// Subscribe appends (the same handler twice runs twice); Unsubscribe removes the last
// occurrence of that handler of that instance; Raise calls the handlers in subscription
// order on the list as it was when the raise began: a handler subscribed during a raise
// waits for the next one, and a handler removed during a raise still runs in it, as a
// multicast delegate captured at the raise would. Lists are never cleared as a whole.
template <class... Args>
class StaticCallback {
 public:
  using Thunk = void (*)(void*, Args...);

  // Room for every subscriber a scene has (a race's turrets, enabled and started, are about
  // twenty), so that a subscription made mid-race allocates nothing.
  StaticCallback() { handlers_.reserve(64); }

  template <auto Method, class C>
  void Subscribe(C* instance) {
    handlers_.push_back({instance, &Call<Method, C>, false});
  }

  template <auto Method, class C>
  void Unsubscribe(C* instance) {
    Thunk thunk = &Call<Method, C>;
    for (size_t i = handlers_.size(); i-- > 0;) {
      Handler& h = handlers_[i];
      if (!h.removed && h.instance == instance && h.thunk == thunk) {
        if (raiseDepth_ > 0) {
          h.removed = true;  // erased once the outermost raise returns
          hasRemoved_ = true;
        } else {
          handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
  }

  void Raise(Args... args) {
    if (handlers_.empty()) return;
    size_t count = handlers_.size();
    ++raiseDepth_;
    for (size_t i = 0; i < count; ++i) {
      Handler h = handlers_[i];
      h.thunk(h.instance, args...);
    }
    if (--raiseDepth_ == 0 && hasRemoved_) {
      std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
      hasRemoved_ = false;
    }
  }

  // Number of live handlers.
  size_t Count() const {
    size_t n = 0;
    for (const Handler& h : handlers_) n += h.removed ? 0 : 1;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  template <auto Method, class C>
  size_t CountOf(const C* instance) const {
    size_t n = 0;
    for (const Handler& h : handlers_) {
      n += (!h.removed && h.instance == static_cast<const void*>(instance) && h.thunk == &Call<Method, C>) ? 1 : 0;
    }
    return n;
  }

 private:
  struct Handler {
    void* instance;
    Thunk thunk;
    bool removed;
  };

  template <auto Method, class C>
  static void Call(void* instance, Args... args) {
    (static_cast<C*>(instance)->*Method)(args...);
  }

  std::vector<Handler> handlers_;
  int raiseDepth_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace sky
