/*
 * Draws interface pictures into square RGBA cells from signed distances in pixels, negative inside
 * a shape, which become alpha through edge coverage and exponential glows. RecipeFor reads words
 * in a picture's name and picks the frame, icon, colours, level and caption; DrawBody, DrawGlow
 * and DrawIcon render a frame or icon as separate layers. Except for the backdrop, the layers are
 * white with the shape in alpha, which leaves the colour to be applied later. No call depends on
 * an earlier one, and the caller supplies a buffer of kCell * kCell * 4 bytes.
 */
#include "platform/render/UiPictures.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

constexpr float kInset = 8.0f;  // room for the outer glow inside a cell
constexpr float kC = UiPictures::kCell * 0.5f;

bool Has(std::string_view s, std::string_view word) { return s.find(word) != std::string_view::npos; }

struct P {
  float x, y;
};

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to a rectangle centred in the cell with half-sizes hx and hy. The box is shrunk
// by r and the result lowered by r, which rounds the corners. With r equal to both half-sizes, as
// for Pill, the shape is a circle.
float RoundRect(P p, float hx, float hy, float r) {
  float qx = std::fabs(p.x - kC) - hx + r, qy = std::fabs(p.y - kC) - hy + r;
  return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// h is the position of the nearest point, 0 at a and 1 at b. Clamping it to the ends gives strokes
// round caps once a half-width is subtracted. The two ends must differ, or the division is by
// zero.
float Segment(P p, P a, P b) {
  float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return Len(px - bx * h, py - by * h);
}

// The band spans r plus and minus halfWidth: 46 with 3 covers radii 43 to 49.
float Ring(P p, P c, float r, float halfWidth) { return std::fabs(Len(p.x - c.x, p.y - c.y) - r) - halfWidth; }
float Disc(P p, P c, float r) { return Len(p.x - c.x, p.y - c.y) - r; }

// Signed distance to a simple polygon (negative inside).
template <size_t N>
float Polygon(P p, const P (&v)[N]) {
  // Tracks the smallest squared distance to an edge, so one square root is enough at the end. The
  // sign flips at each edge crossed level with p, and an odd number of crossings means inside.
  // Vertices may run either way round, but two successive ones must not coincide.
  float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float s = 1.0f;
  for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = p.x - v[i].x, wy = p.y - v[i].y;
    float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // One end counts when level with p and the other does not, so a vertex at exactly that height
    // is not counted twice.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Distance to a frame's outline (negative inside).
float FrameDistance(UiFrameKind frame, P p) {
  float h = kC - kInset;
  switch (frame) {
    case UiFrameKind::Panel: return RoundRect(p, h, h, 22.0f);
    case UiFrameKind::Button: return RoundRect(p, h, h, 30.0f);
    case UiFrameKind::Tab: return RoundRect(p, h, h, 26.0f);
    case UiFrameKind::Pad: return RoundRect(p, h, h, 40.0f);
    case UiFrameKind::Field: return RoundRect(p, h, h, 14.0f);
    case UiFrameKind::Pill: return RoundRect(p, h, h, h);
    case UiFrameKind::Box: return RoundRect(p, h, h, 18.0f);
    case UiFrameKind::Circle: return Disc(p, {kC, kC}, h);
    // Frames without an outline count as inside everywhere, so DrawBody would fill the cell for
    // None; DrawGlow handles them before asking for a distance.
    default: return -1.0f;
  }
}

// Shapes are joined with min, and max with a negated distance cuts one out of another. Coordinates
// are pixels in a cell 128 wide, with y growing upwards.
float IconDistance(UiIconKind icon, P p) {
  switch (icon) {
    case UiIconKind::ArrowLeft:
    case UiIconKind::ArrowRight:
    case UiIconKind::ArrowUp:
    case UiIconKind::ArrowDown: {
      // A chevron pointing left, turned for the other directions.
      P q = p;
      // The chevron's tip is at q = (42, 64). For ArrowUp that is reached where 128 - p.y = 42 and
      // p.x = 64, so the tip appears at (64, 86), above the centre.
      if (icon == UiIconKind::ArrowRight) q = {128.0f - p.x, p.y};
      if (icon == UiIconKind::ArrowUp) q = {128.0f - p.y, p.x};
      if (icon == UiIconKind::ArrowDown) q = {p.y, p.x};
      return std::min(Segment(q, {78, 26}, {42, 64}), Segment(q, {42, 64}, {78, 102})) - 9.0f;
    }
    case UiIconKind::Radar: {
      float d = std::min(Ring(p, {kC, kC}, 46, 3.0f), Ring(p, {kC, kC}, 28, 2.5f));
      d = std::min(d, std::min(Segment(p, {kC, 14}, {kC, 114}), Segment(p, {14, kC}, {114, kC})) - 1.5f);
      d = std::min(d, Segment(p, {kC, kC}, {96, 96}) - 3.5f);
      return std::min(d, Disc(p, {82, 44}, 6));
    }
    case UiIconKind::Attack: {
      float d = Ring(p, {kC, kC}, 34, 4.0f);
      d = std::min(d, Segment(p, {kC, 14}, {kC, 44}) - 4.0f);
      d = std::min(d, Segment(p, {kC, 84}, {kC, 114}) - 4.0f);
      d = std::min(d, Segment(p, {14, kC}, {44, kC}) - 4.0f);
      d = std::min(d, Segment(p, {84, kC}, {114, kC}) - 4.0f);
      return std::min(d, Disc(p, {kC, kC}, 6));
    }
    case UiIconKind::Fire: {
      static const P flame[] = {{64, 114}, {84, 84}, {92, 58}, {86, 34}, {64, 18}, {42, 34}, {36, 58}, {46, 80}, {54, 70}};
      static const P core[] = {{66, 76}, {76, 52}, {70, 32}, {58, 32}, {52, 50}};
      // Adding 2 to the core's distance shrinks the hole by 2 pixels on all sides, which leaves a
      // thicker flame around it.
      return std::max(Polygon(p, flame), -(Polygon(p, core) + 2.0f));
    }
    case UiIconKind::Shield: {
      static const P shield[] = {{64, 112}, {98, 98}, {96, 60}, {84, 36}, {64, 18}, {44, 36}, {32, 60}, {30, 98}};
      static const P inner[] = {{64, 100}, {86, 90}, {84, 62}, {76, 44}, {64, 32}};
      return std::max(Polygon(p, shield), -(Polygon(p, inner) + 1.0f));
    }
    case UiIconKind::Energy: {
      static const P bolt[] = {{76, 114}, {36, 58}, {60, 58}, {50, 14}, {92, 74}, {68, 74}};
      return Polygon(p, bolt);
    }
    case UiIconKind::Health: {
      float a = RoundRect(p, 13, 38, 4), b = RoundRect(p, 38, 13, 4);
      return std::min(a, b);
    }
    case UiIconKind::Check:
      return std::min(Segment(p, {30, 66}, {54, 40}), Segment(p, {54, 40}, {100, 92})) - 9.0f;
    case UiIconKind::Coin:
      return std::min(Ring(p, {kC, kC}, 30, 4.0f), RoundRect(p, 5, 18, 2));
    case UiIconKind::Pause: {
      // RoundRect is fixed to the cell's centre, so the sample point is moved instead: adding 16
      // to x places a bar 16 pixels to the left.
      P l{p.x + 16, p.y}, r{p.x - 16, p.y};
      return std::min(RoundRect(l, 9, 34, 3), RoundRect(r, 9, 34, 3));
    }
    case UiIconKind::Close:
      return std::min(Segment(p, {34, 34}, {94, 94}), Segment(p, {34, 94}, {94, 34})) - 8.0f;
    // Far enough outside for both coverage and glow to come out as zero.
    default: return 1e9f;
  }
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Evaluates alphaAt at pixel centres and stores it with white, row by row from y = 0.
template <class F>
void Fill(uint8_t* rgba, F alphaAt) {
  for (int y = 0; y < UiPictures::kCell; ++y) {
    for (int x = 0; x < UiPictures::kCell; ++x) {
      uint8_t* px = rgba + (static_cast<size_t>(y) * UiPictures::kCell + x) * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = Byte(alphaAt(P{x + 0.5f, y + 0.5f}));
    }
  }
}

// Softens an edge over one pixel: -0.5 or less is opaque, 0 gives one half, and 0.5 or more is
// clear.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void DrawBackdrop(uint8_t* rgba) {
  for (int y = 0; y < UiPictures::kCell; ++y) {
    float t = y / float(UiPictures::kCell - 1);
    for (int x = 0; x < UiPictures::kCell; ++x) {
      uint8_t* px = rgba + (static_cast<size_t>(y) * UiPictures::kCell + x) * 4;
      bool line = (x % 16 == 0) || (y % 16 == 0);
      // Grid lines are strongest at y = 0, where the glow is 0.22, and weaken to 0.10 in the last
      // row.
      float glow = line ? 0.10f + 0.12f * (1.0f - t) : 0.0f;
      px[0] = Byte(0.05f + 0.10f * (1.0f - t) + glow * 0.8f);
      px[1] = Byte(0.02f + 0.02f * t + glow * 0.2f);
      px[2] = Byte(0.10f + 0.14f * t + glow);
      px[3] = 255;
    }
  }
}

// Picks a fully saturated hue from the name's hash. A remainder of 90 gives hue 1.5, sector 1 and
// x = 1 - |1.5 - 1| = 0.5, so the colour is {0.5, 1, 0}.
Color Hashed(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  float hue = (h % 360u) / 60.0f;
  float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  int sector = static_cast<int>(hue);
  Color c[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  return c[std::clamp(sector, 0, 5)];
}

// The first matching word wins, so the order is the priority. Words match anywhere in the name:
// "checkbox" yields Check, which RecipeFor takes away again for boxes.
UiIconKind IconIn(std::string_view n) {
  if (Has(n, "arrow_left")) return UiIconKind::ArrowLeft;
  if (Has(n, "arrow_right")) return UiIconKind::ArrowRight;
  if (Has(n, "arrow_up")) return UiIconKind::ArrowUp;
  if (Has(n, "arrow_down")) return UiIconKind::ArrowDown;
  if (Has(n, "radar")) return UiIconKind::Radar;
  if (Has(n, "attack") || Has(n, "target") || Has(n, "aim")) return UiIconKind::Attack;
  if (Has(n, "fire") || Has(n, "flame") || Has(n, "rocket") || Has(n, "missile")) return UiIconKind::Fire;
  if (Has(n, "shield") || Has(n, "armor")) return UiIconKind::Shield;
  if (Has(n, "energy") || Has(n, "boost") || Has(n, "nitro") || Has(n, "lightning")) return UiIconKind::Energy;
  if (Has(n, "health") || Has(n, "repair") || Has(n, "heal")) return UiIconKind::Health;
  if (Has(n, "check") || Has(n, "tick")) return UiIconKind::Check;
  if (Has(n, "pause")) return UiIconKind::Pause;
  if (Has(n, "close")) return UiIconKind::Close;
  return UiIconKind::None;
}

const char* CaptionIn(std::string_view n) {
  bool ru = Has(n, "_ru");
  if (!Has(n, "btn_") || !(ru || Has(n, "_en"))) return nullptr;
  // "selected" must be tested before "select", which it contains.
  if (Has(n, "selected")) return ru ? "ВЫБРАНО" : "SELECTED";
  if (Has(n, "select")) return ru ? "ВЫБРАТЬ" : "SELECT";
  if (Has(n, "owned")) return ru ? "КУПЛЕНО" : "OWNED";
  if (Has(n, "buy")) return ru ? "КУПИТЬ" : "BUY";
  return nullptr;
}

constexpr int kGaugeSteps = 11;

// NN of "energy_NN", or -1.
int GaugeStep(std::string_view n) {
  size_t at = n.find("energy_");
  if (at == std::string_view::npos) return -1;
  std::string_view digits = n.substr(at + 7);
  // "energy_icon" fails the digit test and stays an ordinary icon name. At most three digits are
  // accepted, so v cannot exceed 999 or overflow.
  if (digits.empty() || digits.size() > 3) return -1;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

constexpr Color kCyan{0.0f, 0.95f, 1.0f, 1.0f};
constexpr Color kPink{1.0f, 0.25f, 0.8f, 1.0f};
constexpr Color kDarkBody{0.16f, 0.12f, 0.30f, 0.92f};

}  // namespace

// Only the part after the last slash is read. The branches match substrings in order, so a
// specific word must stand before a general one, as "ability_fill" does before "fill". An empty
// name gives the default recipe.
UiPictureRecipe UiPictures::RecipeFor(std::string_view name) {
  UiPictureRecipe r;
  if (name.empty()) return r;
  size_t slash = name.rfind('/');
  std::string_view n = slash == std::string_view::npos ? name : name.substr(slash + 1);
  r.body = kDarkBody;
  r.icon = IconIn(n);
  int gauge = GaugeStep(n);
  if (gauge >= 0) {
    r.frame = UiFrameKind::Pill;
    r.icon = UiIconKind::None;
    // Higher steps mean an emptier gauge: step 0 is full, step 3 gives 1 - 3/11, about 0.73, and
    // steps from 11 up give 0.
    r.level = std::clamp(1.0f - static_cast<float>(gauge) / kGaugeSteps, 0.0f, 1.0f);
  } else if (Has(n, "ability_fill")) {
    r.frame = UiFrameKind::Button;
    r.icon = UiIconKind::None;
    r.body = Color::White();
    r.accent.a = 0.0f;
  } else if (Has(n, "background") || Has(n, "backdrop")) {
    r.frame = UiFrameKind::Backdrop;
    r.body = Color::White();
  } else if (Has(n, "toggle_check") || (r.icon == UiIconKind::Check && !Has(n, "box"))) {
    // A tick on its own has no frame. A check name that also contains "box" goes on to a later
    // branch, unless it says "toggle_check".
    r.frame = UiFrameKind::None;
    r.icon = UiIconKind::Check;
  } else if (Has(n, "toggle_box") || Has(n, "checkbox")) {
    r.frame = UiFrameKind::Box;
    // Clears the tick that IconIn finds in "checkbox", so the box is drawn empty.
    r.icon = UiIconKind::None;
  } else if (Has(n, "track")) {
    r.frame = UiFrameKind::Pill;
  } else if (Has(n, "fill")) {
    r.frame = UiFrameKind::Pill;
    r.body = {0.2f, 0.95f, 1.0f, 1.0f};
  } else if (Has(n, "handle") || Has(n, "knob")) {
    r.frame = UiFrameKind::Circle;
    r.body = Color::White();
    r.accent = kPink;
  } else if (Has(n, "coin") || Has(n, "money")) {
    r.frame = UiFrameKind::Circle;
    r.icon = UiIconKind::Coin;
    r.body = {1.0f, 0.78f, 0.15f, 1.0f};
    r.accent = {1.0f, 0.85f, 0.3f, 1.0f};
  } else if (Has(n, "field") || Has(n, "input")) {
    r.frame = UiFrameKind::Field;
    r.body = {0.05f, 0.04f, 0.12f, 0.9f};
  } else if (Has(n, "pad")) {
    r.frame = UiFrameKind::Pad;
    r.body = Color::White();
    r.accent = kPink;
  } else if (Has(n, "frame")) {
    r.frame = UiFrameKind::Pill;
  } else if (Has(n, "bar") && !Has(n, "tab_bar")) {
    // "tab_bar" is kept out of this branch because it contains "bar"; it has its own branch, which
    // must precede the plain "tab" one.
    r.frame = UiFrameKind::Pill;
    r.body = Color::White();
    r.accent.a = 0.3f;
  } else if (Has(n, "tab_bar")) {
    r.frame = UiFrameKind::Panel;
    r.body = Color::White();
  } else if (Has(n, "tab")) {
    r.frame = UiFrameKind::Tab;
    r.accent = kPink;
  } else if (Has(n, "btn") || Has(n, "button")) {
    r.frame = UiFrameKind::Button;
    r.accent = kPink;
    r.caption = CaptionIn(n);
    if (Has(n, "hover")) r.body = {0.32f, 0.22f, 0.50f, 0.95f};
    // "select" alone keeps the pink accent; owned and selected buttons turn cyan.
    if (Has(n, "owned") || Has(n, "selected")) r.accent = kCyan;
  } else if (r.icon != UiIconKind::None) {
    // Reached when no earlier frame word matched: an icon word then sits on a button, unless the
    // name says "icon" and the symbol stands alone.
    r.frame = Has(n, "icon") ? UiFrameKind::None : UiFrameKind::Button;
  } else if (Has(n, "panel") || Has(n, "popup") || Has(n, "window")) {
    r.frame = UiFrameKind::Panel;
    r.body = Color::White();
    if (Has(n, "popup")) r.accent = kPink;
  } else {
    r.frame = UiFrameKind::Panel;
    // The accent follows from the name, so an unrecognised picture looks the same on every run.
    r.accent = Hashed(n);
  }
  return r;
}

// Apart from Pill, the non-zero borders are the inset of 8, the corner radius in FrameDistance and
// 4 more: Panel is 8 + 22 + 4 = 34. The whole corner thus lies inside the border, and a changed
// radius needs a matching change here.
int UiPictures::SliceBorder(UiFrameKind frame) {
  switch (frame) {
    case UiFrameKind::Panel: return 34;
    case UiFrameKind::Button: return 42;
    case UiFrameKind::Tab: return 38;
    case UiFrameKind::Pad: return 52;
    case UiFrameKind::Field: return 26;
    case UiFrameKind::Box: return 30;
    case UiFrameKind::Pill: return kCell / 2;
    default: return 0;
  }
}

void UiPictures::DrawBody(UiFrameKind frame, uint8_t* rgba) {
  if (frame == UiFrameKind::Backdrop) return DrawBackdrop(rgba);
  Fill(rgba, [&](P p) {
    float cover = Coverage(FrameDistance(frame, p));
    // A soft top-lit gradient on the body.
    return cover * (0.86f + 0.14f * (p.y / kCell));
  });
}

void UiPictures::DrawGlow(UiFrameKind frame, uint8_t* rgba) {
  float halfStroke = frame == UiFrameKind::Field ? 1.2f : 2.0f;
  Fill(rgba, [&](P p) {
    if (frame == UiFrameKind::Backdrop || frame == UiFrameKind::None) return 0.0f;
    float d = FrameDistance(frame, p);
    // With a half-stroke of 2 the line is opaque up to 2 pixels from the outline and gone at 3.
    float stroke = std::clamp(1.0f - (std::fabs(d) - halfStroke), 0.0f, 1.0f);
    // The outer glow starts at 0.55 and has dropped to about 0.04 after the 8 pixels of inset, so
    // the cell's edge hardly cuts it. The inner glow is weaker but reaches deeper.
    float glow = d > 0.0f ? 0.55f * std::exp(-d / 3.0f) : 0.22f * std::exp(d / 5.0f);
    return std::max(stroke, glow);
  });
}

void UiPictures::DrawIcon(UiIconKind icon, uint8_t* rgba) {
  Fill(rgba, [&](P p) {
    if (icon == UiIconKind::None) return 0.0f;
    float d = IconDistance(icon, p);
    // Taking the larger value keeps the halo from adding to the softened edge.
    return std::max(Coverage(d), d > 0.0f ? 0.45f * std::exp(-d / 4.0f) : 0.0f);
  });
}

}  // namespace sky
