#pragma once

#include <string>
#include <vector>

#include "core/BuyedCars.h"
#include "core/CarBase.h"
#include "core/EventsDataBase.h"
#include "core/MusicBase.h"
#include "core/MusicStudio.h"
#include "core/SOGamePlayer.h"
#include "core/TextureBase.h"
#include "core/setSndStats.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace sky {

class EventReference;

// The menu's events panel: the one active event's tasks with the player's
// progress, the prizes it gives, and the reward button that grants them once
// every task is done. Opening the panel (enabling it) applies the stored event
// states and builds the rows; closing it destroys them.
class EventsPanel : public Component {
 public:
  // Translation entries the panel reads.
  static constexpr int kTaskCaptions = 16;
  static constexpr int kEventTitle = 17;
  static constexpr int kPrizeTitles = 18;

  NodeRef _parent;
  Template _prefab;  // builds a row carrying an EventReference
  CarBase* _carBase = nullptr;
  BuyedCars* _buyedCars = nullptr;  // the owned cars: an event's car prize joins them
  TextureBase* _textureBase = nullptr;
  EventsDataBase* _EventsBase = nullptr;
  MusicBase* _MusicBase = nullptr;
  MusicStudio* _musicStudio = nullptr;
  SOGamePlayer* _sogp = nullptr;
  ObjectRef _panelScroll;
  ObjectRef _panelZaglushka;
  const std::vector<std::string>* _texts = nullptr;  // the interface texts (Translator._translates)
  int _EVENT_ID = 0;
  std::string path = "/gamesettings/";
  std::vector<setSndStats> _setSound;

  EventsPanel();
  void OnEnabled() override;
  void OnDisabled() override;

  void LoadPanel();
  void GetPrisesFromeEvents(int EV_ID, Button* btn);
  void SaveRecievedSndEvent(int EV_ID);
  void SaveRecievedDecEvent(int EV_ID);
  void SaveRecievedScnEvent(int EV_ID);
  void CloseEvents();
  // Gives the cars the event lists as prizes and saves the owned cars.
  void SaveRecievedCarEvent(int EV_ID);

  // The rows built by the last LoadPanel, event row first (tests, the scene).
  const std::vector<EventReference*>& rows() const { return rows_; }

 private:
  EventReference* NewRow();
  void ShowTasks(const EventBase& event, EventReference& row);
  void AddPrizeRows(const EventBase& event, const std::vector<std::string>& prefixes);
  EventReference* NewPrizeRow(bool withCaption);
  std::string Text(int index) const;

  std::vector<EventReference*> rows_;
};

}  // namespace sky
