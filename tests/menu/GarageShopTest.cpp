/*
 * Plays the garage menu's flows from click to save file: buying and selecting cars, paging through
 * them, buying upgrades, and dressing skins and decals. The Garage fixture fills small tables,
 * registers a scene whose pages start hidden, and leaves loading to the test, so that money can be
 * set first. A test then opens a page, runs frames, presses buttons or calls the components, and
 * checks the tables, the player's money and what was stored. The last two tests need no scene:
 * they change the stored choice, restore it and look at the result.
 */
#include <gtest/gtest.h>

#include "core/DressingStore.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "menu/garage/CarDecalManager.h"
#include "menu/garage/CarSelection.h"
#include "menu/garage/CarSkinManager.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/ShopActive.h"
#include "menu/garage/TuningManager.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TempDataFolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// The id equals the position in the list, so tests use one number for both. Prices are 0, 200 and
// 400, which makes the first car free.
CarBase ThreeCars() {
  CarBase base;
  const char* models[] = {"Viper", "Raptor", "Nova"};
  const double prices[] = {0, 200, 400};
  for (int id = 0; id < 3; ++id) {
    CarBaseInfo car;
    car._id = id;
    car._carBase = models[id];
    car._name = models[id];
    car._price = prices[id];
    car._HP = 100.0f * (id + 1);
    base._bdCar.push_back(car);
  }
  return base;
}

Template ButtonWithLabels(int labels) {
  // The count is captured by value because the lambda runs later, when a component creates a
  // button from the template and this call has long returned.
  return {"t", [labels](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "B", nullptr, UiLayout{}, "ui/button");
            for (int i = 0; i < labels; ++i) UiBuilder::MakeLabel(e, "L", &b->transform(), UiLayout{});
            UiBuilder::MakeImage(e, "Picture", &b->transform(), UiLayout{});
            return &b->gameObject();
          }};
}

// The tests reach the message and the confirm button as the first Label and Button under the
// popup, so a further one placed before them would be picked up instead.
GameObject* Popup(Engine& e, const char* name) {
  GameObject* popup = e.CreateObject(name);
  UiBuilder::MakeLabel(e, "Message", &popup->transform(), UiLayout{});
  UiBuilder::MakeButton(e, "Confirm", &popup->transform(), UiLayout{});
  popup->SetActive(false);
  return popup;
}

// A menu with the owned-cars store, the shop, the garage, the upgrade page and the lists.
struct Garage : ::testing::Test {
  // Declared first, so it is set up before the engine and the tables and outlives them all.
  test::TempDataFolder data;
  Engine engine;
  CarBase cars = ThreeCars();
  BuyedCars owned;
  SOGamePlayer player;
  ItemPrice prices;
  TextureBase textures;
  Identificator shown;
  ShopActive* shop = nullptr;
  MyCars* garage = nullptr;
  TuningManager* tuning = nullptr;
  CarSkinManager* skins = nullptr;
  CarDecalManager* decals = nullptr;
  GameObject *popup = nullptr, *popup2 = nullptr, *shopPage = nullptr, *garagePage = nullptr;
  Button *buy = nullptr, *select = nullptr;
  Node *places = nullptr, *rows = nullptr, *list = nullptr;

  void SetUp() override {
    // The settings are static and would otherwise carry a selected car over from an earlier test;
    // TearDown resets them for the same reason.
    GlobalSettings::ResetToDefaults();
    SaveFiles::CreateSettingsFolders();  // the menu's settings make them
    ItemsPrice table;
    table._index = 0;
    // The three arrays run in parallel: entry 1 is damage 3, price 90 and reload time 0.26, and
    // becomes one upgrade row.
    table._damage = {2, 3, 5};
    table._price = {40, 90, 180};
    table._timerReload = {0.28f, 0.26f, 0.24f};
    prices._itemsData = {table};
    // Cars 0 and 1 get three skins and three decals each. Skins 0 and 1 are received and skin 0 is
    // dressed, while all decals are received. Names hold the car, then the id: "skin11" is skin 1
    // of car 1. The skin at car * 3 + id in the table is the one meant.
    for (int car = 0; car < 2; ++car) {
      for (int id = 0; id < 3; ++id) {
        SkinsDataBase s;
        s._CarIdentifier = car;
        s._skinId = id;
        s._skinBase = "skin" + std::to_string(car) + std::to_string(id);
        s._isRecieved = id < 2;
        s._isDressed = id == 0;
        textures._bdSkinsBase.push_back(s);
        DecalsDataBase d;
        d._CarIdentifier = car;
        d._skinId = id;
        d._skinEmissionTexture = "decal" + std::to_string(car) + std::to_string(id);
        d._isRecieved = true;
        textures._bdDecalBase.push_back(d);
      }
    }
    // This only registers the builder; the object pointers stay null until the test calls Load.
    engine.RegisterScene(1, [this](Engine& e) { Build(e); });
  }
  void TearDown() override { GlobalSettings::ResetToDefaults(); }

