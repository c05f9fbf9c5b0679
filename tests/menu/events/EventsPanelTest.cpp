/*
 * Checks the events panel from its rows to the claim of the prizes, and the restoring of claimed
 * prizes at start. PanelScene holds small catalogues, a player and a scene with the panel; a test
 * changes these or writes save files first and then calls Open, which builds the rows from them.
 * The first row is the event with its tasks and reward button, and the prize rows follow. A claim
 * changes the catalogues in memory and writes save files, so the tests look at both.
 */
#include "menu/events/EventsPanel.h"

#include <gtest/gtest.h>

#include "core/SaveFiles.h"
#include "menu/events/EventPrizes.h"
#include "menu/events/EventReference.h"
#include "platform/log/Log.h"
#include "platform/io/TempDataFolder.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

using Task = EventBase::TaskEvent;
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the row prefab. The three lists are filled together, so index i names the caption,
// bar and percent label of one task. The texts "tpl" and "template_icon" are marks: a test that
// still finds them knows the panel left that part alone.
GameObject* BuildRow(Engine& e) {
  Image* back = UiBuilder::MakeImage(e, "Row", nullptr, UiLayout::Fill());
  auto* row = back->gameObject().AddComponent<EventReference>();
  Node* p = &back->transform();
  row->_inform = UiBuilder::MakeLabel(e, "Title", p, UiLayout::Fill());
  row->_icon = UiBuilder::MakeImage(e, "Icon", p, UiLayout::Fill(), "template_icon");
  for (int i = 0; i < 3; ++i) {
    row->_infosE.push_back(UiBuilder::MakeLabel(e, "Caption", p, UiLayout::Fill()));
    row->_perecent.push_back(UiBuilder::MakeSlider(e, "Bar", p, UiLayout::Fill(), 0, 1, 0));
    row->_percentage.push_back(UiBuilder::MakeLabel(e, "Percent", p, UiLayout::Fill(), "tpl"));
  }
  GameObject* holder = UiBuilder::MakeGroup(e, "Holder", p, UiLayout::Fill());
  UiBuilder::MakeButton(e, "Reward", &holder->transform(), UiLayout::Fill());
  // The row keeps the group and not the button itself, so the panel can hide it as a whole, and
  // Reward() has to look for the Button among its children.
  row->_button = holder;
  return &back->gameObject();
}

