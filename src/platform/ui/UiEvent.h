#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sky {

// The handler list of a UI control (a button's click, a slider's value change).
// Handlers run in the order they were added. AddListener returns an id for
// RemoveListener; RemoveAllListeners clears the list so that it can be rebound.
// During an Invoke the list it began with stands: a handler added meanwhile waits for the
// next Invoke, and a handler removed meanwhile still runs in this one.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  int AddListener(Handler handler) {
    int id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
    return id;
  }

  // False when no live handler has that id.
  bool RemoveListener(int id) {
    for (auto& e : entries_) {
      if (e->id == id && !e->removed) {
        Remove(*e);
        Compact();
        return true;
      }
    }
    return false;
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) Remove(*e);
    Compact();
  }

  int listenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    size_t count = entries_.size();
    ++depth_;
    // Entries are heap cells, so a handler that adds listeners cannot move the one running.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.handler && (!e.removed || e.removedDuringInvoke)) e.handler(args...);
    }
    --depth_;
    if (depth_ == 0) {
      for (auto& e : entries_) e->removedDuringInvoke = false;
      Compact();
    }
  }

 private:
  struct Entry {
    int id;
    Handler handler;
    bool removed;
    bool removedDuringInvoke = false;
  };
  void Remove(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    e.removedDuringInvoke = depth_ > 0;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace sky
