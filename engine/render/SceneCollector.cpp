/*
 * Turns the running scene into a DrawList for one camera, without touching GL. The view step
 * supplies the frustum planes, culling mask and camera axes, and the lighting step the shadow
 * sphere; the mesh and quad steps cull with these, so they come later. Meshes are gathered as
 * small items beside their instances, sorted, then cut into instanced batches. Sprites and
 * particle systems become items over one scratch array of quads, sorted together and handed on
 * quad by quad. The list keeps raw material pointers, so materials must outlive its drawing.
 */
#include "engine/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ProceduralPose.h"
#include "engine/render/TextureNames.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderSettings.h"
#include "engine/view/SpriteRenderer.h"

namespace engine {

namespace {

// Bit n of the mask stands for layer n: mask 9, binary 1001, lets layers 0 and 3 through.
bool InMask(int mask, const GameObject* go) {
    return (mask >> go->layer()) & 1;
}

// The six planes of a view-projection matrix (inside where dot(plane, (p, 1)) >= 0).
void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // glm indexes matrices by column and the plane sums need rows, so after transposing t[i] is
    // row i. The clip rule -w <= x, for example, becomes row 3 + row 0.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Dividing by the length of the normal makes the plane test a distance in world units, which
    // SphereVisible can compare with a radius.
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

// Rejects a sphere that lies wholly behind one plane: at distance -2 a radius of 3 still reaches
// in, a radius of 1 does not. A large sphere outside near a corner can still pass, which costs a
// draw but loses nothing from the picture.
bool SphereVisible(const glm::vec4 planes[6], const glm::vec3& c, float r) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(glm::vec3(planes[i]), c) + planes[i].w < -r) return false;
    return true;
}

}  // namespace

void SceneCollector::Collect(const Camera& camera, glm::ivec2 viewport, DrawList& out) {
    out.Clear();
    CollectView(camera, viewport, out);
    CollectLighting(camera, out);
    // The counter rises before the meshes are collected, so it is at least 1 there and a checkedAt
    // of 0 can mean not looked up yet. Pruning also comes first, while no pose pointer is in use.
    if (++_frame % 600 == 0) PrunePoseCaches();
    CollectMeshes(out);
    CollectWorldQuads(out);
}

void SceneCollector::CollectView(const Camera& camera, glm::ivec2 viewport, DrawList& out) {
    DrawView& v = out.view;
    v.view = camera.drawnViewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform* t = camera.transform();
    v.position = camera.drawnPosition();
    v.right = t->right();
    v.up = t->up();
    v.forward = t->forward();
    v.clearColor = camera.clearFlags() == Camera::ClearFlags::SolidColor;
    v.clearDepth = camera.clearFlags() != Camera::ClearFlags::Nothing;
    v.background = camera.backgroundColor();
    v.background.a = 1.0f;
    v.viewport = viewport;
    v.cullingMask = camera.cullingMask();
    v.valid = true;
    // The matrix takes world points to clip space, so the planes come out in world space and need
    // no transform per object.
    FrustumPlanes(v.viewProjection, _frustum);
}

