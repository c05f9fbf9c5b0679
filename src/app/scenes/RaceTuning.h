#pragma once

#include "platform/math/Vec3.h"

namespace sky::race_tuning {

// Authored values of the race scene. They are this game's own choices, picked so that the
// road is always laid well ahead of the car and a recycled chunk is always behind it:
// with chunks of length L and a look-ahead D, the chunk lifted from a pool of N is at
// least (N - 1) * L - D behind the car's position when it moves.

inline constexpr float kChunkLength = 80.0f;   // begin marker to end marker
inline constexpr float kChunkWidth = 28.0f;    // waypoint check volume, x
inline constexpr float kChunkHeight = 16.0f;   // waypoint check volume, y
inline constexpr float kLookAhead = 100.0f;    // ChunkPooler._PosDist
inline constexpr int kPooledChunkTemplates = 4;

inline constexpr Vec3 kFirstChunkRoot{0.0f, 0.0f, -20.0f};
inline constexpr Vec3 kPlayerStart{0.0f, 3.0f, 0.0f};
inline constexpr Vec3 kCameraPivotLocal{0.0f, 1.2f, 0.0f};
inline constexpr Vec3 kCameraOffset{0.0f, 2.5f, -8.0f};
inline constexpr float kCameraDamping = 5.0f;  // per second: 10 % of the gap closed per step
inline constexpr float kCameraFieldOfView = 65.0f;
inline constexpr float kCameraFarPlane = 600.0f;

inline constexpr Vec3 kPlayerBodySize{2.0f, 1.0f, 4.0f};

// The corridor the car flies in. The deck is kChunkWidth (28) wide with its surface at y = -1
// and the signs and pylons stand beyond x = 18: 11 either side keeps the whole 2-wide car over
// the deck with a lane's width to spare; 1 keeps it 1.5 above the deck; 10 is the top of the
// ring gates' reach (waypoints are 2 to 6 high), where the chase camera still looks down on
// the road. The boss's waypoints lie within it (x up to 10), so every one can be lined up.
inline constexpr Vec3 kCorridorMin{-11.0f, 1.0f, -1e30f};
inline constexpr Vec3 kCorridorMax{11.0f, 10.0f, 1e30f};

}  // namespace sky::race_tuning