// A menu holding the panel over its own catalogues: event 1 with the given tasks,
// a skin, a decal and a music track as its prizes, and a car of its own.
struct PanelScene {
  // The catalogue positions matter to the tests: the event's car is _bdCar[1] and its skin is
  // _bdSkinsBase[1], each after an entry that belongs to no event.
  explicit PanelScene(std::vector<Task> tasks, std::vector<int> targets) {
    texts = std::vector<std::string>(19);
    // Entries 16 and 18 hold several texts split at the colons. The captions are picked by task
    // position, and the prize titles take "Skin for " and "Decal for " and add the car's name.
    texts[16] = "Damage:Kills:Distance";
    texts[17] = "Current event";
    texts[18] = "Skin for :Decal for ";
    EventBase ev;
    ev._id = 1;
    ev.IsActive = true;
    ev._task = std::move(tasks);
    ev._countTask = std::move(targets);
    ev._Icon = "event_icon";
    events.IsActive = true;
    events._bdEventBase.push_back(ev);
    for (int id = 0; id < 2; ++id) {
      CarBaseInfo car;
      car._id = id;
      // The two names differ so that a test can tell which one is shown: the car row uses
      // _shopName, the decal and skin rows use _name.
      car._name = id == 0 ? "Viper" : "Specter";
      car._shopName = id == 0 ? "Viper GT" : "Specter X";
      car._carImage = "car_image";
      if (id == 1) {
        car._eventId = 1;
        car._methodGive = CarBaseInfo::MethodGive::_events;
      }
      cars._bdCar.push_back(car);
    }
    SkinsDataBase dressed;
    dressed._CarIdentifier = 0;
    // Car 0 already wears this skin, and the event's skin is for the same car, which lets a test
    // see that receiving a skin does not change what is worn.
    dressed._isRecieved = dressed._isDressed = true;
    SkinsDataBase prizeSkin;
    prizeSkin._skinId = 1;
    prizeSkin._CarIdentifier = 0;
    prizeSkin._eventId = 1;
    prizeSkin._isActive = true;
    prizeSkin._methodGive = SkinsDataBase::MethodGive::_events;
    prizeSkin._skinImage = "skin_pic";
    textures._bdSkinsBase = {dressed, prizeSkin};
    DecalsDataBase prizeDecal;
    prizeDecal._skinId = 3;
    prizeDecal._CarIdentifier = 1;
    prizeDecal._eventId = 1;
    prizeDecal._isActive = true;
    prizeDecal._methodGive = DecalsDataBase::MethodGive::_events;
    prizeDecal._skinEmission = "decal_pic";
    textures._bdDecalBase = {prizeDecal};
    ListMusic track;
    track._EventID = 1;
    track._ID = 7;
    track._isActive = true;
    track._audioClip = "music_event_1";
    track._Icon = "music_pic";
    track._studio = ListMusic::Studio::race;
    music._listMusic = {track};

    engine.RegisterScene(1, [this](Engine& e) {
      GameObject* rows = e.CreateObject("Rows");
      scroll = e.CreateObject("Scroll");
      placeholder = e.CreateObject("Placeholder");
      GameObject* host = e.CreateObject("Panel");
      // The host stays inactive while the pointers are filled in. Open switches it on afterwards,
      // so the panel is first activated with all of them set.
      host->SetActive(false);
      panel = host->AddComponent<EventsPanel>();
      panel->_parent = &rows->transform();
      panel->_prefab = Template{"Row", BuildRow};
      panel->_carBase = &cars;
      panel->_buyedCars = &owned;
      panel->_textureBase = &textures;
      panel->_EventsBase = &events;
      panel->_MusicBase = &music;
      panel->_musicStudio = &studio;
      panel->_sogp = &player;
      panel->_panelScroll = scroll;
      panel->_panelZaglushka = placeholder;
      panel->_texts = &texts;
    });
  }
  void Open() {
    engine.LoadSceneNow(1);
    panel->gameObject().SetActive(true);
  }
  // The frame between the two switches lets the panel go through a frame while it is off;
  // switching it on again rebuilds the rows from the current catalogues.
  void Reopen() {
    panel->gameObject().SetActive(false);
    engine.RunFrame(kFrame);
    panel->gameObject().SetActive(true);
  }
  void Seconds(double s) {
    for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) engine.RunFrame(kFrame);
  }
  // The event's own row is at position 0. With no rows, at() throws instead of reading past the
  // end.
  EventReference& EventRow() { return *panel->rows().at(0); }
  Button* Reward() { return EventRow()._button->GetComponentInChildren<Button>(true); }

  // Each PanelScene has its own data folder, so a claim made in one case of a loop leaves no save
  // files for the next case.
  test::TempDataFolder data;
  Engine engine;
  std::vector<std::string> texts;
  EventsDataBase events;
  CarBase cars;
  BuyedCars owned;
  TextureBase textures;
  MusicBase music;
  MusicStudio studio;
  SOGamePlayer player;
  EventsPanel* panel = nullptr;
  GameObject* scroll = nullptr;
  GameObject* placeholder = nullptr;
};

// The order matches the captions of entry 16, so here caption and kind agree; with another order
// they would not.
const std::vector<Task> kThreeTasks = {Task::damage, Task::kills, Task::flyDistatnce};
const std::vector<int> kThreeTargets = {25, 20, 1000};

// Worked values: 12.5 of 25 damage is 50%, 7 of 20 kills is 35%, and a distance of 1000 of 1000 is
// 100%.
TEST(EventsPanel, TaskRowsShowEachKindsProgressAndCaptionsByPosition) {
  PanelScene s(kThreeTasks, kThreeTargets);
  s.player._EvDamage = 12.5f;
  s.player._EvKills = 7;
  s.player._EvDisatance = 1000.0f;
  s.Open();
  EventReference& row = s.EventRow();
  EXPECT_EQ(row._inform->text(), "Current event");
  EXPECT_EQ(row._icon->picture, "event_icon");
  EXPECT_EQ(row._percentage[0]->text(), "50%");
  EXPECT_NEAR(row._perecent[0]->value(), 0.5f, 1e-5f);
  EXPECT_EQ(row._percentage[1]->text(), "35%");
  EXPECT_NEAR(row._perecent[1]->value(), 0.35f, 1e-5f);
  EXPECT_EQ(row._percentage[2]->text(), "100%");
  EXPECT_EQ(row._infosE[0]->text(), "Damage : 25");
  EXPECT_EQ(row._infosE[1]->text(), "Kills : 20");
  EXPECT_EQ(row._infosE[2]->text(), "Distance : 1000");
}

