/*
 * Builds the events panel when it is enabled and pays out the prizes when the reward button is
 * clicked. Enabling loads the saved event state, then makes a task row and the prize rows for the
 * one active event; disabling destroys them. ShowTasks connects the button to GetPrisesFromeEvents
 * once the tasks are done. A claim marks the entries in the shared catalogues, writes the save
 * records and swaps the list for the placeholder after a short delay.
 */
#include "menu/events/EventsPanel.h"

#include <algorithm>

#include "core/SaveFiles.h"
#include "menu/events/EventProgress.h"
#include "menu/events/EventReference.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

const Color kPrizeTint{0.0f, 191.0f / 255.0f, 188.0f / 255.0f, 190.0f / 255.0f};

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The static empty string lets a missing part be returned by reference too. The reference must not
// outlive `parts`.
const std::string& PartOr(const std::vector<std::string>& parts, size_t i) {
  static const std::string empty;
  return i < parts.size() ? parts[i] : empty;
}

template <class T>
T* At(std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

// The single catalogue entry matching `test`; a count other than one is a data error.
template <class Vec, class Test>
auto* Single(Vec& list, Test test, const char* what) {
  // The operand of decltype is not evaluated, so an empty list is fine here, and the pointer is
  // const when the list's elements are.
  decltype(&list[0]) found = nullptr;
  int count = 0;
  for (auto& item : list) {
    if (test(item)) {
      found = &item;
      ++count;
    }
  }
  if (count != 1) {
    Log::Format("events panel: %d entries match %s, expected exactly one", count, what);
    // The cast gives both returns the same pointer type, which the deduced return type requires.
    return static_cast<decltype(found)>(nullptr);
  }
  return found;
}

// The received flag is not looked at here; AddPrizeRows tests it separately.
template <class Item>
bool OfferedBy(const Item& item, int eventId) {
  return item._eventId == eventId && item._isActive && item._methodGive == Item::MethodGive::_events;
}

}  // namespace

EventsPanel::EventsPanel() { RegisterOperation("CloseEvents", [this] { CloseEvents(); }); }

void EventsPanel::OnEnabled() {
  if (!_EventsBase) return;
  // Loaded before IsActive is read, so that the choice of panel and LoadPanel work from the saved
  // state.
  SaveFiles::LoadEventState(*_EventsBase);
  if (_panelScroll) _panelScroll->SetActive(_EventsBase->IsActive);
  if (_panelZaglushka) _panelZaglushka->SetActive(!_EventsBase->IsActive);
  LoadPanel();
}

void EventsPanel::OnDisabled() {
  rows_.clear();
  if (!_parent) return;
  // The children are copied into a list of their own first, so the destroying loop does not walk a
  // list that destruction may change.
  std::vector<GameObject*> children;
  for (Node* child : _parent->children()) children.push_back(&child->gameObject());
  for (GameObject* child : children) engine().Destroy(child);
}

void EventsPanel::LoadPanel() {
  if (!_EventsBase || !_EventsBase->IsActive || !_sogp) return;
  rows_.clear();
  // Part 0 is the title prefix for skins and part 1 the one for decals.
  std::vector<std::string> prefixes = SplitAt(Text(kPrizeTitles), ':');
  // Two active events end in the placeholder just as none does, because Single accepts exactly one
  // match.
  const EventBase* event = Single(_EventsBase->_bdEventBase, [](const EventBase& e) { return e.IsActive; },
                                  "an active event");
  if (!event) {
    // No event to show: the placeholder stands in for the list.
    if (_panelScroll) _panelScroll->SetActive(false);
    if (_panelZaglushka) _panelZaglushka->SetActive(true);
    return;
  }
  // Set before ShowTasks, which copies it into the click handler.
  _EVENT_ID = event->_id;
  EventReference* row = NewRow();
  if (!row) return;
  if (row->_inform) row->_inform->SetText(Text(kEventTitle));
  ShowTasks(*event, *row);
  if (row->_icon) row->_icon->picture = event->_Icon;
  AddPrizeRows(*event, prefixes);
}

