/*
 * Hands the engine's unscaled time to AdsProvider::Deliver on each frame.
 */
#include "platform/services/AdsDispatcher.h"

#include "platform/services/AdsProvider.h"

namespace sky {

void AdsDispatcher::OnFrame() { AdsProvider::Deliver(time().unscaledTime); }

}  // namespace sky
