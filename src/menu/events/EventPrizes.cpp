/*
 * Reapplies to the in-memory catalogues what the save files record as received. Event state is
 * matched to skins and decals by event id, while the music list is matched by track id.
 */
#include "menu/events/EventPrizes.h"

#include <vector>

#include "core/SaveFiles.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

template <class Item>
int MarkReceived(std::vector<Item>& items, int eventId) {
  int marked = 0;
  for (Item& item : items) {
    // Entries already received are passed over, so a second run marks and counts nothing new.
    if (item._eventId != eventId || item._methodGive != Item::MethodGive::_events || item._isRecieved) continue;
    item._isRecieved = true;
    // EventsPanel offers and grants skins and decals by this flag, so clearing it withdraws the
    // item there.
    item._isActive = false;
    ++marked;
  }
  return marked;
}

}  // namespace

int RestoreClaimedPrizes(TextureBase& textures, MusicBase& music) {
  int marked = 0;
  std::vector<setES> events;
  SaveFiles::ReadEventState(events);
  for (const setES& e : events) {
    if (e._isActive) continue;
    marked += MarkReceived(textures._bdSkinsBase, e._id);
    marked += MarkReceived(textures._bdDecalBase, e._id);
  }
  std::vector<setSndStats> tracks;
  SaveFiles::LoadReceivedMusic(tracks);
  for (const setSndStats& t : tracks) {
    if (!t._isRecieve) continue;
    for (ListMusic& m : music._listMusic) {
      if (m._ID != t.id || m._isRecieved) continue;
      m._isRecieved = true;
      m._isActive = false;
      ++marked;
    }
  }
  if (marked > 0) Log::Format("event prizes received earlier: %d restored", marked);
  return marked;
}

}  // namespace sky