void EventsPanel::ShowTasks(const EventBase& event, EventReference& row) {
  const size_t count = event._task.size();
  std::vector<bool> done(count, false);
  for (size_t i = 0; i < count; ++i) {
    // The position of the first task of the same kind: kinds A, B, A give k = 0, 1, 0, so a
    // repeated kind shares the first one's target, bar and text.
    size_t k = static_cast<size_t>(std::find(event._task.begin(), event._task.end(), event._task[i]) -
                                   event._task.begin());
    // Leaves done[i] false, so an event with such a task keeps its reward locked.
    if (event._task[i] == EventBase::TaskEvent::allUpgradesGuns) continue;
    // A task without a stored target gets 0, which ProgressOf reports as done.
    int target = k < event._countTask.size() ? event._countTask[k] : 0;
    TaskProgress p = ProgressOf(event._task[i], target, *_sogp);
    if (Slider* bar = At(row._perecent, k)) bar->SetValueWithoutNotify(p.bar);
    if (Label* text = At(row._percentage, k)) text->SetText(p.text);
    done[i] = p.done;
  }
  Button* reward = row._button ? row._button->GetComponentInChildren<Button>(true) : nullptr;
  if (reward) {
    // all_of is true for an empty list, so an event without tasks can be claimed at once.
    const bool allDone = std::all_of(done.begin(), done.end(), [](bool d) { return d; });
    // Earlier listeners go even when the tasks are not done; otherwise a refreshed row could run a
    // claim twice or too early.
    reward->onClick.RemoveAllListeners();
    if (allDone) {
      const int id = _EVENT_ID;
      reward->onClick.AddListener([this, id, reward] { GetPrisesFromeEvents(id, reward); });
    }
    reward->SetInteractable(allDone);
  }
  std::vector<std::string> captions = SplitAt(Text(kTaskCaptions), ':');
  // Captions go by the task's own position, not by k, so a kind without a progress rule is
  // captioned too. Caption "Kills" with target 20 reads "Kills : 20".
  for (size_t i = 0; i < count; ++i) {
    int target = i < event._countTask.size() ? event._countTask[i] : 0;
    if (Label* caption = At(row._infosE, i)) caption->SetText(PartOr(captions, i) + " : " + std::to_string(target));
  }
}