// With 5 kills the first target of 10 gives 50%; the second target of 40 would give 12%, so the
// text shows which one was used. The captions go by position alone, which is why a kills task
// reads "Damage : 10".
TEST(EventsPanel, TwoTasksOfOneKindReportIntoTheFirstOnesBar) {
  PanelScene s({Task::kills, Task::kills}, {10, 40});
  s.player._EvKills = 5;
  s.Open();
  EventReference& row = s.EventRow();
  // Both go to position 0 with the first target; position 1 keeps the template's text.
  EXPECT_EQ(row._percentage[0]->text(), "50%");
  EXPECT_EQ(row._percentage[1]->text(), "tpl");
  EXPECT_EQ(row._infosE[0]->text(), "Damage : 10");
  EXPECT_EQ(row._infosE[1]->text(), "Kills : 40");
}

TEST(EventsPanel, RewardButtonIsUsableExactlyWhenEveryTaskIsDone) {
  struct Case {
    std::vector<Task> tasks;
    float damage;
    int kills;
    float distance;
    bool usable;
  };
  // Cases two and three each miss one target by 1, so a single open task must block the claim even
  // when another is well past its target. In the last case allUpgradesGuns is never done, so the
  // event cannot be claimed.
  const Case cases[] = {
      {kThreeTasks, 0, 0, 0, false},
      {kThreeTasks, 25, 20, 999, false},
      {kThreeTasks, 30, 19, 2000, false},
      {kThreeTasks, 25, 20, 1000, true},
      {{Task::damage, Task::kills, Task::allUpgradesGuns}, 25, 20, 1000, false},
  };
  for (const Case& c : cases) {
    PanelScene s(c.tasks, kThreeTargets);
    s.player._EvDamage = c.damage;
    s.player._EvKills = c.kills;
    s.player._EvDisatance = c.distance;
    s.Open();
    SCOPED_TRACE(std::to_string(c.damage) + "/" + std::to_string(c.kills) + "/" + std::to_string(c.distance));
    EXPECT_EQ(s.Reward()->interactable(), c.usable);
    std::vector<setES> stored;
    s.Reward()->onClick.Invoke();  // a press on an unusable button reaches nothing
    // The status is not checked, because after a press on an unusable button there is nothing
    // stored to load; the list then stays empty. A claim stores one entry for the one event in the
    // catalogue.
    SaveFiles::ReadEventState(stored);
    EXPECT_EQ(stored.size(), c.usable ? 1u : 0u);
  }
}

TEST(EventsPanel, PrizeRowsListTheEventsCarDecalSkinAndMusicInOrder) {
  PanelScene s(kThreeTasks, kThreeTargets);
  s.Open();
  const auto& rows = s.panel->rows();
  // One event row and four prize rows, in the order car, decal, skin, music.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1]->_inform->text(), "Specter X");
  EXPECT_EQ(rows[2]->_inform->text(), "Decal for Specter");
  EXPECT_EQ(rows[2]->_icon->picture, "decal_pic");
  EXPECT_EQ(rows[3]->_inform->text(), "Skin for Viper");
  EXPECT_EQ(rows[3]->_infosE[0]->text(), "Viper");
  EXPECT_EQ(rows[4]->_inform->text(), "Theme race");
  EXPECT_EQ(rows[4]->_icon->picture, "music_pic");
  // Prize rows come from the same template as the event row, so its button and bars have to be
  // hidden in them.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i]->_button->activeSelf());
    EXPECT_FALSE(rows[i]->_perecent[0]->gameObject().activeSelf());
    EXPECT_EQ(rows[i]->_infosE[0]->gameObject().activeSelf(), i != 4) << "music rows have no caption";
  }
  s.textures._bdSkinsBase[1]._skinImage.clear();
  s.Reopen();
  EXPECT_EQ(s.panel->rows()[3]->_icon->picture, "template_icon") << "a skin without a picture keeps the template's";
}

