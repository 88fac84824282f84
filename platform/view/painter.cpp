/*
 * Draws rectangles, images and triangles with the target's SDL renderer, keeping a texture for
 * each picture drawn. The cache is keyed by surface address, and each entry holds an Image so that
 * the address cannot be reused while the entry lives. prepare() can upload a picture in portions
 * over several frames; textureFor() completes whatever is missing when a drawing needs it, and
 * endFrame() ages the entries. Pixels changed after the upload do not show until releaseTexture()
 * drops the entry.
 */
#include "platform/view/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/view/render_target.h"

namespace platform {
namespace {

constexpr std::uint64_t kFramesKept = 120;  // an unused texture survives two seconds at 60 frames

SDL_FRect toSdl(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

void setTint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}

}  // namespace

Painter::Painter(RenderTarget& target) : target_(target), renderer_(target.renderer()) {}

Painter::~Painter() { releaseAll(); }

int Painter::width() const { return target_.width(); }
int Painter::height() const { return target_.height(); }

void Painter::releaseAll() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
  textures_.clear();
}

// Has to run before a cached texture or renderer_ is used, since both may belong to a renderer
// that is gone.
void Painter::checkRenderer() {
  // An offscreen resize replaces the renderer; its textures went with the old one.
  if (renderer_ == target_.renderer()) return;
  // SDL frees a renderer's textures along with it, so these pointers are dropped and not destroyed
  // a second time.
  for (auto& [key, cached] : textures_) cached.texture = nullptr;
  textures_.clear();
  renderer_ = target_.renderer();
  // A new renderer starts without a clip, so the one in force is applied again.
  setClip(clip_);
}

// rowsUploaded counts the finished rows and becomes -1 once the picture is complete. With 100 rows
// and portions of 40 it goes 40, 80, then -1, the last portion being cut to 20.
void Painter::uploadRows(CachedTexture& cached, int rows) {
  const SDL_Surface* surface = cached.image.surface();
  const int first = cached.rowsUploaded;
  const int count = std::min(rows, surface->h - first);
  if (count > 0) {
    const SDL_Rect part{0, first, surface->w, count};
    SDL_UpdateTexture(cached.texture, &part, static_cast<const std::uint8_t*>(surface->pixels) + first * surface->pitch,
                      surface->pitch);
    cached.rowsUploaded += count;
  }
  if (cached.rowsUploaded >= surface->h) cached.rowsUploaded = -1;
}

// True means there is nothing left to wait for. That includes an empty image and a texture that
// could not be created, so a caller repeating the call until it succeeds does not get stuck.
bool Painter::prepare(const Image& image, int rows) {
  checkRenderer();
  if (image.empty()) return true;
  auto found = textures_.find(image.surface());
  if (found == textures_.end()) {
    SDL_Surface* surface = image.surface();
    // Takes the surface's own pixel format, so uploadRows() can pass rows on unconverted.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!texture) return true;  // drawn the ordinary way
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    found = textures_.emplace(image.surface(), CachedTexture{texture, image, frame_, 0, true}).first;
  }
  CachedTexture& cached = found->second;
  // At least one row goes up per call, so a request for zero rows still makes progress.
  if (cached.rowsUploaded >= 0) uploadRows(cached, std::max(1, rows));
  return cached.rowsUploaded < 0;
}

bool Painter::uploaded(const Image& image) const {
  if (renderer_ != target_.renderer()) return false;  // the textures went with the old renderer
  auto found = textures_.find(image.surface());
  return found != textures_.end() && found->second.rowsUploaded < 0;
}

// Marks the texture as used in this frame and ends its status as prepared, after which it ages
// like the others. Null means an empty image or a texture SDL could not create, and the image
// calls then draw nothing.
SDL_Texture* Painter::textureFor(const Image& image) {
  checkRenderer();
  if (image.empty()) return nullptr;
  auto found = textures_.find(image.surface());
  if (found != textures_.end() && found->second.rowsUploaded >= 0)
    uploadRows(found->second, image.height());  // drawn before its upload ahead was done
  if (found == textures_.end()) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, image.surface());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    found = textures_.emplace(image.surface(), CachedTexture{texture, image, frame_}).first;
  }
  found->second.lastUsed = frame_;
  found->second.prepared = false;
  return found->second.texture;
}

void Painter::fillRect(const Rect& rect, Color color) {
  checkRenderer();
  if (color.a == 0 || rect.empty()) return;
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r = toSdl(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

void Painter::drawImage(const Image& image, const Rect& destination, Color tint) {
  drawImagePart(image, {0, 0, float(image.width()), float(image.height())}, destination, tint);
}

void Painter::drawImagePart(const Image& image, const Rect& source, const Rect& destination, Color tint) {
  if (tint.a == 0 || destination.empty() || source.empty()) return;
  SDL_Texture* texture = textureFor(image);
  if (!texture) return;
  // The tint stays on the cached texture between drawings, so it is set anew each time.
  setTint(texture, tint);
  // The source is rounded to whole pixels but kept at least one wide and high: a width of 0.3
  // still samples one column.
  const SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)),
                     std::max(1, int(std::lround(source.width))), std::max(1, int(std::lround(source.height)))};
  const SDL_FRect dst = toSdl(destination);
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void Painter::drawImageSmooth(const Image& image, const Rect& source, const Rect& destination, Color tint) {
  if (tint.a == 0 || destination.empty() || source.empty()) return;
  SDL_Texture* texture = textureFor(image);
  if (!texture) return;
  // drawImagePart() finds this same texture in the cache and so draws with the linear mode. It is
  // set back afterwards because other drawings of the picture share the texture.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  drawImagePart(image, source, destination, tint);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
}

