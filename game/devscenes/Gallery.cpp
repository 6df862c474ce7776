/*
 * Builds a demo screen of the UI widgets in code, as one canvas with a header, four cards and a
 * pop-in toast. Small helpers each set up a rectangle or a graphic on a node, and the card and
 * button builders combine them. One GalleryController, sitting on the toast, receives the upgrade
 * click and the slider's changes and holds pointers to the labels and the animator. It must
 * therefore exist before the cards that connect to it, which is why the toast is made early and
 * moved to the end of the canvas's children at the last step.
 */
#include "game/devscenes/Gallery.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Operations.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/Palette.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/art/BuiltInArt.h"
#include "game/devscenes/GalleryController.h"

namespace FENK {
using namespace engine;
namespace {

constexpr float CARD_WIDTH = 1000;

// Writes the whole layout of a node. An existing RectTransform is reused, so a node from Box or
// Stretch can be placed again to override its first layout. With equal anchors `size` is the real
// size; with spread anchors it is added to the span between them, so negative values shrink the
// node.
RectTransform* Place(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
  auto* r = node->GetComponent<RectTransform>();
  if (r == nullptr) r = node->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

// Both anchors are the same point, so the node keeps its size whatever the parent's size is.
Node* Box(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
          glm::vec2 position, glm::vec2 size) {
  Node* node = parent->CreateChild(name);
  Place(node, anchor, anchor, pivot, position, size);
  return node;
}

// The inset is taken off twice, once per side: an inset of 10 makes the node 20 smaller than its
// parent and, with the centred pivot, leaves 10 at every edge.
Node* Stretch(Node* parent, const std::string& name, float inset = 0) {
  Node* node = parent->CreateChild(name);
  Place(node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
  return node;
}

// Adds a new Image at each call, so use it once per node. The image is returned so that callers
// can switch off its raycastTarget.
Image* Paint(Node* node, Color color, float radius = 0) {
  auto* image = node->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

// `distance` is given as a positive drop and negated here because y grows upward.
void DropShadow(Node* node, float softness, float distance, float opacity = 0.35f) {
  auto* shadow = node->AddComponent<Shadow>();
  shadow->effectColor = Palette::SHADOW.WithAlpha(opacity);
  shadow->softness = softness;
  shadow->effectDistance = {0, -distance};
}

Text* Label(Node* node, const std::string& text, int size, Color color, bool bold,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
  auto* t = node->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->font = bold ? Font::BOLD : Font::DEFAULT;
  t->alignment = alignment;
  return t;
}

// A white card with a soft shadow and a title, hanging `top` units below the header.
Node* Card(Node* canvas, const std::string& name, const std::string& title, float top,
           float height) {
  // `top` counts from the canvas's upper edge. The cards' tops are fixed numbers with gaps of 30:
  // 230 + 430 ends at 660 and the next starts at 690. A card that changes height needs the tops of
  // those below it moved by hand.
  Node* card = Box(canvas, name, {0.5f, 1}, {0.5f, 1}, {0, -top}, {CARD_WIDTH, height});
  DropShadow(card, 20, 10, 0.25f);
  Paint(card, Palette::PANEL, 44);
  Node* heading = Box(card, "Title", {0, 1}, {0, 1}, {48, -26}, {CARD_WIDTH - 96, 64});
  Label(heading, title, 44, Palette::TEXT, true);
  return card;
}

// A chunky button: a darker base under a face, pressed looks tint the face.
Button* ChunkyButton(Node* parent, const std::string& name, const std::string& text,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color face, Color base,
                     bool active) {
  // The outer node is the base and carries the Button; the face, gloss and label are children on
  // top of it.
  Node* node = Box(parent, name, anchor, {0.5f, 0.5f}, position, size);
  DropShadow(node, 12, 6, 0.25f);
  Paint(node, base, 34);
  Node* faceNode = node->CreateChild("Face");
  // Hung from the top and 12 shorter than the base, so a strip of the darker colour shows along
  // the bottom: a button 150 high has a face of 138.
  Place(faceNode, {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, -12});
  Image* faceImage = Paint(faceNode, face, 34);
  // The face and gloss ignore the pointer, so they don't take hits meant for the node with the
  // Button.
  faceImage->raycastTarget = false;
  Node* gloss = faceNode->CreateChild("Gloss");
  // Covers the upper half of the face, less a margin: for a face of 138 that is 69 - 12 = 57 high,
  // starting 8 below the top.
  Place(gloss, {0, 0.5f}, {1, 1}, {0.5f, 1}, {0, -8}, {-28, -12});
  Paint(gloss, Color::White().WithAlpha(0.16f), 26)->raycastTarget = false;
  Node* labelNode = Stretch(faceNode, "Label");
  Text* label = Label(labelNode, text, 48, Palette::TEXT_LIGHT, true, TextAnchor::MiddleCenter);
  auto* outline = labelNode->AddComponent<Outline>();
  outline->effectColor = base.Shade(0.75f);
  outline->effectDistance = 3;
  if (!active) label->color = Color::White().WithAlpha(0.9f);

  auto* button = node->AddComponent<Button>();
  // The state colours tint the face alone, so the base keeps its colour while the button is
  // pressed.
  button->targetGraphic = faceImage;
  button->colors.pressedColor = Color::Hex(0xD9D9D9);
  button->colors.disabledColor = Color::White();  // the inactive look is its own colours
  button->interactable = active;
  return button;
}

// The track node is both the background and the Slider. Fill and handle are its descendants,
// handed over as rects for the slider to drive.
Node* BuildSliderCard(Node* canvas, GalleryController* controller) {
  Node* card = Card(canvas, "SliderCard", "Slider", 690, 230);
  Node* valueNode = Box(card, "Value", {1, 1}, {1, 1}, {-48, -26}, {400, 64});
  // Written by hand to agree with the starting value of 0.4 set below; change the two together.
  Text* value =
      Label(valueNode, "Volume 40%", 40, Palette::TEXT_MUTED, false, TextAnchor::MiddleRight);
  controller->sliderLabel = value;

  Node* sliderNode = Box(card, "Slider", {0.5f, 0}, {0.5f, 0.5f}, {0, 70}, {880, 44});
  Paint(sliderNode, Palette::TRACK, 22);
  Node* fillArea = Stretch(sliderNode, "Fill Area");
  Node* fill = Stretch(fillArea, "Fill");
  Paint(fill, Palette::BUTTON_BLUE, 22)->raycastTarget = false;
  Node* handleArea = Stretch(sliderNode, "Handle Area");
  // Placed again to be 44 narrower than the track, 22 at each side, which is the track's corner
  // radius. The handle's centre thus stops where the round ends begin, and its 76 units reach 16
  // past the track.
  Place(handleArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-44, 0});
  Node* handle = handleArea->CreateChild("Handle");
  Place(handle, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 76});
  DropShadow(handle, 14, 5, 0.3f);
  Paint(handle, Palette::PANEL, 38)->raycastTarget = false;
  Node* dot = Box(handle, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
  Paint(dot, Palette::BUTTON_BLUE, 15)->raycastTarget = false;

  auto* slider = sliderNode->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  // No state look for the slider itself; the colours painted above stay as they are.
  slider->transition = Selectable::Transition::None;
  slider->value = 0.4f;
  // Added after the value is set, so the starting value isn't reported to the controller through
  // this listener.
  slider->onValueChanged.AddListener(controller, &GalleryController::SliderChanged);
  return card;
}

// Shows three font sizes at fixed offsets from the card's top. Nothing here changes later, so the
// controller isn't involved.
void BuildTextCard(Node* canvas) {
  Node* card = Card(canvas, "TextCard", "Text", 950, 300);
  Node* large = Box(card, "Large", {0, 1}, {0, 1}, {48, -100}, {900, 80});
  Label(large, "Refinery 12,3M", 64, Palette::PANEL_HEADER_DARK, true);
  Node* medium = Box(card, "Medium", {0, 1}, {0, 1}, {48, -176}, {900, 56});
  Label(medium, "Trucks carry barrels to the station", 40, Palette::TEXT, false);
  Node* small = Box(card, "Small", {0, 1}, {0, 1}, {48, -232}, {900, 44});
  Label(small, "Income keeps coming for two hours offline", 30, Palette::TEXT_MUTED, false);
}

// Builds a masked view over a content node whose height follows its rows. With `rows` zero or less
// the loop is skipped and the list stays empty.
void BuildListCard(Node* canvas, int rows) {
  Node* card = Card(canvas, "ListCard", "Scroll list", 1280, 440);
  Node* view = Box(card, "View", {0.5f, 0}, {0.5f, 0}, {0, 28}, {CARD_WIDTH - 56, 322});
  Paint(view, Palette::PANEL_INSET, 28);
  // Clips the rows to the view's area; without it a long list would be drawn over the rest of the
  // screen.
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  Node* content = view->CreateChild("Content");
  // Starts with no height, as wide as the view and hung from its top. The pivot at the top makes
  // the content grow downward when the fitter sets its height.
  Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* box = content->AddComponent<VerticalLayoutGroup>();
  box->padding = {16, 16, 16, 16};
  box->spacing = 12;
  // Keeps rows at their preferred height instead of stretching them over spare room. Three rows
  // need 16 + 3 * 96 + 2 * 12 + 16 = 344, already more than the view's 322, so the list scrolls
  // from three rows on.
  box->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content->GetComponent<RectTransform>();

  static const char* KINDS[] = {"Refill station", "Car wash", "Diner", "Tyre shop", "Oil depot"};
  static const char* PRICES[] = {"1,05K", "12,3K", "250K", "4,8M", "99,9M", "1,2aa"};
  for (int i = 0; i < rows; ++i) {
    Node* row = content->CreateChild("Row" + std::to_string(i + 1));
    // Left without a placement, since the layout group positions the rows.
    row->AddComponent<RectTransform>();
    Paint(row, Palette::PANEL, 22);
    row->AddComponent<LayoutElement>()->preferredHeight = 96;
    auto* rowButton = row->AddComponent<Button>();
    rowButton->colors.pressedColor = Color::Hex(0xDDE8F3);

    Node* badge = Box(row, "Badge", {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {64, 64});
    Paint(badge, i % 2 == 0 ? Palette::ROOF_ORANGE : Palette::ROOF_TEAL, 32)->raycastTarget = false;
    Node* number = Stretch(badge, "Number");
    Label(number, std::to_string(i + 1), 30, Palette::TEXT_LIGHT, true, TextAnchor::MiddleCenter);

    Node* name = Box(row, "Name", {0, 0.5f}, {0, 0.5f}, {110, 0}, {520, 60});
    name->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    // The names run through the five kinds and then count up: row index 7 gives "Diner 2". The
    // divisors 5 here and 6 for the prices must match the lengths of the two arrays.
    Label(name, std::string(KINDS[i % 5]) + " " + std::to_string(i / 5 + 1), 38, Palette::TEXT,
          false);

    Node* price = Box(row, "Price", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 64});
    price->GetComponent<RectTransform>()->pivot = {1, 0.5f};
    Paint(price, Palette::CASH, 32)->raycastTarget = false;
    Node* amount = Stretch(price, "Amount");
    Label(amount, PRICES[i % 6], 34, Palette::TEXT_LIGHT, true, TextAnchor::MiddleCenter);
  }
}

}  // namespace

Node* BuildGallery(Scene& scene, const GalleryOptions& options) {
  RegisterBuiltInArt();
  RegisterUiComponents();
  // The operation is registered once per process, however often the gallery is built.
  static bool registered = false;
  if (!registered) {
    registered = true;
    Operations::Register<GalleryController>("PopInShown", &GalleryController::PopInShown);
  }
  Node* canvas = scene.CreateNode("Gallery");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();

  Node* background = Stretch(canvas, "Background");
  Paint(background, Color::Hex(0xE4EEF7));
  Node* stripe = Box(canvas, "Stripe", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 420});
  // Replaces the fixed width of 1080 just given with the full width of the canvas, keeping the
  // height of 420.
  Place(stripe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 420});
  Paint(stripe, Palette::PANEL_HEADER.Tint(0.55f));

