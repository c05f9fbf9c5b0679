#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace sky::glsl {

// Fog shared by the lit programs, branch-free: uFog = (scale, offset, a, b) and uFogLinear
// choose between clamp(scale d + offset) (linear, or off with zeros) and 1 - exp(-(a d + b d^2))
// (exponential with a = density, squared exponential with b = density^2).
#define SKY_GLSL_FOG                                                          \
  "uniform vec4 uFog;\n"                                                      \
  "uniform float uFogLinear;\n"                                               \
  "uniform vec3 uFogColor;\n"                                                 \
  "float FogAmount(float d) {\n"                                              \
  "  float e = 1.0 - exp(-(uFog.z * d + uFog.w * d * d));\n"                  \
  "  return mix(e, clamp(uFog.x * d + uFog.y, 0.0, 1.0), uFogLinear);\n"      \
  "}\n"

// The tone mapper: a soft shoulder above 0.8 keeps bright neon from clipping flat. The
// composition applies it; a display-ready scene (uDisplayReady 1, a level without bloom) has its
// opaque surfaces and sky mapped as they are shaded.
#define SKY_GLSL_TONEMAP                                                     \
  "uniform float uDisplayReady;\n"                                           \
  "vec3 ToneMap(vec3 c) {\n"                                                 \
  "  vec3 over = max(c - 0.8, 0.0);\n"                                       \
  "  return min(c, 0.8) + over / (1.0 + over * 2.5);\n"                      \
  "}\n"

// The mesh programs come in two variants chosen by the quality level: with SKY_DETAIL 1 every
// pixel is lit (diffuse light and rim glow); with SKY_DETAIL 0 the vertices are lit and a pixel
// only reads its two textures and adds the edge glow and the fog. SKY_SURFACE picks the
// surface: 0 standard (lit, edge glow), 1 unlit, 2 additive (fades out in the fog). The sources
// start after the version line: put kMeshDetailed or kMeshFast and the SKY_SURFACE line in front.
inline constexpr const char* kMeshDetailed = "#version 330 core\n#define SKY_DETAIL 1\n";
inline constexpr const char* kMeshFast = "#version 330 core\n#define SKY_DETAIL 0\n";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aEdge;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uMainST;
uniform vec4 uEmisST;
uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform vec3 uLightDir;   // direction the light travels
out vec3 vView;           // from the surface to the camera
out vec2 vUv;
out vec2 vUvMain;
out vec2 vUvEmis;
out float vEdge;
#if SKY_DETAIL
out vec3 vNormal;
#else
out vec3 vLight;
#endif
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vView = uCamPos - w.xyz;
  vec3 n = mat3(aModel) * aNormal;
#if SKY_DETAIL
  vNormal = n;
#else
  n = normalize(n);
  if (dot(n, vView) < 0.0) n = -n;
  vLight = uAmbient + max(dot(n, -uLightDir), 0.0) * 0.6;
#endif
  vUv = aUv;
  vUvMain = aUv * uMainST.xy + uMainST.zw;
  vUvEmis = aUv * uEmisST.xy + uEmisST.zw;
  vEdge = aEdge;
  gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = SKY_GLSL_FOG SKY_GLSL_TONEMAP R"(
in vec3 vView;
in vec2 vUv;
in vec2 vUvMain;
in vec2 vUvEmis;
in float vEdge;
#if SKY_DETAIL
in vec3 vNormal;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
#else
in vec3 vLight;
#endif
uniform sampler2D uMainTex;
uniform sampler2D uEmisTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uEdgeGlow;
uniform float uGlowFromEmission;  // 1: edges glow in the emission colour, 0: in the base colour
out vec4 oColor;
void main() {
  vec4 base = uColor * texture(uMainTex, vUvMain);
  vec3 emis = uEmission * texture(uEmisTex, vUvEmis).rgb;
  vec3 col;
#if SKY_SURFACE == 0
  {
    vec3 glow = mix(base.rgb * 1.5, uEmission, uGlowFromEmission);
    float border = min(min(vUv.x, 1.0 - vUv.x), min(vUv.y, 1.0 - vUv.y));
    float edge = vEdge * uEdgeGlow * (1.0 - smoothstep(0.0, 0.035, border));
#if SKY_DETAIL
    vec3 n = normalize(vNormal);
    vec3 v = normalize(vView);
    if (dot(n, v) < 0.0) n = -n;
    float diff = max(dot(n, -uLightDir), 0.0);
    float r = 1.0 - max(dot(n, v), 0.0);
    col = base.rgb * (uAmbient + diff * 0.6) + emis + glow * (edge * 1.8 + r * r * r * 0.35);
#else
    col = base.rgb * vLight + emis + glow * (edge * 1.8);
#endif
  }
#else
  col = base.rgb + emis;
#endif
  float f = FogAmount(length(vView));
#if SKY_SURFACE == 2
  oColor = vec4(col * base.a * (1.0 - f), 1.0);
#else
  vec3 fogged = mix(col, uFogColor, f);
  oColor = vec4(mix(fogged, ToneMap(fogged), uDisplayReady), base.a);
#endif
}
)";

