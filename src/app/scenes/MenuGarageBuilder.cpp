/*
 * Builds the garage and shop pages and connects them to the menu's tabs, home object and keys.
 * BuildMenuGarage loads the data, gathers what both pages need in a Context, lets each page
 * builder create its widgets and then the components that hold pointers to them, and finally wires
 * up what spans both pages. The two pages share one 3D world, one backdrop and the UIReferences,
 * which the builders both read (the pop-ups) and fill (buttons and labels). The content node must
 * already hold the panels and the tab bar, because they are looked up by name.
 */
#include "app/IMGLangiage.h"
#include "app/MoneyLabels.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuGarage.h"
#include "app/scenes/MenuGarageBuilders.h"
#include "core/GameData.h"
#include "menu/garage/CarDecalManager.h"
#include "menu/garage/CarSkinManager.h"
#include "menu/garage/EnableNotifier.h"
#include "menu/garage/SkinChanger.h"
#include "menu/garage/SwipingControl.h"
#include "menu/garage/TuningManager.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {

using namespace garage_scene;

namespace {

// What the garage's and the shop's builders share.
struct Context {
  Engine& e;
  Node* content;
  StartingMainGlobal& global;
  UIReferences& r;
  // A reference, so a Context can be made only after GameData has loaded; the page builders need
  // no null checks for it.
  GameData& data;
  GarageTexts texts;
  GarageWorld world;
  GameObject* backdrop;
};

struct CarPanel {
  Image* panel;
  Label* carName;
  Button* skins;
  Button* decals;
  GameObject* list;
};

struct GaragePage {
  GameObject* page;
  MyCars* garage;
  Button* select;
  Button* back;
};

struct ShopPage {
  GameObject* page;
  ShopActive* shop;
  Button* back;
};

// The touch area that turns and zooms the view, and the view's own turning.
void BuildGarageCamera(Context& c, Node* g) {
  Engine& e = c.e;
  GarageWorld& world = c.world;
  // Fully transparent, as it only has to receive the pointer. It starts at x 560, 20 units past
  // the settings panel's right edge (40 + 500 = 540), so it does not lie over that panel.
  auto* touch = UiBuilder::MakeImage(e, "GarageTouchArea", g, TopLeft({560, -130}, {800, 760}), "", kClear);
  auto* swipe = touch->gameObject().AddComponent<SwipingControl>();
  swipe->_cam = world.camera;
  swipe->_pivot = world.pivot;
  // Not created under the page node, so switching the garage page off does not switch this object
  // off.
  auto* autoTurn = e.CreateObject("GarageCameraRotation")->AddComponent<CameraRotation>();
  autoTurn->defultCamera = world.camera;
  autoTurn->TargetObject = world.pivot;
  autoTurn->_sp = swipe;
  // The two components point at each other, so both must exist before the links can be set.
  swipe->_camRot = autoTurn;

}

// The left panel: the car's name and its skin and decal lists.
CarPanel BuildCarPanel(Context& c, Node* g) {
  Engine& e = c.e;
  Image* left = Panel(e, "CarSettingsPanel", g, TopLeft({40, -150}, {500, 720}));
  Node* l = &left->transform();
  Label* carName = UiBuilder::MakeLabel(e, "GarageCarName", l, TopLeft({20, -10}, {460, 70}), {}, 40);
  carName->color = kNeonCyan;
  Button* skinsButton = TextButton(e, "SkinsButton", l, TopLeft({20, -90}, {220, 80}), kSkinsText);
  Button* decalsButton = TextButton(e, "DecalsButton", l, TopLeft({260, -90}, {220, 80}), kDecalsText);
  GameObject* list = UiBuilder::MakeGroup(e, "SkinList", l, TopLeft({20, -190}, {460, 500}));

  return {left, carName, skinsButton, decalsButton, list};
}

// The right panel: the gun-upgrade rows under their column headers.
GameObject* BuildUpgradePanel(Context& c, Node* g) {
  Engine& e = c.e;
  Image* right = Panel(e, "CarUpdatesPanel", g, TopRight({-40, -150}, {520, 720}));
  Node* rp = &right->transform();
  Caption(e, "UpgradesTitle", rp, TopLeft({20, -10}, {480, 70}), kUpgradesText, 40)->color = kNeonPink;
  // Position and text of a column share an index in these two arrays. Another column needs an
  // entry in each, a name in the chain below and a higher loop bound.
  const float headerX[] = {40, 190, 330};
  const size_t headers[] = {kDamageHeader, kReloadHeader, kPriceHeader};
  for (int i = 0; i < 3; ++i) {
    Caption(e, i == 0 ? "DamageHeader" : i == 1 ? "ReloadHeader" : "PriceHeader", rp,
            TopLeft({headerX[i], -90}, {150, 50}), headers[i], 26)
        ->alignment = TextAlignment::MiddleLeft;
  }
  // Starts at -150, just under the headers, which begin at -90 and are 50 high, so end at -140.
  GameObject* rows = UiBuilder::MakeGroup(e, "UpgradeRows", rp, TopLeft({20, -150}, {480, 560}));

  return rows;
}

// Creates the widgets first and the components after them, since the components store pointers to
// the widgets. TuningManager comes before MyCars, which takes it as _TM. The returned pointers are
// what BuildMenuGarage needs for the back button and the keys.
GaragePage BuildGaragePage(Context& c) {
  Engine& e = c.e;
  UIReferences& r = c.r;
  GameData* data = &c.data;
  StartingMainGlobal& global = c.global;
  const GarageTexts& texts = c.texts;
  GarageWorld& world = c.world;
  GameObject* garagePage = UiBuilder::MakeGroup(e, "GaragePage", c.content, UiLayout::Fill());
  Node* g = &garagePage->transform();
  BuildGarageCamera(c, g);
  CarPanel panel = BuildCarPanel(c, g);
  Image* left = panel.panel;
  Label* carName = panel.carName;
  Button* skinsButton = panel.skins;
  Button* decalsButton = panel.decals;
  GameObject* list = panel.list;
  GameObject* rows = BuildUpgradePanel(c, g);

  Button* prev = UiBuilder::MakeButton(e, "GaragePrev", g, Bottom({900, 30}, {120, 110}), "ui/button", "\u25C0");
  Button* select = UiBuilder::MakeButton(e, "SelectButton", g, Bottom({1040, 30}, {260, 110}),
                                         global.LanguagePicture(MyCars::kSelectPicture));
  Button* next = UiBuilder::MakeButton(e, "GarageNext", g, Bottom({1320, 30}, {120, 110}), "ui/button", "\u25B6");
  Button* upgrade = UiBuilder::MakeButton(e, "UpgradeButton", g, Bottom({1480, 30}, {400, 110}), "ui/button");
  Button* garageBack = TextButton(e, "GarageBack", g, Bottom({40, 30}, {400, 110}), kBackText);
  Label* hint = Caption(e, "GarageEmptyHint", g, UiLayout::At({0.5f, 0.55f}, {0, 0}, {760, 200}), kEmptyGarageText, 40);
  hint->color = kNeonPink;
  // Sits on the page and not on the hint itself: it switches the hint off, and must still run each
  // frame to switch it on again.
  garagePage->AddComponent<EmptyGarageHint>()->hint = &hint->gameObject();
  // These references are for other parts of the menu. BuildMenuFlow, for one, hands _upgradeButton
  // to UserItems, so it has to be set before that runs.
  r._btnSelect = &select->gameObject();
  r._upgradeButton = &upgrade->gameObject();
  r._ButtonUpgradeText = upgrade->GetComponentInChildren<Label>();
  r._selectIdentifier = &carName->gameObject();

  // The upgrade button carries the id of the car on show: the garage writes it, the upgrade
  // page reads it.
  Identificator& shownCar = upgrade->gameObject().AddComponent<IdentificatorHolder>()->id;
  auto* tuning = garagePage->AddComponent<TuningManager>();
  tuning->_parent = &rows->transform();
  tuning->_prefab = RowTemplate();
  tuning->_skinsAndDecals = &list->transform();
  tuning->_IP = &data->itemPrice;
  // Points into the holder on the upgrade button, as the garage's _ident does below, so both
  // components work on the one id. The holder must stay on the button for as long as they use it.
  tuning->_II = &shownCar;
  tuning->_sogp = &data->player;
  tuning->_popupWindow = r._popupWindow;
  tuning->_texts = texts;
  // Rows go down in steps of 90: row 0 is at y 0 and row 3 at -270. The 560-unit group has room
  // for six.
  tuning->_arrange = [](GameObject& row, int k) { Place(row, {0, -90.0f * k}); };

  auto* skins = left->gameObject().AddComponent<CarSkinManager>();
  auto* decals = left->gameObject().AddComponent<CarDecalManager>();
  left->gameObject().AddComponent<EnableNotifier>();
  auto arrangeItem = [](GameObject& item, int k) { Place(item, {160.0f * (k % 3), -160.0f * (k / 3)}); };
  skins->_skindecalsBase = &data->textureBase;
  skins->_button = skinsButton;
  // The decal manager below gets the same parent and the same arrangement, so a skin and a decal
  // with equal index take the same place; only one of the two lists can be on show without
  // overlap.
  skins->_parent = &list->transform();
  skins->_prefab = ItemTemplate();
  skins->_DamageUp = &rows->transform();
  skins->_arrange = arrangeItem;
  // A skin's button glows in its material's colour; a decal's in the decal's own pattern.
  skins->_decorate = [](Image& picture, const SkinsDataBase& skin) {
    Color glow = MaterialLibrary::Get(skin._skinBase).emissionColor;
    // Alpha is set to 1 whatever the material holds, so the button's picture cannot turn
    // transparent.
    picture.color = {glow.r, glow.g, glow.b, 1.0f};
  };
  decals->_decalsBase = &data->textureBase;
  decals->_button = decalsButton;
  decals->_parent = &list->transform();
  decals->_prefab = ItemTemplate();
  decals->_DamageUp = &rows->transform();
  decals->_arrange = arrangeItem;

  auto* garage = garagePage->AddComponent<MyCars>();
  garage->_TM = tuning;
  garage->_CarPlaces = &world.carPlaces->transform();
  garage->_ident = &shownCar;
  garage->_CB = &data->carBase;
  garage->_skinKontroller = &left->gameObject();
  garage->_btnSelect = &select->gameObject();
  garage->_texts = texts;
  garage->_dressing = &data->textureBase;
  // Despite its name, _MyCars takes the world's car places object here, not the MyCars component.
  garagePage->AddComponent<GarageActive>()->_MyCars = world.carPlaces;
  // The shop page has a switch for the same backdrop, and both use one static counter. Going from
  // one page to the other with the new one enabled first counts 1, 2, 1, so the backdrop stays
  // hidden throughout.
  garagePage->AddComponent<BackdropSwitch>()->backdrop = c.backdrop;
  // The handlers hold raw pointers to components on the page. The buttons are children of that
  // page, so the two are removed together.
  prev->onClick.AddListener([garage] { garage->BackView(); });
  next->onClick.AddListener([garage] { garage->NextView(); });
  select->onClick.AddListener([garage] { garage->SelectCar(); });
  upgrade->onClick.AddListener([tuning] { tuning->GetSelectedID(); });
  // Compares the garage's shown model with the last one each frame and rewrites the label only on
  // a change, so MyCars does not have to report it.
  auto* nameShown = garagePage->AddComponent<ShownCarName>();
  nameShown->garage = garage;
  nameShown->label = carName;
  nameShown->catalogue = &data->carBase;

  return {garagePage, garage, select, garageBack};
}

// Builds the card list, the info panel and the buy button, then ShopActive on top of them. The
// labels go into the UIReferences first and ShopActive is given them from there, so the
// assignments to r must come before the shop's own.
ShopPage BuildShopPage(Context& c) {
  Engine& e = c.e;
  UIReferences& r = c.r;
  GameData* data = &c.data;
  StartingMainGlobal& global = c.global;
  const GarageTexts& texts = c.texts;
  GarageWorld& world = c.world;
  GameObject* shopPage = UiBuilder::MakeGroup(e, "ShopPage", c.content, UiLayout::Fill());
  Node* s = &shopPage->transform();
  GameObject* cards = UiBuilder::MakeGroup(e, "ShopListCars", s, TopLeft({40, -150}, {400, 700}));
  Image* info = Panel(e, "CarInfoPanel", s, TopRight({-40, -150}, {520, 640}));
  Node* p = &info->transform();
  Caption(e, "ShopHint", p, TopLeft({20, -10}, {480, 60}), kShopHintText, 28)->color = kNeonPink;
  // Makes an empty, left-aligned line at height y. The calls below step by 60 and a line is 56
  // high, which leaves a gap of 4.
  auto stat = [&](const char* name, float y) {
    Label* label = UiBuilder::MakeLabel(e, name, p, TopLeft({30, y}, {460, 56}), {}, 32);
    label->alignment = TextAlignment::MiddleLeft;
    return label;
  };
  r._LevelHP = stat("LevelHP", -90);
  r._LevelShield = stat("LevelShield", -150);
  r._GunDamage = stat("GunDamage", -210);
  r._GunReload = stat("GunReload", -270);
  r._priceCarsImage = UiBuilder::MakeImage(e, "PriceCarsImage", p, TopLeft({30, -350}, {60, 60}), "ui/coin");
  // A child of the coin picture, so its position counts from the coin: 30 + 80 = 110 from the
  // panel's left edge. Hiding the coin hides the price with it.
  r._priceCars = UiBuilder::MakeLabel(e, "PriceCars", &r._priceCarsImage->transform(), TopLeft({80, 0}, {360, 60}), {}, 40);
  r._priceCars->alignment = TextAlignment::MiddleLeft;
  r._priceCars->color = kNeonCyan;
  r._ShopListCars = &cards->transform();
  Button* buy = UiBuilder::MakeButton(e, "BuyButton", p, TopLeft({130, -460}, {260, 110}),
                                      global.LanguagePicture(ShopActive::kBuyPicture));
  r._btnBuy = &buy->gameObject();
  auto* hover = buy->gameObject().AddComponent<IMGLangiage>();
  hover->_lngIMG = &global;
  hover->_buyBtn = buy;

  auto* shop = shopPage->AddComponent<ShopActive>();
  shop->_shopCars = world.shopCars;
  shop->_carSelector = CardTemplate();
  shop->_UIparent = &cards->transform();
  shop->_BTNbuy = &buy->gameObject();
  shop->_buyBtn = buy;
  shop->_priceInfo = r._priceCars;
  shop->_CBI = &data->carBase;
  shop->_spawnedMyCars = world.carPlaces;
  shop->_sogp = &data->player;
  shop->_achiv = &data->achivments;
  shop->_popupWindow = r._popupWindow;
  shop->_popupWindow2 = r._popupWindow2;
  shop->_LevelHP = r._LevelHP;
  shop->_LevelShield = r._LevelShield;
  shop->_GunDamage = r._GunDamage;
  shop->_GunReload = r._GunReload;
  shop->_texts = texts;
  shop->_dressing = &data->textureBase;
  // Cards stack downwards every 100 units, so card 2 is at y -200 and the 700-unit list has room
  // for seven.
  shop->_arrange = [](GameObject& card, int k) { Place(card, {0, -100.0f * k}); };
  shopPage->AddComponent<BackdropSwitch>()->backdrop = c.backdrop;
  Button* shopBack = TextButton(e, "ShopBack", s, Bottom({40, 30}, {400, 110}), kBackText);

  return {shopPage, shop, shopBack};
}

}  // namespace

