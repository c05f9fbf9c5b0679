/*
 * Draws a frame from the registered cameras, meshes, lines and particles, and keeps the statistics
 * for it. Render sizes the targets, draws the cameras in depth order into one scene target, then
 * resolves, composes, calls the overlay and swaps. For each camera the visible meshes are
 * collected, sorted and cut into instanced batches; opaque ones come first, then the sky, then
 * additive meshes, lines and particles. The passes share GL state: each one that turns on blending
 * or stops depth writes restores both before it returns. Pixel reads rebuild the last picture off
 * screen when it went to the window.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/render/BoundsUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlPostProcess.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/ImageWriter.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"

namespace sky {

namespace {

// Also the size of the instance buffer in matrices; DrawBatch splits longer runs, so 2500 items
// take draws of 1024, 1024 and 452.
constexpr int kMaxInstances = 1024;
// Two vertices are made per line point, so one line draws at most 4096 points.
constexpr int kMaxStripVertices = 8192;
// Room for 64 effects with all their slots in use; DrawParticles drops what does not fit.
constexpr int kMaxParticleVertices = ParticleEffect::kMaxParticles * 64;
// Stands in for a missing material on mesh and line renderers, so the drawing code can rely on a
// non-null pointer.
const Material kDefaultMaterial("Default");
// The library's code-built meshes, built and uploaded when the renderer starts so that a car
// model first seen in the middle of a race costs no allocation then.
constexpr std::string_view kLibraryMeshes[] = {"box",  "sphere", "cylinder", "cone",  "torus", "quad",  "plane",
                                               "road", "car",    "car_a",    "car_b", "car_c", "car_d"};

// One visible mesh for the current camera. The pointers are borrowed, and the list is rebuilt for
// each camera.
struct DrawItem {
  const Mesh* mesh;
  const Material* material;
  int pass;        // 0 opaque, 1 additive
  float distance;  // squared, from the camera to the node
  Mat4 model;
};

// A run of items sharing material and mesh: one instanced draw call.
struct Batch {
  // Index into the sorted items; the batch covers `count` neighbours from there.
  int first;
  int count;
  float nearest;  // squared distance of its nearest item
};

// Uniform locations of a mesh program. MeshProgram::Build fills them by position, so a field added
// or moved here needs the same change in its list.
struct MeshUniforms {
  int viewProj, mainST, emisST, mainTex, emisTex, color, emission, edgeGlow, glowFromEmission, camPos,
      ambient, lightDir, fog, fogColor, fogLinear, displayReady;
};

// Surface kinds with a program of their own (a software rasteriser runs every branch of a
// shader on every pixel, so the kind is fixed when the program is built).
enum SurfaceKind { kStandardSurface, kUnlitSurface, kAdditiveSurface, kSurfaceKinds };

// Anything but the standard and additive shaders is drawn with the unlit program.
SurfaceKind KindOf(const Material& m) {
  switch (m.shader()) {
    case ShaderKind::Standard: return kStandardSurface;
    case ShaderKind::Additive: return kAdditiveSurface;
    default: return kUnlitSurface;
  }
}

// One compiled variant of the mesh shader with its uniform locations. Uniform values stay with a
// GL program, so each variant remembers the camera pass it was last set up for.
struct MeshProgram {
  GlProgram program;
  MeshUniforms u{};
  uint64_t preparedFor = 0;  // the camera pass whose uniforms it holds

  bool Build(bool detailed, int kind, std::string& error) {
    // The surface kind reaches the shader as a number, so the order of SurfaceKind must agree with
    // the values the shader source compares against.
    std::string prefix = std::string(detailed ? glsl::kMeshDetailed : glsl::kMeshFast) + "#define SKY_SURFACE " +
                         std::to_string(kind) + "\n";
    std::string vs = prefix + glsl::kMeshVertex;
    std::string fs = prefix + glsl::kMeshFragment;
    if (!program.Build(vs.c_str(), fs.c_str(), error)) return false;
    const GlProgram& p = program;
    u = {p.Uniform("uViewProj"), p.Uniform("uMainST"),   p.Uniform("uEmisST"),   p.Uniform("uMainTex"),
         p.Uniform("uEmisTex"),  p.Uniform("uColor"),    p.Uniform("uEmission"),
         p.Uniform("uEdgeGlow"), p.Uniform("uGlowFromEmission"), p.Uniform("uCamPos"), p.Uniform("uAmbient"),
         p.Uniform("uLightDir"), p.Uniform("uFog"),      p.Uniform("uFogColor"), p.Uniform("uFogLinear"), p.Uniform("uDisplayReady")};
    return true;
  }
};

// Locations in the sky program, filled by position in Init; keep both orders the same.
struct SkyUniforms {
  int invViewProj, zenith, horizon, fogColor, fogBlend, stars, offset, displayReady;
};

// Nine packed floats: position, texture coordinate, colour. The byte offsets 0, 12 and 20 set up
// in Init depend on this order.
struct StripVertex {
  float x, y, z, u, v, r, g, b, a;
};

// Builds the adjugate from the cofactors and divides it by the determinant. A matrix with
// determinant 0 gives an all-zero result instead of a division by zero.
Mat4 Inverse(const Mat4& m) {
  // General 4x4 inverse (cofactors); used once per camera for the sky.
  const float* a = m.m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along one line of the matrix, reusing four cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  float k = det != 0.0f ? 1.0f / det : 0.0f;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * k;
  return r;
}

// CPU time used by all threads of the process, so work done by a software rasteriser's threads
// counts as well. 2 s and 500000 ns give 2000.5.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Alpha is ignored, and negative components count as black.
bool IsBlack(const Color& c) { return c.r <= 0.0f && c.g <= 0.0f && c.b <= 0.0f; }

}  // namespace

// Everything the renderer keeps between frames: programs, buffers, caches and scratch lists. The
// lists are cleared rather than freed, so their capacity serves again in later frames. The members
// that hold GL objects delete them when destroyed, which needs the context to be current.
struct GlRenderer::Impl {
  Window* window = nullptr;
  MeshProgram meshPrograms[2][kSurfaceKinds];  // [detailed][kind]
  bool detailed = false;                       // the current quality level's variant
  MeshProgram* mesh = nullptr;                 // the program in use
  uint64_t cameraPass = 0;                     // grows for every camera drawn
  Vec3 passCamPos;
  Mat4 passViewProj;
  GlProgram skyProgram, stripProgram, particleProgram;
  SkyUniforms su{};
  unsigned fastSampler = 0;  // bilinear within the nearest mipmap, for the fast variant
  unsigned instanceBuffer = 0;
  std::unique_ptr<GlMeshCache> meshes;
  GlTextureCache textures;
  GlPostProcess post;
  unsigned emptyVao = 0;
  unsigned stripVao = 0, stripVbo = 0;
  unsigned particleVao = 0, particleVbo = 0;
  std::vector<DrawItem> items;
  std::vector<Batch> batches;
  size_t firstAdditive = 0;  // batches before it are opaque
  std::vector<float> instanceData;
  std::vector<StripVertex> strip;
  std::vector<Vec3> linePoints;
  std::vector<float> particles;
  std::vector<Camera*> cameras;
  RenderStats stats;
  Overlay overlay;
  bool swap = true;
  bool passTiming = false;
  double passStart = 0.0;
  int framesInSecond = 0;
  double secondStart = 0.0;

  bool Init(std::string& error);
  void RenderCamera(Camera& cam, Vec3 camPos, const Mat4& viewProj);
  bool Sky(const Camera& cam) const;
  void DrawSky(const Camera& cam, const Mat4& viewProj);
  void CollectMeshes(const Camera& cam, const Vec3& camPos);
  void BeginMeshes(const Vec3& camPos, const Mat4& viewProj);
  void DrawBatches(size_t begin, size_t end);
  void DrawBatch(const DrawItem* first, int count);
  void SetMaterial(const Material& m);
  void DrawLines(const Vec3& camPos, const Mat4& viewProj);
  void DrawParticles(const Camera& cam, const Mat4& viewProj);
  void SetFog(int fogLoc, int fogColorLoc, int fogLinearLoc);
  void UseMeshProgram(SurfaceKind kind);
  void Draw() { ++stats.drawCalls; }
  // With pass timing on, waits for the GPU and books the CPU time since the last mark.
  void EndPass(RenderPass pass) {
    // glFinish stalls the pipeline, so the measurement is skipped entirely unless it was asked
    // for.
    if (!passTiming) return;
    glFinish();
    double now = ProcessCpuMs();
    // Added rather than assigned, because the camera passes run once for each camera in the frame.
    stats.passCpuMs[static_cast<size_t>(pass)] += static_cast<float>(now - passStart);
    passStart = now;
  }
};

// Builds the programs first, then the buffers and vertex arrays, then uploads the library meshes.
// Returns false with the log in `error` as soon as one program fails.
bool GlRenderer::Impl::Init(std::string& error) {
  // Index 1 is the detailed variant; UseMeshProgram picks with the same index.
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < kSurfaceKinds; ++k) {
      if (!meshPrograms[d][k].Build(d == 1, k, error)) return false;
    }
  }
  if (!skyProgram.Build(glsl::kSkyVertex, glsl::kSkyFragment, error)) return false;
  if (!stripProgram.Build(glsl::kStripVertex, glsl::kStripFragment, error)) return false;
  if (!particleProgram.Build(glsl::kParticleVertex, glsl::kParticleFragment, error)) return false;
  if (!post.Init(error)) return false;
  const GlProgram& sp = skyProgram;
  su = {sp.Uniform("uInvViewProj"), sp.Uniform("uZenith"), sp.Uniform("uHorizon"), sp.Uniform("uFogColor"),
        sp.Uniform("uFogBlend"),    sp.Uniform("uStars"),  sp.Uniform("uOffset"), sp.Uniform("uDisplayReady")};
  // A sampler object overrides the filter settings of whatever texture is on its unit. This one
  // reads a single mipmap level instead of blending two.
  glGenSamplers(1, &fastSampler);
  glSamplerParameteri(fastSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(fastSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(fastSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(fastSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, kMaxInstances * 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
  // The cache writes this buffer's name into each vertex array it makes, so the buffer has to
  // exist first and keep its name.
  meshes = std::make_unique<GlMeshCache>(instanceBuffer);
  glGenVertexArrays(1, &emptyVao);

  glGenVertexArrays(1, &stripVao);
  glBindVertexArray(stripVao);
  glGenBuffers(1, &stripVbo);
  glBindBuffer(GL_ARRAY_BUFFER, stripVbo);
  glBufferData(GL_ARRAY_BUFFER, kMaxStripVertices * sizeof(StripVertex), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex), nullptr);
  glEnableVertexAttribArray(1);
  // The texture coordinate follows three position floats, at byte 12; the colour follows at byte
  // 20.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StripVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex), reinterpret_cast<void*>(5 * sizeof(float)));

  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glGenBuffers(1, &particleVbo);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glBufferData(GL_ARRAY_BUFFER, kMaxParticleVertices * 8 * sizeof(float), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  // A particle is eight floats: position and size in the first attribute, colour in the second.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  for (std::string_view name : kLibraryMeshes) {
    // A name the library does not know is skipped; the others stay cached for the first draw.
    if (const Mesh* m = MeshLibrary::Get(name)) meshes->Get(*m);
  }
  glBindVertexArray(0);
  // Reserving here keeps ordinary frames off the heap. Longer item and batch lists simply grow,
  // while the capacity of `particles` is a hard limit in DrawParticles.
  items.reserve(4096);
  batches.reserve(4096);
  instanceData.reserve(kMaxInstances * 16);
  strip.reserve(kMaxStripVertices);
  linePoints.reserve(256);
  particles.reserve(static_cast<size_t>(kMaxParticleVertices) * 8);
  cameras.reserve(8);
  return true;
}

// The fog as one branch-free formula: mix(1 - exp(-(a d + b d^2)), clamp(s d + o), linear)
// with uFog = (s, o, a, b); off is linear with s = o = 0.
void GlRenderer::Impl::SetFog(int fogLoc, int fogColorLoc, int fogLinearLoc) {
  float scale = 0.0f, offset = 0.0f, a = 0.0f, b = 0.0f, linear = 1.0f;
  if (RenderSettings::fog) {
    float density = RenderSettings::fogDensity;
    switch (RenderSettings::fogMode) {
      case FogMode::Linear: {
        // The lower bound avoids a division by zero when start and end coincide. With start 50 and
        // end 150 the scale is 0.01 and the offset -0.5, so fog at distance 100 is 0.5.
        scale = 1.0f / std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 0.001f);
        offset = -RenderSettings::fogStartDistance * scale;
        break;
      }
      case FogMode::Exponential: a = density, linear = 0.0f; break;
      // Squaring the density here makes the b term equal (density * d) squared, the
      // exponential-squared curve.
      default: b = density * density, linear = 0.0f; break;
    }
  }
  glUniform4f(fogLoc, scale, offset, a, b);
  glUniform1f(fogLinearLoc, linear);
  const Color& c = RenderSettings::fogColor;
  glUniform3f(fogColorLoc, c.r, c.g, c.b);
}

// RenderCamera asks the same question when it chooses how to clear, so the colour buffer is left
// alone just when DrawSky will fill it.
bool GlRenderer::Impl::Sky(const Camera& cam) const {
  return cam.clearFlags == CameraClear::Skybox && RenderSettings::skybox;
}

// After the opaque meshes: the sky lies at the far plane, so the depth test leaves it only the
// pixels nothing covered.
void GlRenderer::Impl::DrawSky(const Camera& cam, const Mat4& viewProj) {
  if (!Sky(cam)) return;
  const Material* sky = RenderSettings::skybox;
  // The sky is tested against depth but does not write it, so additive things drawn later are
  // still compared with the meshes' depth.
  glDepthMask(GL_FALSE);
  skyProgram.Use();
  // The sky ignores the camera's position: only its orientation matters.
  Mat4 rotOnly = viewProj * Mat4::Translate(cam.transform().position());
  // The translation by the camera's position cancels the one inside the view matrix. The inverse
  // then takes screen points back to directions around the camera.
  glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, Inverse(rotOnly).m);
  // A sky material uses its base colour for the zenith and its emission colour for the horizon.
  glUniform3f(su.zenith, sky->color.r, sky->color.g, sky->color.b);
  glUniform3f(su.horizon, sky->emissionColor.r, sky->emissionColor.g, sky->emissionColor.b);
  const Color& fc = RenderSettings::fogColor;
  glUniform3f(su.fogColor, fc.r, fc.g, fc.b);
  glUniform1f(su.fogBlend, RenderSettings::fog ? 0.6f : 0.0f);
  glUniform1f(su.stars, sky->GetFloat("_StarDensity", 0.5f));
  Vec2 off = sky->mainTextureOffset();
  glUniform2f(su.offset, off.x, off.y);
  glUniform1f(su.displayReady, post.hdr() ? 0.0f : 1.0f);
  glBindVertexArray(emptyVao);
  // One triangle large enough for the whole screen; its corners come from the vertex index, as the
  // bound vertex array has no attributes.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Draw();
  stats.triangles += 1;
  glDepthMask(GL_TRUE);
}

// Items sorted by pass, material, mesh and distance, cut into batches; the opaque batches are
// then ordered nearest first, so the depth test rejects most hidden pixels before they shade.
void GlRenderer::Impl::CollectMeshes(const Camera& cam, const Vec3& camPos) {
  items.clear();
  batches.clear();
  for (MeshRenderer* r : RenderRegistry::meshRenderers()) {
    // An object already marked for destruction is no longer drawn, even though its renderer is
    // still registered.
    if (!r->isActiveAndEnabled() || r->gameObject().destroyRequested()) continue;
    const Mesh* mesh = r->mesh();
    if (!mesh || mesh->indices.empty()) continue;
    Mat4 model = r->localToWorld();
    // The mesh's bounds are moved into world space before the visibility test, and a rejected mesh
    // costs no sorting or drawing.
    if (!cam.CanSee(TransformBounds(mesh->bounds, model))) {
      ++stats.culled;
      continue;
    }
    const Material* m = r->sharedMaterial();
    if (!m) m = &kDefaultMaterial;
    // Elements 12 to 14 of the column-major matrix are the translation, so the distance is taken
    // to the node's origin, not to the nearest surface.
    float dx = model.m[12] - camPos.x, dy = model.m[13] - camPos.y, dz = model.m[14] - camPos.z;
    items.push_back({mesh, m, m->shader() == ShaderKind::Additive ? 1 : 0, dx * dx + dy * dy + dz * dz, model});
  }
  stats.meshRenderers += static_cast<int>(items.size());
  // Equal materials and meshes must become neighbours for batching. The pointer comparisons serve
  // that grouping alone; their order has no other meaning and may differ between runs.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.distance < b.distance;
  });
  firstAdditive = 0;
  for (size_t i = 0; i < items.size();) {
    // Extends the run while material and mesh stay the same. The pass needs no test, as it follows
    // from the material. Items A/box, A/box, A/cone give batches {0, 2} and {2, 1}.
    size_t j = i + 1;
    while (j < items.size() && items[j].material == items[i].material && items[j].mesh == items[i].mesh) ++j;
    // Within a run the items are sorted by distance, so the first one gives the batch's nearest
    // distance.
    batches.push_back({static_cast<int>(i), static_cast<int>(j - i), items[i].distance});
    // Ends as the number of opaque batches, since those come first; it stays 0 when there are
    // none.
    if (items[i].pass == 0) firstAdditive = batches.size();
    i = j;
  }
  // The additive batches keep their material order: adding light gives the same sum in any order.
  std::sort(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(firstAdditive),
            [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
}

// Selects the program first, because glUniform calls write to the program in use. UseMeshProgram
// also sets `mesh`, whose locations are read next.
void GlRenderer::Impl::SetMaterial(const Material& m) {
  Color emission = m.emissionColor;
  bool hasEmissionMap = m.HasTexture(Material::kEmissionMap);
  // An emission map on a material without an emission colour glows at full strength.
  if (hasEmissionMap && IsBlack(emission)) emission = Color::White();
  UseMeshProgram(KindOf(m));
  const MeshUniforms& mu = mesh->u;
  glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform3f(mu.emission, emission.r, emission.g, emission.b);
  // A material without this property glows at 1.0.
  glUniform1f(mu.edgeGlow, m.GetFloat("_EdgeGlow", 1.0f));
  // Edges glow in the emission colour, or in the base colour when there is none.
  glUniform1f(mu.glowFromEmission, emission.r + emission.g + emission.b > 0.01f ? 1.0f : 0.0f);
  Vec2 ms = m.mainTextureScale(), mo = m.mainTextureOffset();
  // Scale goes in x and y, offset in z and w; the emission map below is packed the same way.
  glUniform4f(mu.mainST, ms.x, ms.y, mo.x, mo.y);
  Vec2 es = m.GetTextureScale(Material::kEmissionMap), eo = m.GetTextureOffset(Material::kEmissionMap);
  glUniform4f(mu.emisST, es.x, es.y, eo.x, eo.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture(), "white"));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, textures.Get(m.GetTexture(Material::kEmissionMap), "white"));
  // DrawLines binds its textures without choosing a unit, so unit 0 has to be active again here.
  glActiveTexture(GL_TEXTURE0);
}

// Draws `count` items that lie next to each other from `first` and share its mesh. The matrices go
// through the shared instance buffer in chunks of at most kMaxInstances.
void GlRenderer::Impl::DrawBatch(const DrawItem* first, int count) {
  const GlMeshCache::Entry& e = meshes->Get(*first->mesh);
  for (int done = 0; done < count; done += kMaxInstances) {
    int n = std::min(kMaxInstances, count - done);
    instanceData.clear();
    for (int i = 0; i < n; ++i) {
      const float* m = first[done + i].model.m;
      instanceData.insert(instanceData.end(), m, m + 16);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Fresh storage lets the driver keep the old contents for draws still in flight instead of
    // waiting for them. The size matches the one given in Init.
    glBufferData(GL_ARRAY_BUFFER, kMaxInstances * 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                    instanceData.data());
    glBindVertexArray(e.vao);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, n);
    Draw();
    stats.triangles += e.indexCount / 3 * n;
  }
}

// Must run before DrawBatches for a camera, and again whenever another program was used in
// between. The new pass number makes each mesh program reload its camera uniforms on its next use,
// and the cleared pointer forces a glUseProgram.
void GlRenderer::Impl::BeginMeshes(const Vec3& camPos, const Mat4& viewProj) {
  ++cameraPass;
  passCamPos = camPos;
  passViewProj = viewProj;
  mesh = nullptr;
}

// Makes the program of `kind` current, with this camera's uniforms.
void GlRenderer::Impl::UseMeshProgram(SurfaceKind kind) {
  MeshProgram& p = meshPrograms[detailed ? 1 : 0][kind];
  if (mesh != &p) {
    p.program.Use();
    mesh = &p;
  }
  // A program that already holds this pass's values needs no more uploads, even when materials
  // switch back and forth between programs.
  if (p.preparedFor == cameraPass) return;
  p.preparedFor = cameraPass;
  const MeshUniforms& mu = p.u;
  glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, passViewProj.m);
  glUniform3f(mu.camPos, passCamPos.x, passCamPos.y, passCamPos.z);
  const Color& amb = RenderSettings::ambientLight;
  glUniform3f(mu.ambient, amb.r, amb.g, amb.b);
  // One fixed light direction for the whole scene, made unit length.
  Vec3 light = Vec3{0.3f, -1.0f, 0.5f}.Normalized();
  glUniform3f(mu.lightDir, light.x, light.y, light.z);
  glUniform1i(mu.mainTex, 0);
  glUniform1i(mu.emisTex, 1);
  SetFog(mu.fog, mu.fogColor, mu.fogLinear);
  glUniform1f(mu.displayReady, post.hdr() ? 0.0f : 1.0f);
}

// Draws the batches in [begin, end) in their given order. BeginMeshes has to come first, since
// material setup reads the camera values it stores.
void GlRenderer::Impl::DrawBatches(size_t begin, size_t end) {
  if (begin >= end) return;
  const Material* bound = nullptr;
  uint32_t boundRevision = 0;
  for (size_t b = begin; b < end; ++b) {
    const DrawItem& first = items[static_cast<size_t>(batches[b].first)];
    // The material is set up again when it changes or when its texture revision moves. Opaque
    // batches are ordered by distance, so the same material can come round several times.
    if (first.material != bound || first.material->textureRevision() != boundRevision) {
      bound = first.material;
      boundRevision = bound->textureRevision();
      SetMaterial(*bound);
    }
    DrawBatch(&first, batches[b].count);
  }
}

// Turns each line into a strip of vertex pairs that faces the camera, and draws it with additive
// blending. Lines add light, so they need no sorting among themselves.
void GlRenderer::Impl::DrawLines(const Vec3& camPos, const Mat4& viewProj) {
  const auto& lines = RenderRegistry::lineRenderers();
  if (lines.empty()) return;
  stripProgram.Use();
  glUniformMatrix4fv(stripProgram.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniform3f(stripProgram.Uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
  glUniform1i(stripProgram.Uniform("uTex"), 0);
  SetFog(stripProgram.Uniform("uFog"), stripProgram.Uniform("uFogColor"), stripProgram.Uniform("uFogLinear"));
  int stLoc = stripProgram.Uniform("uST"), colorLoc = stripProgram.Uniform("uColor"),
      emisLoc = stripProgram.Uniform("uEmission");
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // Lines are still hidden by nearer meshes, but writing no depth keeps them from cutting into
  // each other.
  glDepthMask(GL_FALSE);
  glBindVertexArray(stripVao);
  glBindBuffer(GL_ARRAY_BUFFER, stripVbo);
  for (LineRenderer* line : lines) {
    // A line needs two points to have a direction, and with fewer the division by n - 1 below
    // would fail.
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    line->WorldPositions(linePoints);
    const Material* m = line->sharedMaterial();
    if (!m) m = &kDefaultMaterial;
    // Tiling and offset are read from the same slot as the texture, so they belong together
    // whichever slot is chosen.
    std::string_view prop = m->HasTexture("_DisTex") ? "_DisTex" : Material::kMainTex;
    const std::string& texName = m->GetTexture(prop);
    Vec2 s = m->GetTextureScale(prop), o = m->GetTextureOffset(prop);
    glUniform4f(stLoc, s.x, s.y, o.x, o.y);
    glUniform4f(colorLoc, m->color.r, m->color.g, m->color.b, m->color.a);
    glUniform3f(emisLoc, m->emissionColor.r, m->emissionColor.g, m->emissionColor.b);
    glBindTexture(GL_TEXTURE_2D, textures.Get(texName, "beam"));
    strip.clear();
    size_t n = linePoints.size();
    // Stops before a pair would overrun the vertex buffer; a longer line is cut off at that point.
    for (size_t k = 0; k < n && strip.size() + 2 <= kMaxStripVertices; ++k) {
      // Runs from 0 to 1 by point index, not by length: five points give 0, 0.25, 0.5, 0.75 and 1.
      float t = static_cast<float>(k) / static_cast<float>(n - 1);
      // The tangent spans the two neighbours, which smooths corners; at either end the point
      // itself replaces the missing neighbour.
      Vec3 a = linePoints[k > 0 ? k - 1 : k];
      Vec3 b = linePoints[k + 1 < n ? k + 1 : k];
      Vec3 tangent = (b - a).Normalized();
      // Perpendicular to both the line and the direction to the camera, so the ribbon shows its
      // full width to the viewer.
      Vec3 side = Vec3::Cross(tangent, (camPos - linePoints[k]).Normalized()).Normalized();
      // Half the width goes to each side of the point: a width of 0.4 moves each edge by 0.2.
      float w = mathf::LerpUnclamped(line->startWidth, line->endWidth, t) * 0.5f;
      Color c = Color::Lerp(line->startColor, line->endColor, t);
      Vec3 p0 = linePoints[k] - side * w, p1 = linePoints[k] + side * w;
      strip.push_back({p0.x, p0.y, p0.z, t, 0.0f, c.r, c.g, c.b, c.a});
      strip.push_back({p1.x, p1.y, p1.z, t, 1.0f, c.r, c.g, c.b, c.a});
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(strip.size() * sizeof(StripVertex)), strip.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
    Draw();
    // A strip has two triangles fewer than vertices: five points make ten vertices and eight
    // triangles.
    stats.triangles += static_cast<int>(strip.size()) - 2;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Gathers the particles of the playing effects into one buffer and draws them as points in a
// single additive call.
void GlRenderer::Impl::DrawParticles(const Camera& cam, const Mat4& viewProj) {
  particles.clear();
  float share = QualitySettings::current().particleScale;
  // Turns the quality share into a step over the slots: 0.5 takes every second slot, 0.25 every
  // fourth. A share of 0 or less gives 0, which draws nothing and would otherwise loop forever.
  int stride = share >= 1.0f ? 1 : share <= 0.0f ? 0 : static_cast<int>(std::lround(1.0f / share));
  if (stride == 0) return;
  ParticleEffect::Particle p;
  for (ParticleEffect* fx : RenderRegistry::particleEffects()) {
    if (!fx->isActiveAndEnabled() || !fx->isPlaying()) continue;
    for (int i = 0; i < fx->particleSlots(); i += stride) {
      // Staying within the reserved capacity means the insert below does not reallocate.
      if (particles.size() + 8 > particles.capacity()) break;
      if (!fx->GetParticle(i, p)) continue;
      particles.insert(particles.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r * 2.0f,
                                         p.color.g * 2.0f, p.color.b * 2.0f, p.color.a});
    }
  }
  if (particles.empty()) return;
  particleProgram.Use();
  glUniformMatrix4fv(particleProgram.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  // Pixels covered by one unit at distance 1. A scene 720 high with a 60 degree field of view
  // gives 720 / (2 * 0.577), about 624. The scene's height is used, not the window's, because
  // points are drawn at the scaled resolution.
  float ppu = static_cast<float>(post.sceneHeight()) / (2.0f * std::tan(cam.fieldOfView * mathf::kDeg2Rad * 0.5f));
  glUniform1f(particleProgram.Uniform("uPixelsPerUnit"), ppu);
  // Without this the point size written by the vertex shader is ignored.
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particles.size() * sizeof(float)), particles.data());
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particles.size() / 8));
  Draw();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Opaque meshes nearest first, the sky behind them, then everything that adds light.
void GlRenderer::Impl::RenderCamera(Camera& cam, Vec3 camPos, const Mat4& viewProj) {
  // A skybox camera with no skybox material falls back to its background colour, since DrawSky
  // would leave its pixels unset.
  if (cam.clearFlags == CameraClear::SolidColor || (cam.clearFlags == CameraClear::Skybox && !Sky(cam))) {
    const Color& bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel the meshes leave
  }
  CollectMeshes(cam, camPos);
  // Remembers whether the samplers were bound, so that they are released further down under the
  // same condition.
  bool textured = !items.empty();
  if (textured) {
    BeginMeshes(camPos, viewProj);
    if (!detailed) {
      glBindSampler(0, fastSampler);
      glBindSampler(1, fastSampler);
    }
    DrawBatches(0, firstAdditive);
  }
  EndPass(RenderPass::Opaque);
  DrawSky(cam, viewProj);
  EndPass(RenderPass::Sky);
  if (firstAdditive < batches.size()) {
    // The sky has switched programs since the opaque batches, so the mesh state must be started
    // again.
    BeginMeshes(camPos, viewProj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    DrawBatches(firstAdditive, batches.size());
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  DrawLines(camPos, viewProj);
  if (textured) {
    // The post-processing textures have no mipmaps and rely on their own clamping, so a mipmapped,
    // repeating sampler must not stay on these units.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
  }
  DrawParticles(cam, viewProj);
  EndPass(RenderPass::Glow);
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

// Returns null when a shader fails to build, with the reason logged and copied to `error` if one
// was given. The window is kept by pointer, so it must outlive the renderer.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->window = &window;
  std::string err;
  if (!impl->Init(err)) {
    if (error) *error = err;
    Log::Format("renderer: %s", err.c_str());
    return nullptr;
  }
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::Render(Engine& engine) {
  Impl& s = *impl_;
  auto start = std::chrono::steady_clock::now();
  float frameMs = s.stats.frameMs, fps = s.stats.fps;
  // The counters start from zero each frame, but frame time and rate carry over, because they are
  // updated at the end and the overlay runs before that.
  s.stats = {};
  s.stats.frameMs = frameMs;
  s.stats.fps = fps;
  if (s.passTiming) {
    // Work left over from before the frame is finished first, so it is not booked to the first
    // pass.
    glFinish();
    s.passStart = ProcessCpuMs();
  }

  const QualityLevel& q = QualitySettings::current();
  // A minimised window can report a size of 0; targets need at least one pixel.
  int w = std::max(1, s.window->drawableWidth()), h = std::max(1, s.window->drawableHeight());
  // Only bloom needs the scene's light above white; without it the scene is drawn display-ready.
  s.post.Configure(w, h, q.resolutionScale, QualitySettings::activeMsaa(), q.bloom && q.bloomIntensity > 0.0f);
  s.detailed = q.detailedShading;
  // Follows Configure, which may have replaced the framebuffers.
  s.post.BeginScene();
  glEnable(GL_DEPTH_TEST);
  // The sky lies exactly at the far plane, the same depth the buffer is cleared to, so a strict
  // GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);

  s.cameras.clear();
  for (Camera* c : RenderRegistry::cameras()) {
    if (c->isActiveAndEnabled() && !c->gameObject().destroyRequested()) s.cameras.push_back(c);
  }
  // By depth, keeping the registration order among equals. An insertion sort: a handful of
  // cameras, and std::stable_sort would take a buffer from the heap every frame.
  for (size_t i = 1; i < s.cameras.size(); ++i) {
    Camera* c = s.cameras[i];
    size_t j = i;
    // The strict comparison leaves equal depths in place: depths 1, 0, 1 become 0, 1, 1 with both
    // 1s in their old order.
    for (; j > 0 && s.cameras[j - 1]->depth > c->depth; --j) s.cameras[j] = s.cameras[j - 1];
    s.cameras[j] = c;
  }
  if (s.cameras.empty()) {
    // With no camera nothing else would clear the target, and the previous picture would remain.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : s.cameras) s.RenderCamera(*cam, cam->transform().position(), cam->viewProjection());

  const Camera* main = Camera::main();
  // Without a main camera the last one drawn, which has the greatest depth, decides about
  // post-processing.
  if (!main && !s.cameras.empty()) main = s.cameras.back();
  bool bloom = main && main->postProcessing && q.bloom && q.bloomIntensity > 0.0f;
  // Without the swap (tests, off-screen use) the picture goes to the off-screen image at once.
  s.stats.drawCalls += s.post.Resolve(bloom, q.bloomThreshold, q.bloomIntensity);
  s.EndPass(RenderPass::Bloom);
  s.stats.drawCalls += s.post.Finish(!s.swap);
  s.EndPass(RenderPass::Compose);
  // Draws on top of the picture, into the target Finish left bound. Its return value is counted as
  // draw calls.
  if (s.overlay) s.stats.drawCalls += s.overlay(w, h);
  s.EndPass(RenderPass::Overlay);
  if (s.swap) s.window->SwapBuffers();
  s.EndPass(RenderPass::Swap);

  auto end = std::chrono::steady_clock::now();
  s.stats.frameMs = std::chrono::duration<float, std::milli>(end - start).count();
  double now = engine.time().unscaledTime;
  ++s.framesInSecond;
  // The rate is averaged over at least one second of unscaled engine time: 61 frames in 1.02 s
  // give about 59.8.
  if (now - s.secondStart >= 1.0) {
    s.stats.fps = static_cast<float>(s.framesInSecond / (now - s.secondStart));
    s.framesInSecond = 0;
    s.secondStart = now;
  }
  RenderStats::last() = s.stats;
}

// Returns false when no frame has been finished yet or the PNG cannot be written.
bool GlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  bool ok = WritePng(path, w, h, rgba);
  Log::Format(ok ? "screenshot written: %s" : "screenshot failed: %s", path.c_str());
  return ok;
}

// A picture that went to the window is put together again off screen (scene and bloom are
// still in their targets) with the interface drawn over it, once per frame.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& s = *impl_;
  // With swapping off the picture is already in the off-screen image. Otherwise the overlay is run
  // again here, and a second read in the same frame reuses the result.
  if (!s.post.captureCurrent()) {
    if (!s.post.BeginCapture()) return false;
    if (s.overlay) s.overlay(s.post.captureWidth(), s.post.captureHeight());
  }
  return s.post.ReadCapture(rgba, width, height);
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }
// The callback runs once per frame and possibly again for a pixel read, so it should draw the same
// interface both times.
void GlRenderer::SetOverlay(Overlay overlay) { impl_->overlay = std::move(overlay); }
// Turning the swap off also sends the finished picture to the off-screen image instead of the
// window.
void GlRenderer::SetSwap(bool swap) { impl_->swap = swap; }
void GlRenderer::SetPassTiming(bool on) { impl_->passTiming = on; }

}  // namespace sky