// The full-screen passes interpolate without perspective (w is 1 everywhere), which spares a
// software rasteriser a division per pixel.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
noperspective out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky is drawn after the opaque meshes at the far plane, so only the pixels they left
// uncovered run its fragment program. The view ray is linear across the screen: the vertex
// program finds it at the corners and the fragment program only normalises it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;  // of the camera's rotation and projection (no translation)
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = "#version 330 core\n" SKY_GLSL_TONEMAP R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogBlend;
uniform float uStars;
uniform vec2 uOffset;
out vec4 oColor;
// Integer hash of a star cell to 0..1 (cheaper than a sine on a software rasteriser).
float Hash(vec3 p) {
  uvec3 q = uvec3(ivec3(p) + 4096);
  uint h = q.x * 1597334677u ^ q.y * 3812015801u ^ q.z * 2798796415u;
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  return float(h >> 8) * (1.0 / 16777216.0);
}
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  vec3 col = mix(uHorizon, uZenith, smoothstep(0.0, 0.6, h));
  col = mix(col, uHorizon * 0.3, smoothstep(0.0, -0.3, h));
  col += uHorizon * 0.8 * exp(-abs(h) * 18.0);
  vec3 cell = floor((dir + vec3(uOffset, 0.0)) * 180.0);
  float s = Hash(cell);
  float star = step(1.0 - uStars * 0.02, s) * smoothstep(-0.05, 0.2, h);
  col += vec3(star) * (0.6 + 0.4 * fract(s * 97.0));
  col = mix(col, uFogColor, uFogBlend * exp(-max(h, 0.0) * 6.0));
  oColor = vec4(mix(col, ToneMap(col), uDisplayReady), 1.0);
}
)";

inline constexpr const char* kStripVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uST;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv * uST.xy + uST.zw;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kStripFragment = "#version 330 core\n" SKY_GLSL_FOG R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamPos;
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUv);
  vec3 c = (uColor.rgb + uEmission) * vColor.rgb * t.rgb;
  float a = vColor.a * uColor.a * max(t.a * max(max(t.r, t.g), t.b), 0.0);
  float f = FogAmount(length(uCamPos - vWorld));
  oColor = vec4(c * a * (1.0 - f), 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
  vec4 clip = uViewProj * vec4(aPosSize.xyz, 1.0);
  gl_Position = clip;
  gl_PointSize = clamp(aPosSize.w * uPixelsPerUnit / max(clip.w, 0.1), 1.0, 96.0);
  vColor = aColor;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  float r2 = dot(d, d);
  if (r2 > 1.0) discard;
  float glow = exp(-r2 * 3.0);
  oColor = vec4(vColor.rgb * (glow * 1.6) * vColor.a, 1.0);
}
)";

// Bright pass into the quarter-size bloom target: four bilinear reads cover the 4x4 scene
// pixels under each bloom pixel, so thin bright edges do not flicker in and out.
inline constexpr const char* kBrightFragment = R"(#version 330 core
noperspective in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;      // one scene pixel
uniform float uThreshold;
out vec4 oColor;
vec3 Bright(vec2 uv) {
  vec3 c = texture(uScene, uv).rgb;
  float l = max(max(c.r, c.g), c.b);
  return c * (max(l - uThreshold, 0.0) / max(l, 1e-4));
}
void main() {
  vec3 c = Bright(vUv + uTexel * vec2(-1.0, -1.0)) + Bright(vUv + uTexel * vec2(1.0, -1.0)) +
           Bright(vUv + uTexel * vec2(-1.0, 1.0)) + Bright(vUv + uTexel * vec2(1.0, 1.0));
  oColor = vec4(c * 0.25, 1.0);
}
)";

// Nine-tap Gaussian in five reads: the outer pairs of taps are read between their texels.
inline constexpr const char* kBlurFragment = R"(#version 330 core
noperspective in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270;
  c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  oColor = vec4(c, 1.0);
}
)";

// Scene plus bloom, tone-mapped, at the scene's size (or straight into the window when the
// scene has the window's size). Compiled with kCompositeBloom or kCompositePlain in front.
inline constexpr const char* kCompositeBloom = "#version 330 core\n#define SKY_BLOOM 1\n";
inline constexpr const char* kCompositePlain = "#version 330 core\n#define SKY_BLOOM 0\n";
inline constexpr const char* kCompositeFragment = SKY_GLSL_TONEMAP R"(
noperspective in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
#if SKY_BLOOM
  c += texture(uBloom, vUv).rgb * uBloomIntensity;
#endif
  oColor = vec4(ToneMap(c), 1.0);
}
)";

// Scales the composed picture up to the window: one bilinear read of an 8-bit image per pixel,
// the only pass at the window's full size (on a software rasteriser it costs about as much as
// writing that many pixels to memory).
inline constexpr const char* kUpscaleFragment = R"(#version 330 core
noperspective in vec2 vUv;
uniform sampler2D uImage;
out vec4 oColor;
void main() { oColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

#undef SKY_GLSL_FOG
#undef SKY_GLSL_TONEMAP

}  // namespace sky::glsl
