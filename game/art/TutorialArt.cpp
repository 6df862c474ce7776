/*
 * Draws the tutorial's hand and arrow from simple shapes laid out in points and multiplied by `pt`
 * into pixels. Each picture is stacked from one outline function called with different growths:
 * blurred shadow, dark rim, base colour, lighter face. Later layers cover earlier ones, so their
 * order matters. Each piece also puts its pivot at its pointing end, to be lined up with a target.
 */
#include "game/art/TutorialArt.h"

#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

constexpr Color GLOVE = Color::Hex(0xFFFFFF);
constexpr Color GLOVE_SHADE = Color::Hex(0xD9E2EE);
constexpr Color CUFF = Color::Hex(0x3C8DE0);

// The hand's parts in points of its 64 x 80 box, each drawn once widened by `grow`.
void Hand(Raster& r, float pt, float grow, Color glove, Color cuff, bool down) {
  // Pointing down is a mirror of y, not a turn, so the thumb stays on the left: the fingertip's
  // centre at y 9 moves to 71.
  auto p = [pt, down](float x, float y) { return glm::vec2(x, down ? 80 - y : y) * pt; };
  r.FillCapsule(p(22, 9), p(22, 40), (7.0f + grow) * pt, glove);
  r.FillCapsule(p(31, 36), p(31, 46), (6.2f + grow) * pt, glove);
  r.FillCapsule(p(39.5f, 38), p(39.5f, 48), (6.0f + grow) * pt, glove);
  r.FillCapsule(p(47, 42), p(47, 51), (5.4f + grow) * pt, glove);
  r.FillCapsule(p(15, 49), p(8, 40), (5.8f + grow) * pt, glove);
  // Mirroring swaps top and bottom: y 38 and 68 become 42 and 12. Sorting the corners keeps the
  // first one the smaller.
  auto box = [&](glm::vec2 a, glm::vec2 b, float radius, Color color) {
    r.FillRoundedRect(glm::min(a, b), glm::max(a, b), radius, color);
  };
  box(p(14 - grow, 38 - grow), p(52 + grow, 68 + grow), (11 + grow) * pt, glove);
  box(p(17 - grow, 64 - grow), p(49 + grow, 78 + grow), (4 + grow) * pt, cuff);
}

ArtPiece HandPiece(float scale, bool down) {
  const float pt = 2.0f * scale;
  ArtPiece piece(static_cast<int>(64 * pt), static_cast<int>(80 * pt), pt);
  Raster shadow(piece.raster.Width(), piece.raster.Height());
  Hand(shadow, pt, 2.6f, Palette::SHADOW, Palette::SHADOW, down);
  shadow.Blur(2.5f * pt);
  piece.raster.Composite(shadow, glm::ivec2(glm::round(glm::vec2(2, 3) * pt)));
  Hand(piece.raster, pt, 2.6f, Palette::OUTLINE_DARK, Palette::OUTLINE_DARK, down);
  Hand(piece.raster, pt, 0, GLOVE_SHADE, CUFF, down);
  // The lit face of the glove, leaving a shaded rim on the right.
  Raster lit(piece.raster.Width(), piece.raster.Height());
  // A negative growth shrinks each part by 1.6 points, so the shaded base stays visible around it.
  Hand(lit, pt, -1.6f, GLOVE, CUFF.Tint(0.18f), down);
  piece.raster.Composite(lit, glm::ivec2(glm::round(glm::vec2(-1.2f, -0.8f) * pt)));
  // Four points from the end of the box, just inside the fingertip, on the index finger's x of 22.
  piece.pivot = {22.0f / 64.0f, down ? 76.0f / 80.0f : 4.0f / 80.0f};
  return piece;
}

// `turns`: quarter turns clockwise from pointing down (1 left, 2 up, 3 right).
ArtPiece ArrowPiece(float scale, int turns) {
  const float pt = 2.0f * scale;
  const bool across = turns % 2 == 1;
  ArtPiece piece(static_cast<int>((across ? 60 : 48) * pt),
                 static_cast<int>((across ? 48 : 60) * pt), pt);
  auto shape = [pt, turns](float grow) {
    auto p = [pt, turns](float x, float y) {
      // Drawn pointing down in a 48 x 60 box, then turned into the piece's box.
      switch (turns) {
        // The tip (24, 57) goes to (3, 24) at the left edge here, to (24, 3) for 2 turns and to
        // (57, 24) for 3.
        case 1:
          return glm::vec2(60 - y, x) * pt;
        case 2:
          return glm::vec2(48 - x, 60 - y) * pt;
        case 3:
          return glm::vec2(y, 48 - x) * pt;
        default:
          return glm::vec2(x, y) * pt;
      }
    };
    // At the outline's growth of 2.5 the tip reaches y 59.5 of 60 and the wings x 0.5 and 47.5 of
    // 48, so a wider outline would be cut off.
    return std::vector<glm::vec2>{
        p(15 - grow, 3 - grow),         p(33 + grow, 3 - grow), p(33 + grow, 30 - grow * 0.4f),
        p(45 + grow, 30 - grow * 0.4f), p(24, 57 + grow),       p(3 - grow, 30 - grow * 0.4f),
        p(15 - grow, 30 - grow * 0.4f)};
  };
  Raster shadow(piece.raster.Width(), piece.raster.Height());
  shadow.FillPolygon(shape(2.5f), Palette::SHADOW);
  shadow.Blur(2.0f * pt);
  // Shifted after the turn, so the shadow falls downward whichever way the arrow points.
  piece.raster.Composite(shadow, glm::ivec2(0, static_cast<int>(2 * pt)));
  piece.raster.FillPolygon(shape(2.5f), Palette::OUTLINE_DARK);
  piece.raster.FillPolygon(shape(0), Palette::ACCENT);
  piece.raster.FillPolygon(shape(-3.0f), Palette::ACCENT.Tint(0.25f));
  // Indexed by `turns`, in the same order as the cases above: down, left, up, right.
  const glm::vec2 tips[4] = {{0.5f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.5f}};
  piece.pivot = tips[turns % 4];
  return piece;
}

}  // namespace

void RegisterTutorialArt() {
  ArtLibrary::Register("Sprites/Tutorial/Hand", [](float s) { return HandPiece(s, false); });
  ArtLibrary::Register("Sprites/Tutorial/HandDown", [](float s) { return HandPiece(s, true); });
  ArtLibrary::Register("Sprites/Tutorial/Arrow", [](float s) { return ArrowPiece(s, 0); });
  ArtLibrary::Register("Sprites/Tutorial/ArrowUp", [](float s) { return ArrowPiece(s, 2); });
  ArtLibrary::Register("Sprites/Tutorial/ArrowRight", [](float s) { return ArrowPiece(s, 3); });
}

}  // namespace FENK