void SceneCollector::CollectLighting(const Camera& camera, DrawList& out) {
    DrawLighting& l = out.lighting;
    // Starting from the defaults keeps last frame's values from lingering when the light or the
    // settings are gone.
    l = DrawLighting{};
    if (const Light* sun = Light::main()) {
        l.direction = glm::normalize(sun->transform()->forward());
        l.color = glm::vec3(sun->color) * sun->intensity;
        l.shadows = sun->shadows && sun->shadowStrength > 0.0f;
        l.shadowStrength = sun->shadowStrength;
    }
    if (const RenderSettings* s = RenderSettings::active()) {
        l.ambientSky = glm::vec3(s->ambientColor);
        l.ambientGround = glm::vec3(s->ambientGroundColor);
        l.fogColor = glm::vec3(s->fogColor);
        l.fogStart = s->fogStart;
        l.fogEnd = s->fogEnd;
    }
    _shadowRadius = 0.0f;
    if (!l.shadows) return;

    // The shadow box: a sphere around the near part of the view, seen along the light, snapped
    // to whole shadow-map texels so the shadows do not shimmer as the camera moves.
    const float far = std::min(shadowDistance, camera.farClipPlane());
    const float near = camera.nearClipPlane();
    glm::vec3 corners[8];
    int k = 0;
    for (float z : {near, far})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint({x, y, z});
    // The average of the eight corners and the farthest of them give a sphere around the view.
    // Unlike a tight box, its size does not depend on which way the camera looks.
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up, say from 41.3 to 42, hides small float differences that would otherwise change
    // the size of a texel from frame to frame.
    radius = std::ceil(radius);
    _shadowCentre = centre;
    _shadowRadius = radius;
    const glm::vec3 dir = l.direction;
    // lookAt fails when up is parallel to the view direction. Within about 18 degrees of vertical,
    // where |y| is above 0.95, the Z axis is used instead.
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii back and the projection is four radii deep, so the centre is
    // halfway: with radius 42 the eye is 84 away and the range 168. This leaves one radius of room
    // on the light's side for casters outside the sphere.
    glm::mat4 lightView = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    const float texel = 2.0f * radius / 2048.0f;
    glm::vec4 origin = lightView * glm::vec4(centre, 1.0f);
    glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1.0f),
                               glm::vec3(snapped.x - origin.x, snapped.y - origin.y, 0.0f)) *
                lightView;
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    l.shadowViewProjection = lightProj * lightView;
}

// Works through two caches: _poseLinks remembers which animator stands above a renderer, and
// _poses holds one matrix per animator, worked out once a frame and shared by its renderers. Null
// means no pose to apply. The pointer leads into _poses, so use it at once and do not keep it.
const glm::mat4* SceneCollector::PoseOf(MeshRenderer& r) {
    PoseLink& link = _poseLinks[r.GetInstanceID()];
    // Searching the parents is repeated after more than 120 frames: a link checked at frame 10 is
    // looked up again at 131, so a renderer moved under another animator follows it with that
    // delay. Finding no animator is remembered in the same way.
    if (link.checkedAt == 0 || _frame - link.checkedAt > 120) {
        link.renderer = &r;
        link.animator = r.GetComponentInParent<Animator>();
        link.checkedAt = _frame;
    }
    Animator* a = link.animator.Get();
    if (!a || !a->isActiveAndEnabled()) return nullptr;
    PoseEntry& e = _poses[a->GetInstanceID()];
    if (e.frame != _frame) {
        e.frame = _frame;
        e.animator = a;
        ProceduralPose::Kind kind = ProceduralPose::KindOf(a->currentPose());
        e.moving = kind != ProceduralPose::Kind::None;
        if (e.moving) {
            // The pose turns the object about its own origin: into its space, posed, back.
            const glm::mat4 toWorld = a->transform()->drawMatrix();
            // Read from right to left on a world point: for an unturned, unscaled object at (5, 0,
            // 0) and a pose that lifts by 0.1, (5, 1, 0) becomes (0, 1, 0), then (0, 1.1, 0), then
            // (5, 1.1, 0). As it maps world to world, it goes on the left of a renderer's own
            // matrix.
            e.world = toWorld *
                      ProceduralPose::Matrix(ProceduralPose::Evaluate(kind, a->normalizedTime())) *
                      glm::inverse(toWorld);
        }
    }
    return e.moving ? &e.world : nullptr;
}

// Entries are keyed by instance id and do not leave with their objects, so those whose renderer or
// animator is gone are dropped here. Continuing from the iterator that erase returns keeps the
// loop valid.
void SceneCollector::PrunePoseCaches() {
    for (auto it = _poseLinks.begin(); it != _poseLinks.end();)
        it = it->second.renderer.Get() ? std::next(it) : _poseLinks.erase(it);
    for (auto it = _poses.begin(); it != _poses.end();)
        it = it->second.animator.Get() ? std::next(it) : _poses.erase(it);
}

