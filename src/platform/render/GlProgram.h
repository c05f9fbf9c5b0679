#pragma once

#include <string>

namespace sky {

// A linked GLSL program. Needs a current OpenGL 3.3 context.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; on failure `error` holds the driver's log.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  // Uniform location (-1 when the program has none of that name); look up once, keep it.
  int Uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

}  // namespace sky
