// The item icons the items database names are shipped, and a name that is not is refused.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "game/economy/database/Databases.h"

namespace {
using FENK::Databases;

TEST(ItemIcons, EveryIconAndButtonIconOfTheItemsDatabaseDrawsSomething) {
  // The root has to be set before the databases are reset and read, as both they and the sprites
  // are found under it.
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  Databases::Reset();
  ASSERT_TRUE(Databases::IsValid<FENK::ItemsResourceDb>());
  // Kept alive while the sprites load. Nothing is drawn into it, so its size does not matter.
  engine::OffscreenRenderContext context(64, 64);
  for (const auto& item : Databases::ItemsResource().items) {
    for (const std::string& path : {item.Resource, item.ResourceButton}) {
      auto sprite = engine::Sprite::Load(path);
      ASSERT_NE(sprite, nullptr) << path;
      EXPECT_GE(sprite->Size().x, 40) << path << " is too small to read on a phone";
    }
  }
}

// Each text is well-formed JSON that the strict reader accepts, so it is Validate() that has to
// refuse the name.
TEST(ItemIcons, ASpritePathThatIsNeitherAFileNorDrawnArtIsRefusedByName) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The messages pin down the place as well as the name: the first case has a good icon at index 0
  // and must blame index 1, the second must blame the button icon and not the item's own icon.
  const Case cases[] = {
      {R"({"items": [{"ItemType": 1, "Resource": "Sprites/Icons/Cash", "ResourceButton": ""},
                     {"ItemType": 3, "Resource": "Sprites/Icons/Doubloon", "ResourceButton": ""}]})",
       R"(items[1].Resource: no sprite "Sprites/Icons/Doubloon")"},
      {R"({"items": [{"ItemType": 2, "Resource": "Sprites/Icons/Gem",
                      "ResourceButton": "Sprites/Icons/GemButon"}]})",
       R"(items[0].ResourceButton: no sprite "Sprites/Icons/GemButon")"},
  };
  for (const Case& c : cases) {
    FENK::ItemsResourceDb db;
    engine::JsonReader reader(engine::ReadMode::Strict);
    ASSERT_TRUE(reader.Read(engine::Json::parse(c.json), db, ""));
    std::string error;
    EXPECT_FALSE(db.Validate(error)) << c.json;
    // Searched for as a part, so the error may hold more text around it.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
