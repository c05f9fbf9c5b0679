#pragma once

#include "core/EventsDataBase.h"
#include "core/MusicBase.h"
#include "core/TextureBase.h"

namespace sky {

// Puts back, at start, the prizes of the events already claimed: every event
// that "ev/evopt.cvg" records as no longer active has its skins and decals
// marked received (and no longer on offer), and every track listed in
// "bs/opt.cvg" is marked received. Dressing is left as it is, so each car
// keeps the one skin and decal it wears. Returns how many prizes were marked.
int RestoreClaimedPrizes(TextureBase& textures, MusicBase& music);

}  // namespace sky