// Adds rows in a fixed order: cars, decals, skins, then the music track. A row that cannot be
// made, or a texture prize whose car is not found exactly once, ends the method, so the prizes
// after it get no row.
void EventsPanel::AddPrizeRows(const EventBase& event, const std::vector<std::string>& prefixes) {
  const int id = event._id;
  if (_carBase) {
    for (CarBaseInfo& car : _carBase->_bdCar) {
      if (car._eventId != id || car._methodGive != CarBaseInfo::MethodGive::_events || car._isRecieved) continue;
      EventReference* row = NewPrizeRow(true);
      if (!row) return;
      if (row->_inform) row->_inform->SetText(car._shopName);
      if (Label* first = At(row->_infosE, 0)) first->SetText(car._shopName);
      if (row->_icon) row->_icon->picture = car._carImage;
    }
  }
  auto carName = [this](int carId) -> const std::string* {
    if (!_carBase) return nullptr;
    const CarBaseInfo* car = Single(_carBase->_bdCar, [carId](const CarBaseInfo& c) { return c._id == carId; },
                                    "the prize's car");
    return car ? &car->_name : nullptr;
  };
  // Decals and skins share the field names used here, so one generic lambda serves both, and
  // `picture` selects the one field that differs. False tells the caller to stop adding rows.
  auto texturePrize = [&](auto& list, const std::string& prefix, auto picture) {
    for (auto& item : list) {
      if (!OfferedBy(item, id) || item._isRecieved) continue;
      const std::string* name = carName(item._CarIdentifier);
      if (!name) return false;
      EventReference* row = NewPrizeRow(true);
      if (!row) return false;
      if (row->_inform) row->_inform->SetText(prefix + *name);
      if (Label* first = At(row->_infosE, 0)) first->SetText(*name);
      if (auto* image = row->GetComponent<Image>()) image->color = kPrizeTint;
      const std::string& pic = picture(item);
      // An empty picture name leaves the template's own picture in place.
      if (row->_icon && !pic.empty()) row->_icon->picture = pic;
    }
    return true;
  };
  if (_textureBase) {
    if (!texturePrize(_textureBase->_bdDecalBase, PartOr(prefixes, 1),
                      [](const DecalsDataBase& d) -> const std::string& { return d._skinEmission; }))
      return;
    if (!texturePrize(_textureBase->_bdSkinsBase, PartOr(prefixes, 0),
                      [](const SkinsDataBase& s) -> const std::string& { return s._skinImage; }))
      return;
  }
  if (!_MusicBase || _MusicBase->_listMusic.empty()) return;
  auto offered = [id](const ListMusic& m) { return m._EventID == id && m._isActive && !m._isRecieved; };
  // Tested before Single, which would log an ordinary event without a music prize as a data error.
  if (std::none_of(_MusicBase->_listMusic.begin(), _MusicBase->_listMusic.end(), offered)) return;
  const ListMusic* track = Single(_MusicBase->_listMusic, offered, "the event's music prize");
  if (!track) return;
  EventReference* row = NewPrizeRow(false);
  if (!row) return;
  if (row->_inform) row->_inform->SetText(std::string("Theme ") + (track->_studio == ListMusic::Studio::main ? "main" : "race"));
  if (auto* image = row->GetComponent<Image>()) image->color = kPrizeTint;
  if (row->_icon) row->_icon->picture = track->_Icon;
}

// Gives null when the template or parent is unset, or when the template has no EventReference;
// callers must test for it.
EventReference* EventsPanel::NewRow() {
  if (!_prefab || !_parent) return nullptr;
  GameObject* object = engine().Instantiate(_prefab, _parent.get());
  EventReference* row = object ? object->GetComponent<EventReference>() : nullptr;
  if (!row) {
    Log::Line("events panel: the row template carries no EventReference");
    return nullptr;
  }
  rows_.push_back(row);
  return row;
}

// Prize rows come from the same template as the task row, so the parts that belong to tasks are
// hidden here. The captions are hidden first and the first one is shown again on request, which
// makes that order necessary.
EventReference* EventsPanel::NewPrizeRow(bool withCaption) {
  EventReference* row = NewRow();
  if (!row) return nullptr;
  if (row->_button) row->_button->SetActive(false);
  for (auto& label : row->_infosE) {
    if (label) label->gameObject().SetActive(false);
  }
  if (withCaption) {
    if (Label* first = At(row->_infosE, 0)) first->gameObject().SetActive(true);
  }
  for (auto& bar : row->_perecent) {
    if (bar) bar->gameObject().SetActive(false);
  }
  return row;
}

std::string EventsPanel::Text(int index) const {
  // The negative test comes before the cast, which would turn -1 into a huge size_t. A missing
  // text gives an empty string here, where Translator::Text would throw.
  if (!_texts || index < 0 || static_cast<size_t>(index) >= _texts->size()) return {};
  return (*_texts)[static_cast<size_t>(index)];
}

void EventsPanel::GetPrisesFromeEvents(int EV_ID, Button* btn) {
  Log::Format("Получение награды за ивент %d", EV_ID);
  // Switched off before any saving, so the button does not invite a second claim during the delay
  // before CloseEvents.
  if (btn) btn->SetInteractable(false);
  if (_EventsBase) _EventsBase->IsActive = false;
  SaveFiles::CreateSettingsFolders();  // a claim before any settings save still lands
  SaveRecievedSndEvent(EV_ID);
  SaveRecievedDecEvent(EV_ID);
  SaveRecievedScnEvent(EV_ID);
  SaveRecievedCarEvent(EV_ID);
  // RestoreClaimedPrizes reads this inactive record at start and marks the event's skins and
  // decals received from it.
  SaveFiles::SaveEventState({setES{false, EV_ID}});
  Invoke("CloseEvents", 0.7f);
}

