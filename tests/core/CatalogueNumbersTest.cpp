// Numbers in the catalogues that do not fit their field are refused with
// the file, the entry and the rule, never wrapped or made infinite.
#include <gtest/gtest.h>

#include <regex>

#include "core/CatalogueLoader.h"
#include "core/DataError.h"
#include "platform/io/Assets.h"
#include "platform/render/MaterialCatalogue.h"
#include "platform/render/QualitySettings.h"

namespace sky {
namespace {

// The authored file with the first number matching `pattern` (after the key) replaced.
std::string Replaced(const char* file, const std::string& key, const std::string& number, const std::string& value) {
  // A file that cannot be read ends in the same failure as a missing key, because the search below
  // then finds nothing.
  std::string text = Assets::ReadText(file).value_or("");
  std::smatch m;
  // The key goes into the pattern unescaped, so it must hold no regex characters. Group 1 is the
  // number alone. The first match in the text decides which entry is changed, and so which index
  // the message must name: the first numeric _eventId is expected in _bdCar[4], not in _bdCar[0].
  if (!std::regex_search(text, m, std::regex("\"" + key + "\"\\s*:\\s*(" + number + ")"))) {
    ADD_FAILURE() << file << " has no number " << key;
    return text;
  }
  // Only group 1 is swapped. The key, the spacing and the line breaks stay, so a line number in an
  // error still fits the authored file.
  return text.substr(0, static_cast<size_t>(m.position(1))) + value + text.substr(static_cast<size_t>(m.position(1) + m.length(1)));
}

// Takes a plain decimal with an optional minus. An authored number with an exponent would be
// replaced only up to the "e". The new value is pasted in as raw JSON text, so it may also be a
// quoted string.
std::string WithValue(const char* file, const char* key, const char* value) {
  return Replaced(file, key, "-?[0-9.]+", value);
}

// Most values lie just past a limit: 2147483648 is one above the largest 32-bit int and
// -2147483649 one below the smallest, 4294967296 would wrap to 0 in 32 bits, and 3.5e38 is just
// above the largest float. 1e400 does not even fit a double, so its message names a line instead
// of an entry.
TEST(CatalogueNumbers, OutOfRangeNumbersAreRefusedWithTheirPlace) {
  struct Case {
    const char* file;
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"cars.json", "_id", "4294967296", "cars.json: _bdCar[0]._id: must be a whole number between"},
      {"cars.json", "_eventId", "2147483648", "_bdCar[4]._eventId: must be a whole number between"},
      {"cars.json", "_HP", "1e300", "_bdCar[0]._HP: must be a number within the float range"},
      {"cars.json", "_price", "1e400", "cars.json: line 4: the number 1e400 is out of range"},
      {"player.json", "_kills", "-2147483649", "player.json._kills: must be a whole number between"},
      {"player.json", "_cm", "3.5e38", "player.json._cm: must be a number within the float range"},
      {"prices.json", "_index", "18446744073709551615", "_itemsData[0]._index: must be a whole number between"},
      {"events.json", "_id", "9223372036854775807", "_bdEventBase[0]._id: must be a whole number between"},
      {"music.json", "_ID", "4294967296", "_listMusic[0]._ID: must be a whole number between"},
      {"screens.json", "_ID", "4294967296", "_BDScreens[0]._ID: must be a whole number between"},
      {"textures.json", "_CarIdentifier", "4294967296", "_bdSkinsBase[0]._CarIdentifier: must be a whole number"},
  };
  for (const Case& c : cases) {
    std::string text = WithValue(c.file, c.key, c.value);
    // Stays as it is when no DataError comes, so the failure text shows that the parser took the
    // value.
    std::string what = "(accepted)";
    try {
      // The file name picks the parser. A new row whose file is not listed here runs no parser and
      // fails as accepted.
      std::string f = c.file;
      if (f == "cars.json") CatalogueLoader::ParseCars(text);
      if (f == "player.json") CatalogueLoader::ParsePlayer(text);
      if (f == "prices.json") CatalogueLoader::ParsePrices(text);
      if (f == "events.json") CatalogueLoader::ParseEvents(text);
      if (f == "music.json") CatalogueLoader::ParseMusic(text);
      if (f == "screens.json") CatalogueLoader::ParseScreens(text);
      if (f == "textures.json") CatalogueLoader::ParseTextures(text);
    } catch (const DataError& e) {
      what = e.what();
    }
    EXPECT_NE(what.find(c.message), std::string::npos) << c.file << " " << c.key << "=" << c.value << ": " << what;
  }
}

// These two loaders report through a false result and an error text, where the catalogue parsers
// throw.
TEST(CatalogueNumbers, QualityAndMaterialFilesRefuseBadNumbersAndTypesWithTheirPlace) {
  struct Case {
    const char* file;
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"quality.json", "default", "4294967296", "quality.json: default: must be a whole number"},
      {"quality.json", "msaa", "\"four\"", "quality.json: levels[0].msaa: must be a whole number"},
      {"quality.json", "resolutionScale", "1e400", "quality.json: line"},
      {"quality.json", "bloomIntensity", "\"high\"", "quality.json: levels[0].bloomIntensity: must be a finite number"},
      {"materials.json", "color", "[1e39", "materials.json: materials[0].color: must be [r, g, b(, a)]"},
  };
  for (const Case& c : cases) {
    // A colour is an array, so its opening bracket and first component are replaced together and
    // the rest of the array stays. 1e39 fits a double but not a float.
    std::string text = std::string(c.key) == "color" ? Replaced(c.file, c.key, "\\[[0-9.]+", c.value)
                                                     : WithValue(c.file, c.key, c.value);
    std::string error;
    bool ok = std::string(c.file) == "quality.json" ? QualitySettings::LoadFromJson(text, &error)
                                                    : MaterialCatalogue::LoadFromText(text, c.file, &error);
    EXPECT_FALSE(ok) << c.file << " " << c.key;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The loaders are static and shared by the whole test process, so both are loaded again before
  // later tests use them.
  QualitySettings::Reload();
  MaterialCatalogue::Load();
}

}  // namespace
}  // namespace sky