void Painter::drawImageOpaque(const Image& image, const Rect& source, const Rect& destination) {
  if (destination.empty() || source.empty()) return;
  SDL_Texture* texture = textureFor(image);
  if (!texture) return;
  setTint(texture, Color::white());
  // Copies the pixels over the target, alpha included. Blending must be restored below, as the
  // cache sets it only when the texture is made.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)),
                     std::max(1, int(std::lround(source.width))), std::max(1, int(std::lround(source.height)))};
  const SDL_FRect dst = toSdl(destination);
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void Painter::drawFilled(const Image& image, const Rect& destination, const FillOptions& fill, Color tint) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0 || destination.empty()) return;
  if (amount >= 1) {
    drawImage(image, destination, tint);
    return;
  }
  if (fill.method == FillMethod::Horizontal) {
    // Picture and destination are cut by the same share, so the picture is uncovered and not
    // squeezed. At a quarter, an 80 pixel picture on a 200 pixel bar shows 20 of its pixels over
    // 50; from the right these start at pixel 60.
    const float w = float(image.width()), shown = destination.width * amount;
    if (fill.fromRight)
      drawImagePart(image, {w * (1 - amount), 0, w * amount, float(image.height())},
                    {destination.right() - shown, destination.y, shown, destination.height}, tint);
    else
      drawImagePart(image, {0, 0, w * amount, float(image.height())},
                    {destination.x, destination.y, shown, destination.height}, tint);
    return;
  }
  // Radial: a fan from the centre to the rectangle's edge. Angles are degrees
  // clockwise from the top; the corners are sampled too, so edges stay straight.
  const float cx = destination.centerX(), cy = destination.centerY();
  const float hw = destination.width / 2, hh = destination.height / 2;
  const float sweep = amount * 360.0f * (fill.clockwise ? 1.0f : -1.0f);
  std::vector<float> angles;
  // One step covers at most 6 degrees: a quarter turn takes 15 steps and gives 16 angles.
  const int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 6.0f)));
  for (int i = 0; i <= steps; ++i) angles.push_back(fill.startDegrees + sweep * float(i) / float(steps));
  // The angle from straight up to the top right corner, 45 degrees for a square; the other three
  // follow by symmetry.
  const float cornerAngle = std::atan2(hw, hh) * 180.0f / std::numbers::pi_v<float>;
  const float lo = std::min(fill.startDegrees, fill.startDegrees + sweep);
  const float hi = std::max(fill.startDegrees, fill.startDegrees + sweep);
  // The sweep may pass 360 or start below 0, so each corner is tried in several turns. For a sweep
  // from 350 to 440 the corner at 45 is found as 405.
  for (float base : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle})
    for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f)
      if (base + turn > lo && base + turn < hi) angles.push_back(base + turn);
  // Corners were appended at the end, and the triangles below join neighbouring angles, so the
  // order must be restored.
  std::sort(angles.begin(), angles.end());
  auto edgePoint = [&](float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(radians), dy = -std::cos(radians);
    // The distance along the ray to whichever side it meets first. A ray almost parallel to a pair
    // of sides gets a huge value there, so the other pair decides: at 0 degrees t is hh, the
    // middle of the top edge.
    const float t =
        std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    const float x = cx + dx * t, y = cy + dy * t;
    return Vertex{x, y, tint, (x - destination.x) / destination.width, (y - destination.y) / destination.height};
  };
  const Vertex centre{cx, cy, tint, 0.5f, 0.5f};
  scratch_.clear();
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    scratch_.push_back(centre);
    scratch_.push_back(edgePoint(angles[i]));
    scratch_.push_back(edgePoint(angles[i + 1]));
  }
  const std::vector<Vertex> fan = std::move(scratch_);
  drawTriangles(fan, &image);
  scratch_ = std::move(fan);
}

void Painter::drawTriangles(std::span<const Vertex> vertices, const Image* image) {
  checkRenderer();
  if (vertices.size() < 3) return;
  SDL_Texture* texture = image ? textureFor(*image) : nullptr;
  if (texture) setTint(texture, Color::white());
  // Vertices are taken in threes and a remainder is left out: eight give two triangles.
  std::vector<SDL_Vertex> converted(vertices.size() - vertices.size() % 3);
  for (std::size_t i = 0; i < converted.size(); ++i) {
    const Vertex& v = vertices[i];
    converted[i] = SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
  }
  SDL_RenderGeometry(renderer_, texture, converted.data(), int(converted.size()), nullptr, 0);
}

void Painter::setClip(std::optional<Rect> clip) {
  // Remembered so that checkRenderer() can apply it to a new renderer.
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{int(std::floor(clip->x)), int(std::floor(clip->y)), std::max(0, int(std::ceil(clip->width))),
                   std::max(0, int(std::ceil(clip->height)))};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Also lets go of the cached share of the pixels. The next drawing of the image uploads it afresh.
void Painter::releaseTexture(const Image& image) {
  if (image.empty()) return;
  auto found = textures_.find(image.surface());
  if (found == textures_.end()) return;
  SDL_DestroyTexture(found->second.texture);
  textures_.erase(found);
}

void Painter::endFrame() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture made ahead stays while its picture is held elsewhere (an ad waiting to be shown).
    const bool waiting = it->second.prepared && it->second.image.sharedElsewhere();
    // A picture last drawn in frame 10 goes when the counter reaches 131. A prepared one that was
    // never drawn is exempt until the cache holds its last share.
    if (!waiting && frame_ - it->second.lastUsed > kFramesKept) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