void SceneCollector::CollectMeshes(DrawList& out) {
    _items.clear();
    _instances.clear();
    _culled = 0;
    const int mask = out.view.cullingMask;
    const glm::vec3 eye = out.view.position;
    // Poses only where some animator runs; asked once per frame, not once per renderer.
    const AnimatorSystem* animators =
        Runtime::HasCurrent() ? Runtime::Current().FindSystem<AnimatorSystem>() : nullptr;
    const bool posing = animators && animators->count() > 0;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        GameObject* go = r->gameObject();
        if (!InMask(mask, go)) continue;
        MeshFilter* f = r->filter();
        if (!f) continue;
        const std::shared_ptr<Mesh>& mesh = f->drawnMesh();
        if (!mesh || mesh->triangles().empty()) continue;
        glm::mat4 model = go->transform()->drawMatrix();
        if (const glm::mat4* pose = posing ? PoseOf(*r) : nullptr) model = *pose * model;

        const Bounds& b = mesh->bounds();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(b.center(), 1.0f));
        // Taking the longest axis keeps the sphere around the mesh under uneven scaling: scale (1,
        // 3, 2) with extents of length 2 gives a radius of 6. The pose is already in the matrix,
        // so a lunging object is culled where it is drawn.
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(b.extents()) * scale;
        // Outside the view: still drawn into the shadow map when its shadow may fall inside.
        if (!SphereVisible(_frustum, centre, radius) &&
            !(r->castShadows && glm::length(centre - _shadowCentre) < _shadowRadius + radius)) {
            ++_culled;
            continue;
        }
        const Material* mat = r->drawnMaterial().get();
        Item item;
        item.mesh = mesh.get();
        // Points at the shared_ptr instead of copying it, so sorting touches no reference counts.
        // That shared_ptr must stay in place until the batches are built.
        item.meshRef = &mesh;
        item.material = mat;
        item.instance = uint32_t(_instances.size());
        item.depth = glm::length(centre - eye);
        // See-through objects do not cast, so this flag is false for them and cannot split their
        // batches.
        item.castShadows = r->castShadows && !mat->transparent();
        item.transparent = mat->transparent();
        item.silhouette = r->silhouette.a > 0.0f;
        item.silhouetteColor = r->silhouette;
        _items.push_back(item);
        _instances.push_back({model, r->color});
    }

    // Batches: every (material, mesh, shadow flag) is one instanced draw. Solid batches go in
    // material order (fewer state changes); see-through batches go far to near, each batch's
    // instances far to near too.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        // The keys down to castShadows are those the batch loop compares, so items that belong
        // together end up side by side. Material and mesh are compared by address, which groups
        // them but means nothing as an order. Collection order breaks the remaining ties among
        // solid items.
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.castShadows != b.castShadows) return a.castShadows;
        if (a.transparent) return a.depth > b.depth;
        return a.instance < b.instance;
    });
    out.instances.reserve(_instances.size());
    // Each round takes the run of matching items that starts at i and copies their instances in
    // sorted order, so a batch is one unbroken range. Items A, A, B give a batch with first 0 and
    // count 2, then one with first 2 and count 1.
    for (size_t i = 0; i < _items.size();) {
        size_t j = i;
        MeshBatch batch;
        batch.mesh = *_items[i].meshRef;
        batch.material = _items[i].material;
        batch.castShadows = _items[i].castShadows;
        batch.first = uint32_t(out.instances.size());
        // In a see-through run the first item is the farthest, so this is the depth by which the
        // last sort places the whole batch.
        batch.depth = _items[i].depth;
        while (j < _items.size() && _items[j].material == _items[i].material &&
               _items[j].mesh == _items[i].mesh && _items[j].castShadows == _items[i].castShadows &&
               _items[j].transparent == _items[i].transparent) {
            out.instances.push_back(_instances[_items[j].instance]);
            ++j;
        }
        batch.count = uint32_t(j - i);
        (_items[i].transparent ? out.transparent : out.opaque).push_back(std::move(batch));
        i = j;
    }
    // Silhouettes: one more draw of each such object, in its silhouette colour.
    for (const Item& item : _items) {
        if (!item.silhouette) continue;
        MeshBatch batch;
        batch.mesh = *item.meshRef;
        batch.material = item.material;
        batch.castShadows = false;
        // Silhouette instances go behind the main ones in the same array, so the ranges already
        // given out stay valid. The model matrix is copied because the colour differs.
        batch.first = uint32_t(out.instances.size());
        batch.count = 1;
        out.instances.push_back({_instances[item.instance].model, item.silhouetteColor});
        out.silhouettes.push_back(std::move(batch));
    }
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.depth > b.depth; });
}