  void Build(Engine& e) {
    auto* items = e.CreateObject("UserItems")->AddComponent<UserItems>();
    items->_CBI = &cars;
    items->_MyBuyedCars = &owned;
    popup = Popup(e, "Popup");
    popup2 = Popup(e, "Popup2");
    shopPage = e.CreateObject("ShopPage");
    // The page is hidden before its component is added and is shown again by the test, so the
    // fields below are filled in by the time the page opens.
    shopPage->SetActive(false);
    buy = UiBuilder::MakeButton(e, "Buy", &shopPage->transform(), UiLayout{});
    shop = shopPage->AddComponent<ShopActive>();
    shop->_shopCars = e.CreateObject("ShopCars");
    shop->_carSelector = ButtonWithLabels(1);
    shop->_UIparent = &e.CreateObject("Cards")->transform();
    shop->_BTNbuy = &buy->gameObject();
    shop->_CBI = &cars;
    shop->_sogp = &player;
    shop->_popupWindow = popup;
    shop->_popupWindow2 = popup2;
    // Texts carry their own number, so a test can tell which message was shown. Number 19 is the
    // exception: it needs four parts separated by colons.
    shop->_texts.text = [](size_t i) { return i == 19 ? std::string("H:S:D:R") : "text" + std::to_string(i); };
    // The argument follows the number, so text 13 with a price of 200 reads "text13 200".
    shop->_texts.format = [](size_t i, std::string_view arg) { return "text" + std::to_string(i) + " " + std::string(arg); };

    places = &e.CreateObject("Places")->transform();
    rows = &e.CreateObject("Rows")->transform();
    list = &e.CreateObject("List")->transform();
    garagePage = e.CreateObject("GaragePage");
    garagePage->SetActive(false);
    select = UiBuilder::MakeButton(e, "Select", &garagePage->transform(), UiLayout{});
    tuning = garagePage->AddComponent<TuningManager>();
    tuning->_parent = rows;
    tuning->_prefab = ButtonWithLabels(3);
    // The same list node serves the upgrade page, the skins and the decals, so whichever fills it
    // has to clear out what another left there.
    tuning->_skinsAndDecals = list;
    tuning->_IP = &prices;
    tuning->_II = &shown;
    tuning->_sogp = &player;
    // The upgrade page and the shop use this one popup, so its message and button state come from
    // whichever used it last.
    tuning->_popupWindow = popup;
    GameObject* panel = e.CreateObject("SkinPanel", &garagePage->transform());
    skins = panel->AddComponent<CarSkinManager>();
    decals = panel->AddComponent<CarDecalManager>();
    skins->_parent = list;
    skins->_skindecalsBase = &textures;
    skins->_prefab = ButtonWithLabels(0);
    skins->_DamageUp = rows;
    decals->_decalsBase = &textures;
    decals->_parent = list;
    decals->_prefab = ButtonWithLabels(0);
    decals->_DamageUp = rows;
    garage = garagePage->AddComponent<MyCars>();
    garage->_TM = tuning;
    garage->_CarPlaces = places;
    garage->_ident = &shown;
    garage->_CB = &cars;
    garage->_skinKontroller = panel;
    garage->_btnSelect = &select->gameObject();
  }
  void Load() { engine.LoadSceneNow(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  void OpenShop() {
    shopPage->SetActive(true);
    Frames(1);
  }
  // Goes through the confirmation if one opened; when the money is short popup2 stays hidden and
  // the call ends without a purchase. The closing frame lets the engine act on the change.
  void Buy(int shopPosition) {
    shop->SelectNextCar(shopPosition);
    buy->onClick.Invoke();
    if (popup2->activeSelf()) popup2->GetComponentInChildren<Button>()->onClick.Invoke();
    Frames(1);
  }
  std::string Message(GameObject* p) { return p->GetComponentInChildren<Label>(true)->text(); }
};

struct MoneyCase {
  float money;
  bool confirms;
};
// Joins the menu fixture with a parameter, so each money case gets a freshly built menu and
// tables.
struct GarageMoney : Garage, ::testing::WithParamInterface<MoneyCase> {};

TEST_P(GarageMoney, MoneyAgainstThePriceOpensTheConfirmationOrTheNoMoneyMessage) {
  const MoneyCase c = GetParam();
  player._cm = c.money;
  Load();
  OpenShop();
  shop->SelectNextCar(1);
  buy->onClick.Invoke();
  EXPECT_EQ(popup2->activeSelf(), c.confirms);
  EXPECT_EQ(popup->activeSelf(), !c.confirms);
  if (!c.confirms) {
    EXPECT_EQ(Message(popup), "text15");
    // The message shares its popup with a confirm button, which must be disabled here or the
    // player could confirm a purchase they can't pay for.
    EXPECT_FALSE(popup->GetComponentInChildren<Button>()->interactable());
    EXPECT_FALSE(cars._bdCar[1]._isRecieved);
    return;
  }
  EXPECT_EQ(Message(popup2), "text13 200");
  popup2->GetComponentInChildren<Button>()->onClick.Invoke();
  EXPECT_FLOAT_EQ(player._cm, c.money - 200.0f);
  EXPECT_TRUE(cars._bdCar[1]._isRecieved);
  EXPECT_FALSE(popup2->activeSelf());
}

// The middle case is just below the price of 200 and must be refused; exactly 200 is enough and
// leaves 0, and 500 leaves 300.
INSTANTIATE_TEST_SUITE_P(Prices, GarageMoney,
                         ::testing::Values(MoneyCase{200.0f, true}, MoneyCase{199.99f, false}, MoneyCase{500.0f, true}));

TEST_F(Garage, FirstPurchaseBecomesTheSelectionAndIsSavedLaterOnesKeepIt) {
  player._cm = 1000.0f;
  Load();
  OpenShop();
  Buy(2);
  EXPECT_EQ(GlobalSettings::_CarNameSelected.value_or(""), "Nova");
  EXPECT_EQ(PreferenceStore::GetInt(CarSelection::kIdKey), 2);
  Buy(1);
  EXPECT_EQ(PreferenceStore::GetString(CarSelection::kNameKey), "Nova");
  // Owned cars are kept in the order they were bought, not by id.
  EXPECT_EQ(owned._myCars, (std::vector<int>{2, 1}));
  // 1000 - 400 for Nova - 200 for Raptor.
  EXPECT_FLOAT_EQ(player._cm, 400.0f);
  BuyedCars onDisk;
  // A new table and a new list are loaded, so the ids checked below can come only from the file
  // and not from the purchases still in memory.
  CarBase fresh = ThreeCars();
  ASSERT_EQ(SaveFiles::LoadOwnedCars(onDisk, fresh), SaveFiles::LoadStatus::Loaded);
  EXPECT_EQ(onDisk._myCars, (std::vector<int>{2, 1}));
  // Confirming an owned car again changes nothing.
  shop->ApplyBuyCar(1, 200.0);
  // A second charge would have left 200.
  EXPECT_FLOAT_EQ(player._cm, 400.0f);
  EXPECT_FALSE(buy->interactable());
}

TEST_F(Garage, GarageShowsTheSelectedCarAndPagesWithWrapAround) {
  player._cm = 1000.0f;
  Load();
  OpenShop();
  Buy(0);
  Buy(2);
  shopPage->SetActive(false);
  garagePage->SetActive(true);
  // 70 frames are about 1.17 s, enough to pass that second.
  Frames(70);  // the purchase's rebuild runs 1 s later
  ASSERT_NE(garage->shownModel(), nullptr);
  EXPECT_EQ(garage->shownModel()->name(), "Viper");
  // The shown car is already the selected one, so there is nothing to select; the button comes
  // back when another car is shown.
  EXPECT_FALSE(select->interactable());
  // The garage holds Viper and Nova. Going back from the first wraps to the last, and going on
  // from the last wraps to the first.
  garage->BackView();
  EXPECT_EQ(garage->shownModel()->name(), "Nova");
  EXPECT_EQ(shown._ID, 2);
  EXPECT_TRUE(select->interactable());
  garage->NextView();
  EXPECT_EQ(garage->shownModel()->name(), "Viper");
  garage->NextView();
  garage->SelectCar();
  EXPECT_EQ(GlobalSettings::_playerSelectedCar, 2);
  EXPECT_EQ(PreferenceStore::GetString(CarSelection::kNameKey), "Nova");
  // Opening the garage again shows each car once.
  garagePage->SetActive(false);
  garagePage->SetActive(true);
  Frames(1);
  // A list that was not cleared on reopening would hold four entries. The view also starts at the
  // newly selected Nova instead of the first car.
  EXPECT_EQ(garage->_carList.size(), 2u);
  EXPECT_EQ(garage->shownModel()->name(), "Nova");
}

TEST_F(Garage, UpgradesBoughtOutOfOrderMakeOneRecordOnDisk) {
  // Enough for upgrades 1 and 0 (90 + 40 = 130), with nothing left for upgrade 2 at 180.
  player._cm = 130.0f;
  Load();
  garagePage->SetActive(true);
  Frames(1);
  // The rows are built for the car named here, so the id must be set before GetSelectedID is
  // called.
  shown._ID = 0;
  tuning->GetSelectedID();
  ASSERT_EQ(tuning->_inst.size(), 3u);
  std::vector<Label*> labels;
  tuning->_inst[1]->GetComponentsInChildren<Label>(labels, true);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text(), "3");
  EXPECT_EQ(labels[1]->text(), "0.26");
  EXPECT_EQ(labels[2]->text(), "CM: 90");
  // Buys as a player does: the row's button opens the popup and its confirm button pays. With too
  // little money confirm is disabled, so it is not pressed and nothing is bought.
  auto buyRow = [&](int k) {
    tuning->_inst[static_cast<size_t>(k)]->GetComponent<Button>()->onClick.Invoke();
    Button* confirm = popup->GetComponentInChildren<Button>();
    if (confirm->interactable()) confirm->onClick.Invoke();
  };
  buyRow(1);
  std::vector<BuyedItems> onDisk;
  ASSERT_EQ(SaveFiles::LoadUpgrades(onDisk), SaveFiles::LoadStatus::Loaded);
  ASSERT_EQ(onDisk.size(), 1u);
  // One flag for each upgrade, at the upgrade's own position: buying the second first gives 0, 1,
  // 0 and not a leading 1.
  EXPECT_EQ(onDisk[0]._dmageID, (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(tuning->_inst[1]->GetComponent<Button>()->interactable());
  buyRow(0);  // exactly the money left
  EXPECT_FLOAT_EQ(player._cm, 0.0f);
  buyRow(2);  // not enough: the message, nothing bought
  EXPECT_EQ(Message(popup), "");
  // Emptied first, so that the record counted below is the one just read and not the earlier
  // result.
  onDisk.clear();
  SaveFiles::LoadUpgrades(onDisk);
  ASSERT_EQ(onDisk.size(), 1u);
  // The second purchase sets its flag in the car's existing record; a record added for each
  // purchase would have made two.
  EXPECT_EQ(onDisk[0]._dmageID, (std::vector<int>{1, 1, 0}));
}

TEST_F(Garage, SkinListIsRebuiltAfterTheDecalListAndOneSkinIsDressedPerCar) {
  Load();
  garagePage->SetActive(true);
  Frames(1);
  // No car is bought in this test, so a model is made by hand and announced through the static
  // callback; its renderer is where the chosen skin and decal are checked.
  GameObject* model = engine.CreateObject("Raptor");
  engine.CreateObject("Body", &model->transform())->AddComponent<MeshRenderer>("box");
  MyCars::_selectedCarGO.Raise(model);
  skins->GetMySkins(1);
  Frames(1);
  EXPECT_EQ(list->children().size(), 2u);  // the received skins of car 1
  EXPECT_TRUE(skins->_sp);
  decals->GetMyDecals(1);
  // Both lists fill the same node, so without this reset the next GetMySkins would take its list
  // for built and leave the three decals showing.
  EXPECT_FALSE(skins->_sp) << "the decal list marks the skin list as not built";
  EXPECT_EQ(list->children().size(), 3u);
  skins->GetMySkins(1);
  EXPECT_EQ(list->children().size(), 2u);
  // The first argument is the item's id and the second the car's. The decal is chosen before the
  // skin, so the skin change has to carry it over to the new material.
  decals->GetClickedButtons(2, 1);
  skins->GetClickedButtons(1, 1);
  int dressedOfCar1 = 0;
  for (const SkinsDataBase& s : textures._bdSkinsBase) dressedOfCar1 += (s._CarIdentifier == 1 && s._isDressed) ? 1 : 0;
  // Skin 0 was dressed from the start, so a count of 2 would mean that choosing skin 1 did not
  // undress it.
  EXPECT_EQ(dressedOfCar1, 1);
  EXPECT_TRUE(textures._bdSkinsBase[0]._isDressed) << "car 0 keeps its skin";
  MeshRenderer* r = model->GetComponentInChildren<MeshRenderer>();
  // rfind with start 0 tests for a prefix, so the material's name may go on after "skin11".
  EXPECT_EQ(r->sharedMaterial()->name().rfind("skin11", 0), 0u);
  EXPECT_EQ(r->sharedMaterial()->GetTexture("_EmissionMap"), "decal12") << "the new skin keeps the dressed decal";
}

TEST(DressingStore, TheChoiceSurvivesARestartAndAnUnknownIdChangesNothing) {
  test::TempDataFolder data;
  TextureBase textures;
  for (int id = 0; id < 3; ++id) {
    SkinsDataBase s;
    s._CarIdentifier = 4;
    s._skinId = id;
    s._isRecieved = id != 2;
    s._isDressed = id == 0;
    textures._bdSkinsBase.push_back(s);
  }
  // Copied before Restore changes the flags, so the second half starts again with skin 0 dressed.
  TextureBase authored = textures;
  DressingStore::StoreSkin(4, 1);
  DressingStore::Restore(textures);
  EXPECT_FALSE(textures._bdSkinsBase[0]._isDressed);
  EXPECT_TRUE(textures._bdSkinsBase[1]._isDressed);
  DressingStore::StoreSkin(4, 2);  // not received: the authored flags stay
  DressingStore::Restore(authored);
  EXPECT_TRUE(authored._bdSkinsBase[0]._isDressed);
  EXPECT_FALSE(authored._bdSkinsBase[2]._isDressed);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(CarSelection, TheSelectionSurvivesARestartAndIsAbsentForAFreshPlayer) {
  test::TempDataFolder data;
  GlobalSettings::ResetToDefaults();
  // Nothing has been stored yet, so Restore must leave the defaults: car 0 and no name, rather
  // than an empty one.
  CarSelection::Restore();
  EXPECT_FALSE(CarSelection::Stored());
  EXPECT_EQ(GlobalSettings::_playerSelectedCar, 0);
  EXPECT_FALSE(GlobalSettings::_CarNameSelected.has_value());
  CarSelection::Select(2, "Nova");
  // Clears the values in memory, so the ones checked after Restore must come from the store.
  GlobalSettings::ResetToDefaults();  // a new process
  CarSelection::Restore();
  EXPECT_EQ(GlobalSettings::_playerSelectedCar, 2);
  EXPECT_EQ(GlobalSettings::_CarNameSelected.value_or(""), "Nova");
  // There is no fixture here to clean up, and the static selection would otherwise reach later
  // tests.
  GlobalSettings::ResetToDefaults();
}

}  // namespace
}  // namespace sky