  Node* header = Box(canvas, "Header", {0.5f, 1}, {0.5f, 1}, {0, -40}, {CARD_WIDTH, 150});
  DropShadow(header, 20, 10, 0.3f);
  Paint(header, Palette::PANEL_HEADER, 44);
  Node* title = Stretch(header, "Title");
  Text* titleText =
      Label(title, "UI Gallery", 68, Palette::TEXT_LIGHT, true, TextAnchor::MiddleCenter);
  auto* titleOutline = title->AddComponent<Outline>();
  titleOutline->effectColor = Palette::PANEL_HEADER_DARK;
  titleOutline->effectDistance = 4;
  (void)titleText;

  // The pop-in carries the controller: its clip's end event calls the controller's operation.
  Node* toast = Box(canvas, "PopIn", {0.5f, 0}, {0.5f, 0.5f}, {0, 92}, {620, 130});
  // Lets clicks pass through the toast to the list it covers.
  toast->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  DropShadow(toast, 20, 10, 0.35f);
  Paint(toast, Palette::ACCENT, 65);
  Node* toastLabel = Stretch(toast, "Label");
  Text* toastText =
      Label(toastLabel, "Level 1!", 52, Palette::TEXT_LIGHT, true, TextAnchor::MiddleCenter);
  auto* toastOutline = toastLabel->AddComponent<Outline>();
  toastOutline->effectColor = Color::Hex(0xC27C12);
  toastOutline->effectDistance = 3;
  auto* animator = toast->AddComponent<Animator>();
  animator->controller = "Animations/PopInController";
  // Runs on unscaled time, so the pop-in plays at normal speed even when game time is slowed or
  // paused.
  animator->updateMode = TimeMode::Unscaled;
  auto* controller = toast->AddComponent<GalleryController>();
  controller->popIn = animator;
  controller->popInLabel = toastText;

