/*
 * Turns flat drivable quads into a single-tile Detour navigation mesh. NavMeshGeometry collects
 * the triangles; Build then runs them through Recast's stages in a fixed order: voxels, filters,
 * erosion, regions, contours, polygons and detail, each reading the result of an earlier one. The
 * last step packs the polygons into a block of data that the returned mesh owns. A failing stage
 * ends the build with a null mesh and, if the caller gave a string, a message naming the cause.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Frees Recast's intermediate results whichever way the build leaves.
struct Intermediates {
  // Each pointer stays null until its stage is reached. Recast's free functions accept null, so an
  // early return releases just what was made.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* mesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Intermediates() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

bool Fail(std::string* error, const std::string& message) {
  // A caller that passes no string gets only the null mesh.
  if (error) *error = message;
  return false;
}

}  // namespace

// The mesh comes from Detour's allocator, so it has to go back through Detour rather than through
// delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

void NavMeshGeometry::AddQuad(const glm::mat4& transform, const glm::vec2& size) {
  glm::vec2 h = size * 0.5f;
  // Taken before the corners are added, so the indices below point at this quad's own four
  // vertices.
  int base = static_cast<int>(vertices.size());
  for (glm::vec2 c :
       {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
    vertices.push_back(glm::vec3(transform * glm::vec4(c.x, 0, c.y, 1)));
  // Recast walks only faces whose normal points up; a mirrored transform flips the winding.
  glm::vec3 n =
      glm::cross(vertices[base + 3] - vertices[base], vertices[base + 1] - vertices[base]);
  // The order base, base + 3, base + 1 has n as its normal. An untransformed quad of size 2 by 4
  // gives n = (0, 8, 0), so it keeps this order; a downward normal takes the reversed one.
  if (n.y >= 0) {
    triangles.insert(triangles.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  } else {
    triangles.insert(triangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
  }
}

NavMeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                 std::string* error) {
  // Must come before the address of vertices[0] is taken below.
  if (geometry.Empty()) {
    Fail(error, "no drivable geometry");
    return nullptr;
  }
  // Both are divisors further down. Written as a negated comparison, the test also rejects NaN.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) {
    Fail(error, "cell size and height must be positive");
    return nullptr;
  }
  const float* verts = &geometry.vertices[0].x;
  int nverts = static_cast<int>(geometry.vertices.size());
  int ntris = static_cast<int>(geometry.triangles.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these limits in cells. Height and radius round up and climb rounds down, so
  // rounding never lets an agent through where it would not fit. With the defaults, a radius of
  // 0.3 over cells of 0.2 is 1.5, which becomes 2 cells or 0.4 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea);
  // An area in cells, so its real size follows the cell size: with cells of 0.2 it is 400 * 0.04 =
  // 16 square units.
  cfg.mergeRegionArea = 400;
  // Detour's own limit per polygon; a larger value would make dtCreateNavMeshData fail.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Flat roads give a box without height; the heightfield needs room above them.
  cfg.bmin[1] -= 1.0f;
  cfg.bmax[1] += s.agentHeight + 1.0f;
  // Leaves two empty cells around the sources in x and z. A road 100 units long with cells of 0.2
  // spans 504 cells instead of 500.
  for (int i : {0, 2}) {
    cfg.bmin[i] -= cfg.cs * 2;
    cfg.bmax[i] += cfg.cs * 2;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // One tile: Detour's polygon references and Recast's spans both run out beyond this.
  constexpr int MAX_GRID = 4000;
  // Checked before the heightfield is allocated. With cells of 0.2 the limit is 800 units a side,
  // padding included.
  if (cfg.width > MAX_GRID || cfg.height > MAX_GRID) {
    Fail(error, "drivable area of " + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells is too large for one tile");
    return nullptr;
  }

  // False turns off Recast's logging and timers; failures are reported through the return values.
  rcContext ctx(false);
  Intermediates im;
  im.solid = rcAllocHeightfield();
  if (!im.solid || !rcCreateHeightfield(&ctx, *im.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                        cfg.cs, cfg.ch)) {
    Fail(error, "out of memory for the heightfield");
    return nullptr;
  }
  // Zero means not walkable. The marking call only writes the triangles that are flat enough, so
  // the steep ones rely on this starting value.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.triangles.data(),
                          ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.triangles.data(), areas.data(), ntris,
                            *im.solid, cfg.walkableClimb)) {
    Fail(error, "rasterising the drivable geometry failed");
    return nullptr;
  }
  // This filter can make spans walkable again, so it runs before the two that take walkable spans
  // away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *im.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *im.solid);

  im.compact = rcAllocCompactHeightfield();
  // Erosion has to happen before the regions are built, so that the strip along the edges never
  // becomes part of a polygon.
  if (!im.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.solid,
                                 *im.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *im.compact)) {
    Fail(error, "building the compact heightfield failed");
    return nullptr;
  }
  // Monotone regions: much faster than watershed and good enough for straight road strips.
  if (!rcBuildRegionsMonotone(&ctx, *im.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "building regions failed");
    return nullptr;
  }
  im.contours = rcAllocContourSet();
  if (!im.contours || !rcBuildContours(&ctx, *im.compact, cfg.maxSimplificationError,
                                       cfg.maxEdgeLen, *im.contours)) {
    Fail(error, "building contours failed");
    return nullptr;
  }
  im.mesh = rcAllocPolyMesh();
  if (!im.mesh || !rcBuildPolyMesh(&ctx, *im.contours, cfg.maxVertsPerPoly, *im.mesh)) {
    Fail(error, "building polygons failed");
    return nullptr;
  }
  // Reached when the sources are too narrow: a strip 0.4 wide loses 2 cells of 0.2 from each side
  // and nothing remains. Without this check dtCreateNavMeshData would fail on the empty mesh and
  // the message would wrongly blame too many polygons.
  if (im.mesh->npolys == 0) {
    char clearance[32];
    // %g prints 0.3 where std::to_string would print 0.300000.
    std::snprintf(clearance, sizeof clearance, "%g", s.agentRadius);
    Fail(error, std::string("nothing drivable is left after keeping ") + clearance +
                    " clear of every edge");
    return nullptr;
  }
  im.detail = rcAllocPolyMeshDetail();
  if (!im.detail || !rcBuildPolyMeshDetail(&ctx, *im.mesh, *im.compact, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *im.detail)) {
    Fail(error, "building the detail mesh failed");
    return nullptr;
  }
  // Detour's query filter skips polygons that share no flag bit with it, so each one needs a bit
  // set to be usable.
  std::vector<unsigned short> flags(static_cast<size_t>(im.mesh->npolys), 1);
  for (int i = 0; i < im.mesh->npolys; ++i)
    if (im.mesh->areas[i] == RC_WALKABLE_AREA) im.mesh->areas[i] = 0;

  dtNavMeshCreateParams params{};
  // These pointers are only borrowed from the intermediates. dtCreateNavMeshData copies what it
  // needs into its own block, so freeing them on return is fine.
  params.verts = im.mesh->verts;
  params.vertCount = im.mesh->nverts;
  params.polys = im.mesh->polys;
  params.polyAreas = im.mesh->areas;
  params.polyFlags = flags.data();
  params.polyCount = im.mesh->npolys;
  params.nvp = im.mesh->nvp;
  params.detailMeshes = im.detail->meshes;
  params.detailVerts = im.detail->verts;
  params.detailVertsCount = im.detail->nverts;
  params.detailTris = im.detail->tris;
  params.detailTriCount = im.detail->ntris;
  // World units here, not the rounded cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  // Vertices are stored as cell counts from this corner, so the bounds and the cell sizes must be
  // those the mesh was built with.
  rcVcopy(params.bmin, im.mesh->bmin);
  rcVcopy(params.bmax, im.mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Fail(error, "too many polygons for one navigation tile");
    return nullptr;
  }
  NavMeshPtr navMesh(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands the block to the mesh, but only once init succeeds; until then it
  // still belongs to this function, hence the dtFree on failure.
  if (!navMesh || dtStatusFailed(navMesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Fail(error, "the navigation mesh refused its data");
    return nullptr;
  }
  return navMesh;
}

}  // namespace engine