void SceneCollector::CollectWorldQuads(DrawList& out) {
    _quadItems.clear();
    _quadScratch.clear();
    const int mask = out.view.cullingMask;
    const DrawView& v = out.view;
    for (SpriteRenderer* s : SpriteRenderer::enabledSprites()) {
        GameObject* go = s->gameObject();
        if (!InMask(mask, go) || s->color.a <= 0.0f) continue;
        const Transform* t = go->transform();
        const glm::mat4 model = t->drawMatrix();
        QuadInstance q;
        glm::vec3 centre = glm::vec3(model[3]);
        // A billboard takes the camera's axes, which drops the object's own rotation, so its scale
        // has to be put back by hand. Otherwise the first two matrix columns carry rotation and
        // scale together.
        if (s->billboard) {
            glm::vec3 scale = t->lossyScale();
            q.axisX = v.right * s->size.x * scale.x;
            q.axisY = v.up * s->size.y * scale.y;
        } else {
            q.axisX = glm::vec3(model[0]) * s->size.x;
            q.axisY = glm::vec3(model[1]) * s->size.y;
        }
        // A quad extends from its origin along both axes, so half of each is taken off to centre
        // it on the object.
        q.origin = centre - 0.5f * (q.axisX + q.axisY);
        q.color = s->color;
        // Half the sum of the edges is never less than half the diagonal: a 2 by 1 sprite gets 1.5
        // where about 1.12 would do.
        const float radius = 0.5f * (glm::length(q.axisX) + glm::length(q.axisY));
        if (!SphereVisible(_frustum, centre, radius)) continue;
        WorldQuadItem item;
        item.order = s->sortingOrder;
        // Measured along the view direction, so sprites on one plane facing the camera share a
        // depth and the stable sort keeps their collection order.
        item.depth = glm::dot(centre - v.position, v.forward);
        item.texture = TextureNames::Id(s->sprite.path);
        item.blend = s->additive ? QuadBlend::Additive : QuadBlend::Alpha;
        item.first = uint32_t(_quadScratch.size());
        item.count = 1;
        _quadScratch.push_back(q);
        _quadItems.push_back(item);
    }
    // Has to come before the sort, so that particle systems and sprites are ordered among each
    // other.
    CollectParticles(out);
    std::stable_sort(_quadItems.begin(), _quadItems.end(),
                     [](const WorldQuadItem& a, const WorldQuadItem& b) {
                         // The sorting order wins over depth: an item of order 1 is drawn after
                         // one of order 0 even when it is farther away.
                         if (a.order != b.order) return a.order < b.order;
                         return a.depth > b.depth;
                     });
    for (const WorldQuadItem& item : _quadItems)
        for (uint32_t i = 0; i < item.count; ++i)
            out.AddQuad(QuadLayer::World, item.blend, item.texture, _quadScratch[item.first + i]);
}

