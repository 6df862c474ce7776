#pragma once
// Small helpers that put low-poly shapes under a node: the building blocks of the map's art.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Color.h"

namespace FENK::Art {

// A flat ground piece (kept in the camera's cached ground image).
engine::Node* Quad(engine::Node* parent, const char* name, glm::vec3 at, glm::vec2 size,
                   engine::Color color, int order, float corner = 0);
// A box centred at `center`; `roof` colours its top face.
engine::Node* Box(engine::Node* parent, const char* name, glm::vec3 center, glm::vec3 size,
                  engine::Color wall, std::optional<engine::Color> roof = std::nullopt);
// A box turned about the vertical by `yawDegrees`.
engine::Node* BoxYaw(engine::Node* parent, const char* name, glm::vec3 center, glm::vec3 size,
                     float yawDegrees, engine::Color wall,
                     std::optional<engine::Color> roof = std::nullopt);
// A box tilted about the x axis (a pump jack's beam, a gable).
engine::Node* BoxPitch(engine::Node* parent, const char* name, glm::vec3 center, glm::vec3 size,
                       float pitchDegrees, engine::Color wall,
                       std::optional<engine::Color> roof = std::nullopt);
// An upright cylinder standing on `base`.
engine::Node* Cylinder(engine::Node* parent, const char* name, glm::vec3 base, float radius,
                       float height, engine::Color side,
                       std::optional<engine::Color> top = std::nullopt, int sides = 14);
// A tree of `size` (1 is about two units tall).
void Tree(engine::Node* parent, glm::vec3 at, float size);
// A small barrel standing on the ground (decoration, not cargo).
void StockBarrel(engine::Node* parent, glm::vec3 at);

}  // namespace FENK::Art