  Node* buttons = Card(canvas, "ButtonsCard", "Buttons", 230, 430);
  // The two buttons are 420 wide with centres 240 either side of the middle, which leaves 60
  // between them.
  Button* upgrade = ChunkyButton(buttons, "Upgrade", "Upgrade", {0.5f, 1}, {-240, -190}, {420, 150},
                                 Palette::BUTTON, Palette::BUTTON_DARK, true);
  upgrade->onClick.AddListener(controller, &GalleryController::Upgrade);
  // Gets no listener and is not interactable: it is here to show the inactive look.
  ChunkyButton(buttons, "Locked", "Locked", {0.5f, 1}, {240, -190}, {420, 150},
               Palette::BUTTON_INACTIVE, Palette::BUTTON_INACTIVE_DARK, false);
  Node* level = Box(buttons, "Level", {0, 0}, {0, 0}, {48, 40}, {500, 60});
  level->GetComponent<RectTransform>()->pivot = {0, 0};
  // The controller keeps this pointer, as it does the slider's and the toast's labels, so these
  // nodes must live as long as it uses them.
  controller->levelLabel = Label(level, "Level 1", 40, Palette::TEXT, false);
  Node* hint = Box(buttons, "Hint", {1, 0}, {1, 0}, {-48, 40}, {460, 60});
  hint->GetComponent<RectTransform>()->pivot = {1, 0};
  Label(hint, "needs 1,05K", 34, Palette::TEXT_MUTED, false, TextAnchor::MiddleRight);

  BuildSliderCard(canvas, controller);
  BuildTextCard(canvas);
  BuildListCard(canvas, options.listRows);
  // The pop-in is drawn over the cards.
  toast->SetAsLastSibling();
  return canvas;
}

void RegisterGalleryScene() {
  // Makes the gallery loadable by name, built with the default options; the returned canvas isn't
  // needed because the scene already holds it.
  SceneLoader::RegisterBuilder("Gallery", [](Scene& scene) { BuildGallery(scene); });
}

}  // namespace FENK