void SceneCollector::CollectParticles(DrawList& out) {
    if (!Runtime::HasCurrent()) return;
    const EffectsSystem* effects = Runtime::Current().FindSystem<EffectsSystem>();
    if (!effects) return;
    static const AssetPath kDefaultTexture{"generated/soft"};
    const DrawView& v = out.view;
    const glm::vec3 viewDir = v.forward;
    for (ParticleSystem* ps : effects->systems()) {
        if (!ps || ps->particleCount() == 0 || !InMask(v.cullingMask, ps->gameObject())) continue;
        const ParticleSystemRenderer* look = ps->GetComponent<ParticleSystemRenderer>();
        // A system without the component is drawn with default looks; one whose component is
        // switched off is not drawn.
        if (look && !look->enabled()) continue;
        const ParticleRenderMode mode = look ? look->renderMode : ParticleRenderMode::Billboard;
        WorldQuadItem item;
        item.order = look ? look->sortingOrder : 0;
        item.texture = TextureNames::Id((look ? look->texture : kDefaultTexture).path);
        item.blend = look && look->additive ? QuadBlend::Additive : QuadBlend::Alpha;
        // Stays correct because nothing is added to _quadScratch until this system's particles
        // have been sorted.
        item.first = uint32_t(_quadScratch.size());
        const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        // The 3x3 part leaves out the translation, as velocities are directions. World-space
        // systems already have theirs in world axes.
        const glm::mat3 toWorld =
            local ? glm::mat3(ps->transform()->localToWorldMatrix()) : glm::mat3(1.0f);
        float farthest = 0.0f;
        _particleOrder.clear();
        for (const Particle& p : ps->particles()) {
            if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
            const glm::vec3 pos = ps->WorldPosition(p);
            const float half = 0.5f * p.size;
            // A margin around the quad: size 1 is tested with a radius of 1.5, while half its
            // diagonal is about 0.71.
            if (!SphereVisible(_frustum, pos, half * 3.0f)) continue;
            QuadInstance q;
            q.color = p.color;
            if (mode == ParticleRenderMode::Stretched) {
                glm::vec3 vel = toWorld * p.velocity;
                float speed = glm::length(vel);
                // A particle almost at rest has no direction to stretch along, so the camera's up
                // stands in and the division by zero is avoided.
                glm::vec3 along = speed > 1e-4f ? vel / speed : v.up;
                glm::vec3 side = glm::cross(along, viewDir);
                // The cross product vanishes when the particle flies straight towards or away from
                // the viewer, and normalising it would give no usable axis.
                if (glm::length(side) < 1e-4f) side = v.right;
                side = glm::normalize(side);
                // The look pointer is set here, since Stretched can come only from it. Size 0.5
                // with lengthScale 2 and speed 4 with speedScale 0.1 give 1.0 + 0.4 = 1.4.
                float length = p.size * look->lengthScale + speed * look->speedScale;
                q.axisX = side * p.size;
                q.axisY = along * length;
                // The head leads: the quad trails behind the particle.
                q.origin = pos - 0.5f * q.axisX - q.axisY;
            } else {
                float r = glm::radians(p.rotation);
                float c = std::cos(r), s = std::sin(r);
                glm::vec3 right =
                    mode == ParticleRenderMode::Horizontal ? glm::vec3(1, 0, 0) : v.right;
                glm::vec3 up = mode == ParticleRenderMode::Horizontal ? glm::vec3(0, 0, 1) : v.up;
                // Turns the two axes within their plane, so they stay at right angles: at 90
                // degrees axisX points along up and axisY against right.
                q.axisX = (right * c + up * s) * p.size;
                q.axisY = (up * c - right * s) * p.size;
                q.origin = pos - 0.5f * (q.axisX + q.axisY);
            }
            const float depth = glm::dot(pos - v.position, viewDir);
            farthest = std::max(farthest, depth);
            // Pairing the depth with an index lets the sort move small pairs instead of whole
            // quads.
            _particleOrder.push_back({depth, uint32_t(_particleQuads.size())});
            _particleQuads.push_back(q);
        }
        if (_particleOrder.empty()) continue;
        // See-through particles far to near; added light does not care about order.
        if (item.blend == QuadBlend::Alpha)
            std::sort(_particleOrder.begin(), _particleOrder.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, index] : _particleOrder)
            _quadScratch.push_back(_particleQuads[index]);
        // Emptied for each system, because the indices in _particleOrder count from the start of
        // this array.
        _particleQuads.clear();
        item.count = uint32_t(_quadScratch.size()) - item.first;
        // The system is sorted as one block by its farthest visible particle, so its quads stay
        // together and sprites of the same order do not come between them.
        item.depth = farthest;
        _quadItems.push_back(item);
    }
}

}  // namespace engine
