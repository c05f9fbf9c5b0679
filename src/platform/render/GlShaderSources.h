#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace sky::glsl {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aEdge;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uMainST;
uniform vec4 uEmisST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vUvMain;
out vec2 vUvEmis;
out float vEdge;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv;
  vUvMain = aUv * uMainST.xy + uMainST.zw;
  vUvEmis = aUv * uEmisST.xy + uEmisST.zw;
  vEdge = aEdge;
  gl_Position = uViewProj * w;
}
)";

// Fog shared by the lit programs: uFog = (mode 0 off / 1 linear / 2 exp / 3 exp2, start, end, density).
#define SKY_GLSL_FOG                                                          \
  "uniform vec4 uFog;\n"                                                      \
  "uniform vec3 uFogColor;\n"                                                 \
  "float FogAmount(float d) {\n"                                              \
  "  if (uFog.x < 0.5) return 0.0;\n"                                         \
  "  if (uFog.x < 1.5) return clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);\n" \
  "  if (uFog.x < 2.5) return 1.0 - exp(-uFog.w * d);\n"                      \
  "  float k = uFog.w * d; return 1.0 - exp(-k * k);\n"                       \
  "}\n"

inline constexpr const char* kMeshFragment = "#version 330 core\n" SKY_GLSL_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vUvMain;
in vec2 vUvEmis;
in float vEdge;
uniform sampler2D uMainTex;
uniform sampler2D uEmisTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uShader;      // 0 standard, 1 unlit, 2 additive
uniform float uEdgeGlow;
uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform vec3 uLightDir;   // direction the light travels
out vec4 oColor;
void main() {
  vec4 base = uColor * texture(uMainTex, vUvMain);
  vec3 emis = uEmission * texture(uEmisTex, vUvEmis).rgb;
  vec3 col;
  if (uShader == 0) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    float diff = max(dot(n, -uLightDir), 0.0);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 glow = dot(uEmission, vec3(1.0)) > 0.01 ? uEmission : base.rgb * 1.5;
    float border = min(min(vUv.x, 1.0 - vUv.x), min(vUv.y, 1.0 - vUv.y));
    float edge = vEdge * uEdgeGlow * (1.0 - smoothstep(0.0, 0.035, border));
    col = base.rgb * (uAmbient + diff * 0.6) + emis + glow * (edge * 1.8 + rim * 0.35);
  } else {
    col = base.rgb + emis;
  }
  float f = FogAmount(length(uCamPos - vWorld));
  if (uShader == 2) {
    oColor = vec4(col * base.a * (1.0 - f), 1.0);
  } else {
    oColor = vec4(mix(col, uFogColor, f), base.a);
  }
}
)";

inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogBlend;
uniform float uStars;
uniform vec2 uOffset;
out vec4 oColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
  vec4 a = uInvViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float h = dir.y;
  vec3 col = mix(uHorizon, uZenith, smoothstep(0.0, 0.6, h));
  col = mix(col, uHorizon * 0.3, smoothstep(0.0, -0.3, h));
  col += uHorizon * 0.8 * exp(-abs(h) * 18.0);
  vec3 cell = floor((dir + vec3(uOffset, 0.0)) * 180.0);
  float s = Hash(cell);
  float star = step(1.0 - uStars * 0.02, s) * smoothstep(-0.05, 0.2, h);
  col += vec3(star) * (0.6 + 0.4 * fract(s * 97.0));
  col = mix(col, uFogColor, uFogBlend * exp(-max(h, 0.0) * 6.0));
  oColor = vec4(col, 1.0);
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

inline constexpr const char* kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  float l = max(max(c.r, c.g), c.b);
  float k = max(l - uThreshold, 0.0) / max(l, 1e-4);
  oColor = vec4(c * k, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
  const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 c = texture(uSource, vUv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
    c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
  }
  oColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomIntensity;
  // Soft shoulder above 0.8 keeps bright neon from clipping flat.
  vec3 over = max(c - 0.8, 0.0);
  c = min(c, 0.8) + over / (1.0 + over * 2.5);
  oColor = vec4(c, 1.0);
}
)";

#undef SKY_GLSL_FOG

}  // namespace sky::glsl