void BuildMenuGarage(Engine& e, Node* content, StartingMainGlobal& global, UIReferences& r) {
  GameData* data = nullptr;
  try {
    // Loaded before anything is created, so a failure leaves no half-built page and the
    // UIReferences as they were.
    data = &GameData::Instance();
  } catch (const std::exception&) {
    return;  // the menu shows its own failure
  }
  Context c{e, content, global, r, *data, Texts(&global), BuildGarageWorld(e), ChildNamed(content, "Background")};
  GaragePage garagePage = BuildGaragePage(c);
  ShopPage shopPage = BuildShopPage(c);
  MyCars* garage = garagePage.garage;
  ShopActive* shop = shopPage.shop;
  Button* select = garagePage.select;
  Button* garageBack = garagePage.back;
  Button* shopBack = shopPage.back;


  // ---- Tabs, home and keys ----
  auto* tabs = e.CreateObject("TabGrpoup", content)->AddComponent<TabGrpoup>();
  const char* pages[] = {"GaragePage", "ShopPage", "EventsPanel", "LeaderboardPanel", "StatsPanel"};
  // A page that is not found still takes its slot as null, so the others keep their positions:
  // EventsPanel is at index 2 either way. The search sees only what exists by now, so the panels
  // must be built earlier.
  for (const char* name : pages) tabs->_tabs.push_back(ChildNamed(content, name));
  tabs->_userPanel = ChildNamed(content, "SettingsPanel");
  if (GameObject* bar = ChildNamed(content, "TabBar")) {
    for (const char* name : {"GarageTab", "ShopTab", "EventsTab", "LeadersTab", "StatsTab"}) {
      if (GameObject* tab = ChildNamed(&bar->transform(), name)) tab->AddComponent<TabButtons>()->tabGrpoup = tabs;
    }
  }
  auto* home = e.CreateObject("Homebutton", content)->AddComponent<Homebutton>();
  home->_tabGrpoup = tabs;
  home->_userPanel = tabs->_userPanel;
  home->_spawnManager = ChildNamed(content, "EventsPanel");
  // Both back buttons make the same call as Escape does in GarageKeys, so a change to BackToHome
  // covers all three.
  for (Button* back : {garageBack, shopBack}) back->onClick.AddListener([home] { home->BackToHome(); });
  garagePage.page->SetActive(false);
  shopPage.page->SetActive(false);

  auto* keys = e.CreateObject("GarageKeys", content)->AddComponent<GarageKeys>();
  // The values follow the member order of GarageScene. The two pages have the same type, so
  // swapping them would still compile, but Enter and the arrows would then act on the wrong page.
  keys->scene = {garage, shop, tabs, home, garagePage.page, shopPage.page, select};
  keys->popups[0] = r._popupWindow;
  keys->popups[1] = r._popupWindow2;
  e.CreateObject("MoneyLabels", content)->AddComponent<MoneyLabels>();
  e.CreateObject("ToolsDataBase", content)->AddComponent<ToolsDataBase>()->_textureBase = &data->textureBase;

  AddCancel(e, r._popupWindow.get(), "PopupCancel");
  AddCancel(e, r._popupWindow2.get(), "Popup2Cancel");
  // The pop-ups stay above the pages.
  for (GameObject* popup : {r._popupWindow.get(), r._popupWindow2.get()}) {
    // The last index puts a pop-up after its siblings. With 12 children, the first moves to 11,
    // then the second moves to 11 and pushes the first to 10, so the second ends up on top.
    if (popup) popup->transform().SetSiblingIndex(static_cast<int>(content->children().size()) - 1);
  }
}

}  // namespace sky