// Uses counters that exactly meet the targets, then follows one press through the catalogues, the
// studio's race clips, the owned cars and the saved files.
TEST(EventsPanel, ClaimGrantsThePrizesWritesTheFourFilesAndClosesThePanel) {
  PanelScene s(kThreeTasks, kThreeTargets);
  s.player._EvDamage = 25;
  s.player._EvKills = 20;
  s.player._EvDisatance = 1000;
  s.Open();
  Log::StartCapture();
  s.Reward()->onClick.Invoke();
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("Получение награды за ивент 1"), std::string::npos);
  EXPECT_FALSE(s.Reward()->interactable());
  EXPECT_FALSE(s.events.IsActive);
  EXPECT_TRUE(s.textures._bdSkinsBase[1]._isRecieved);
  // A received prize is also taken out of the active ones.
  EXPECT_FALSE(s.textures._bdSkinsBase[1]._isActive);
  EXPECT_TRUE(s.textures._bdDecalBase[0]._isRecieved);
  EXPECT_TRUE(s.music._listMusic[0]._isRecieved);
  EXPECT_EQ(s.studio._clipsRace, std::vector<std::string>{"music_event_1"});
  EXPECT_TRUE(s.cars._bdCar[1]._isRecieved) << "the listed car prize is given";
  EXPECT_EQ(s.owned._myCars, std::vector<int>{1});
  SaveParametrs ownedFile;
  ASSERT_EQ(SaveFiles::ReadOwnedCars(ownedFile), SaveFiles::LoadStatus::Loaded);
  EXPECT_EQ(ownedFile.index, std::vector<int>{1});

  // The saved state carries the event's id with a false flag; this is what RestoreClaimedPrizes
  // goes by at a later start.
  std::vector<setES> states;
  ASSERT_EQ(SaveFiles::ReadEventState(states), SaveFiles::LoadStatus::Loaded);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]._id, 1);
  EXPECT_FALSE(states[0]._isActive);
  std::vector<setSndStats> tracks;
  ASSERT_EQ(SaveFiles::LoadReceivedMusic(tracks), SaveFiles::LoadStatus::Loaded);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].id, 7);
  setDecStats decal;
  ASSERT_EQ(SaveFiles::LoadReceivedDecal(decal), SaveFiles::LoadStatus::Loaded);
  EXPECT_TRUE(decal._isRecieved);
  EXPECT_EQ(decal._skinID, 3);
  setScnStats skin;
  ASSERT_EQ(SaveFiles::LoadReceivedSkin(skin), SaveFiles::LoadStatus::Loaded);
  EXPECT_TRUE(skin._isRecieved);
  EXPECT_EQ(skin._skinID, 1);

  // The panel closes with a delay: the list is still there 0.6 s after the claim and gone at 0.8
  // s, when the placeholder takes its place.
  s.Seconds(0.6);
  EXPECT_TRUE(s.scroll->activeSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(s.scroll->activeSelf());
  EXPECT_TRUE(s.placeholder->activeSelf());
  s.Reopen();
  EXPECT_FALSE(s.scroll->activeSelf()) << "the placeholder stays until a restart";
  EXPECT_TRUE(s.placeholder->activeSelf());
}

// The music file holds a whole list, so a claim must read the old entries and write them back.
// Tracks 3 and 4 are not in the catalogue and must survive all the same, with track 7 added after
// them when the event has a music prize.
TEST(EventsPanel, MusicReceivedEarlierIsKeptByALaterClaim) {
  for (bool withMusicPrize : {true, false}) {
    SCOPED_TRACE(withMusicPrize ? "with a music prize" : "without a music prize");
    PanelScene s(kThreeTasks, kThreeTargets);
    if (!withMusicPrize) s.music._listMusic.clear();
    // Open has not run yet, so the test makes the folders itself before it writes a save file.
    SaveFiles::CreateSettingsFolders();
    ASSERT_TRUE(SaveFiles::SaveReceivedMusic({setSndStats{3, true}, setSndStats{4, true}}));
    s.player._EvDamage = 25;
    s.player._EvKills = 20;
    s.player._EvDisatance = 1000;
    s.Open();
    s.Reward()->onClick.Invoke();
    std::vector<setSndStats> tracks;
    ASSERT_EQ(SaveFiles::LoadReceivedMusic(tracks), SaveFiles::LoadStatus::Loaded);
    std::vector<int> ids;
    for (const setSndStats& t : tracks) ids.push_back(t.id);
    EXPECT_EQ(ids, withMusicPrize ? std::vector<int>({3, 4, 7}) : std::vector<int>({3, 4}));
  }
}