void EventsPanel::SaveRecievedSndEvent(int EV_ID) {
  if (_MusicBase) {
    for (ListMusic& track : _MusicBase->_listMusic) {
      if (track._EventID != EV_ID || !track._isActive) continue;
      if (_musicStudio) {
        // The reference picks the studio's own list, so the clip joins the music of the menu or
        // the race for the rest of this run.
        auto& clips = track._studio == ListMusic::Studio::main ? _musicStudio->_clipsMain : _musicStudio->_clipsRace;
        clips.push_back(track._audioClip);
      }
      track._isActive = false;
      track._isRecieved = true;
      _setSound.push_back(setSndStats{track._ID, true});
    }
  }
  // Tracks received in earlier runs are in the file already: they stay, and
  // this panel's records are added after them.
  std::vector<setSndStats> records;
  SaveFiles::LoadReceivedMusic(records);
  for (const setSndStats& mine : _setSound) {
    // Compared by id: with track 3 in the file and tracks 3 and 5 in _setSound, the file is
    // written with 3 and 5.
    bool known = std::any_of(records.begin(), records.end(), [&](const setSndStats& r) { return r.id == mine.id; });
    if (!known) records.push_back(mine);
  }
  SaveFiles::SaveReceivedMusic(records);
}

void EventsPanel::SaveRecievedDecEvent(int EV_ID) {
  // Stays at {false, 0} when the event offers no decal and is written all the same. With several
  // decals each is marked in the catalogue, and the record holds the last one's id.
  setDecStats record;
  if (_textureBase) {
    for (DecalsDataBase& decal : _textureBase->_bdDecalBase) {
      if (!OfferedBy(decal, EV_ID)) continue;
      decal._isRecieved = true;
      decal._isActive = false;
      record = setDecStats{true, decal._skinId};
    }
  }
  SaveFiles::SaveReceivedDecal(record);
}

void EventsPanel::SaveRecievedScnEvent(int EV_ID) {
  // Follows the same rules as the decal record, with its own type and file.
  setScnStats record;
  if (_textureBase) {
    for (SkinsDataBase& skin : _textureBase->_bdSkinsBase) {
      if (!OfferedBy(skin, EV_ID)) continue;
      skin._isRecieved = true;
      skin._isActive = false;
      record = setScnStats{true, skin._skinId};
    }
  }
  SaveFiles::SaveReceivedSkin(record);
}

void EventsPanel::SaveRecievedCarEvent(int EV_ID) {
  if (!_carBase || !_buyedCars) return;
  bool given = false;
  for (CarBaseInfo& car : _carBase->_bdCar) {
    if (car._eventId != EV_ID || car._methodGive != CarBaseInfo::MethodGive::_events || car._isRecieved) continue;
    car._isRecieved = true;
    // A car the player owns already is not listed twice, though it is still marked received.
    if (std::find(_buyedCars->_myCars.begin(), _buyedCars->_myCars.end(), car._id) == _buyedCars->_myCars.end()) {
      _buyedCars->_myCars.push_back(car._id);
    }
    given = true;
  }
  // The owned-cars file is left untouched when the event gave no car, and the folder has to exist
  // before the list is written.
  if (given && SaveFiles::CreateOwnedCarsFolder()) SaveFiles::SaveOwnedCars(*_buyedCars);
}

// Also reached by name through Invoke after a claim. The rows stay in place, hidden with the list,
// until OnDisabled destroys them.
void EventsPanel::CloseEvents() {
  if (_panelScroll) _panelScroll->SetActive(false);
  if (_panelZaglushka) _panelZaglushka->SetActive(true);
}

}  // namespace sky
