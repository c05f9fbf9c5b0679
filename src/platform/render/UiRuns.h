#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

struct UiVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
  uint8_t mode, pad0, pad1, pad2;
};

// The interface's triangles gathered into as few draw runs as the picture allows. A run shares
// one program, one texture and one blend state. A quad joins the latest run of its kind unless
// a quad of another kind drawn after that run overlaps it; then it starts a new run at the
// end. Painting order therefore changes only between quads that do not overlap, and the
// picture is the same as drawing every quad in order. Steady use allocates nothing.
class UiRuns {
 public:
  struct Key {
    uint8_t program = 0;
    unsigned texture = 0;
    bool blend = true;
    bool operator==(const Key&) const = default;
  };
  struct Run {
    Key key;
    float x0, y0, x1, y1;  // bounds of every quad in the run
    size_t count = 0;      // vertices
    size_t first = 0;      // in ordered(), after Order()
  };

  void Reserve(size_t vertices, size_t runs);
  void Clear();
  // Starts a quad of `key` within the given bounds; the next Add calls belong to it.
  void Begin(const Key& key, float x0, float y0, float x1, float y1);
  void Add(const UiVertex& v);
  // Lays the vertices out run by run; returns them.
  const std::vector<UiVertex>& Order();

  const std::vector<Run>& runs() const { return runs_; }
  size_t vertexCount() const { return vertices_.size(); }
  size_t vertexCapacity() const { return vertices_.capacity(); }

 private:
  // How far back a quad looks for its run; beyond it a new run is cheaper than the search.
  static constexpr size_t kLookBack = 64;

  std::vector<UiVertex> vertices_, ordered_;
  std::vector<uint32_t> runOf_;  // per vertex
  std::vector<Run> runs_;
  uint32_t current_ = 0;
};

}  // namespace sky