// Loaded with no entries differs from a file that is absent: the claim writes the list even when
// there is nothing to put in it.
TEST(EventsPanel, AFirstClaimWithoutMusicWritesAnEmptyTrackList) {
  PanelScene s(kThreeTasks, kThreeTargets);
  s.music._listMusic.clear();
  s.player._EvDamage = 25;
  s.player._EvKills = 20;
  s.player._EvDisatance = 1000;
  s.Open();
  s.Reward()->onClick.Invoke();
  std::vector<setSndStats> tracks;
  EXPECT_EQ(SaveFiles::LoadReceivedMusic(tracks), SaveFiles::LoadStatus::Loaded);
  EXPECT_TRUE(tracks.empty());
}

// A stored entry overwrites both the id and the open flag of the event at the same position; ids
// are not matched. Event 1 thus becomes 5 and closed, and event 2 becomes 9 and open.
TEST(EventsPanel, StoredEventStatesApplyByPosition) {
  PanelScene s(kThreeTasks, kThreeTargets);
  EventBase second;
  second._id = 2;
  second.IsActive = false;
  second._task = {Task::kills};
  second._countTask = {1};
  s.events._bdEventBase.push_back(second);
  SaveFiles::CreateSettingsFolders();
  // Position 0 becomes event 5, closed; position 1 becomes event 9, open.
  ASSERT_TRUE(SaveFiles::SaveEventState({setES{false, 5}, setES{true, 9}}));
  s.Open();
  EXPECT_EQ(s.events._bdEventBase[0]._id, 5);
  EXPECT_FALSE(s.events._bdEventBase[0].IsActive);
  EXPECT_EQ(s.events._bdEventBase[1]._id, 9);
  EXPECT_TRUE(s.events._bdEventBase[1].IsActive);
  EXPECT_EQ(s.panel->_EVENT_ID, 9);
  ASSERT_FALSE(s.panel->rows().empty());
  // The target 1 belongs to the second event, which proves that its tasks are the ones shown.
  EXPECT_EQ(s.EventRow()._infosE[0]->text(), "Damage : 1");
}

// The catalogue as a whole is still active here; one event list without an open event is enough to
// bring up the placeholder.
TEST(EventsPanel, NoActiveEventShowsThePlaceholder) {
  PanelScene s(kThreeTasks, kThreeTargets);
  s.events._bdEventBase[0].IsActive = false;
  s.Open();
  EXPECT_TRUE(s.panel->rows().empty());
  EXPECT_FALSE(s.scroll->activeSelf());
  EXPECT_TRUE(s.placeholder->activeSelf());
}

// Works on the catalogues without opening the panel, as at a program start where the prizes are
// unreceived in memory and only the save files know of the claim.
TEST(EventPrizes, ClaimedEventsPrizesAreReceivedAgainAtStartAndDressingIsKept) {
  PanelScene s(kThreeTasks, kThreeTargets);
  SaveFiles::CreateSettingsFolders();
  ASSERT_TRUE(SaveFiles::SaveEventState({setES{false, 1}}));
  ASSERT_TRUE(SaveFiles::SaveReceivedMusic({setSndStats{7, true}}));
  // The count covers the skin, the decal and the track; the car catalogue is not passed in.
  EXPECT_EQ(RestoreClaimedPrizes(s.textures, s.music), 3);
  EXPECT_TRUE(s.textures._bdSkinsBase[1]._isRecieved);
  EXPECT_FALSE(s.textures._bdSkinsBase[1]._isActive);
  EXPECT_TRUE(s.textures._bdDecalBase[0]._isRecieved);
  EXPECT_TRUE(s.music._listMusic[0]._isRecieved);
  EXPECT_TRUE(s.textures._bdSkinsBase[0]._isDressed);
  EXPECT_FALSE(s.textures._bdSkinsBase[1]._isDressed) << "one dressed skin per car";
  // Prizes already received are not counted again, so repeated calls do no harm.
  EXPECT_EQ(RestoreClaimedPrizes(s.textures, s.music), 0) << "a second start changes nothing";
}

// The prizes match event 1 just as above; the stored flag alone, true for an open event, holds
// them back.
TEST(EventPrizes, AnOpenEventGivesNothingAtStart) {
  PanelScene s(kThreeTasks, kThreeTargets);
  SaveFiles::CreateSettingsFolders();
  ASSERT_TRUE(SaveFiles::SaveEventState({setES{true, 1}}));
  EXPECT_EQ(RestoreClaimedPrizes(s.textures, s.music), 0);
  EXPECT_FALSE(s.textures._bdSkinsBase[1]._isRecieved);
}

}  // namespace
}  // namespace sky
