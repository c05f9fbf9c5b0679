/*
 * Each life-cycle callback writes one fixed word to the log and keeps no state.
 */
#include "race/world/OnStarting.h"

#include "platform/log/Log.h"

namespace sky {

void OnStarting::OnCreated() { Log::Line("awake"); }
void OnStarting::OnEnabled() { Log::Line("enable"); }
void OnStarting::OnStarted() { Log::Line("start"); }
void OnStarting::OnDisabled() { Log::Line("disable"); }

}  // namespace sky
