#pragma once
// Drawing on a render target: rectangles, pictures with tint and alpha,
// pictures filled part-way (radial for rings, horizontal for bars) and raw
// triangles (SDL_RenderGeometry), on a window or the offscreen surface alike. Textures are made from images on
// first use and dropped when an image has not been drawn for a while; a
// painter must go before its render target.
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/view/color.h"
#include "platform/view/image.h"
#include "platform/view/rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class RenderTarget;

struct Vertex {
  float x = 0, y = 0;
  Color color = Color::white();
  float u = 0, v = 0;  // texture coordinates 0..1
};

enum class FillMethod { Horizontal, Radial360 };

struct FillOptions {
  FillMethod method = FillMethod::Radial360;
  float amount = 1;        // 0..1 of the picture shown
  bool clockwise = true;   // radial: the direction the fill grows in
  float startDegrees = 0;  // radial: where it starts, 0 at the top, growing clockwise
  bool fromRight = false;  // horizontal: grows from the right edge
};

class Painter {
 public:
  explicit Painter(RenderTarget& target);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  RenderTarget& target() const { return target_; }
  int width() const;
  int height() const;

  void fillRect(const Rect& rect, Color color);
  void drawImage(const Image& image, const Rect& destination, Color tint = Color::white());
  // A part of the picture (source in its pixels) into destination.
  void drawImagePart(const Image& image, const Rect& source, const Rect& destination, Color tint = Color::white());
  // As drawImagePart, filtered linearly when enlarged or reduced (a softened backdrop).
  void drawImageSmooth(const Image& image, const Rect& source, const Rect& destination, Color tint = Color::white());
  void drawFilled(const Image& image, const Rect& destination, const FillOptions& fill, Color tint = Color::white());
  // A part of the picture copied over what is there, alpha ignored (a cached backdrop).
  void drawImageOpaque(const Image& image, const Rect& source, const Rect& destination);
  // Triangles, three vertices each; textured when image is given.
  void drawTriangles(std::span<const Vertex> vertices, const Image* image = nullptr);

  // Drawing outside clip is cut away until the clip is reset (nullopt).
  void setClip(std::optional<Rect> clip);
  std::optional<Rect> clip() const { return clip_; }

  // Uploads a picture's texture ahead of the frame that first draws it, at most rows rows a call;
  // true once it is complete. Kept while anyone else still holds the picture, drawn or not.
  bool prepare(const Image& image, int rows);
  // Whether the picture's whole texture is made (drawing it uploads nothing).
  bool uploaded(const Image& image) const;
  // Releases the texture made for a picture at once (a cached picture about to be replaced).
  void releaseTexture(const Image& image);
  // Ends a frame: textures not drawn in the last few frames are released.
  void endFrame();
  std::size_t cachedTextures() const { return textures_.size(); }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    Image image;  // keeps the surface (the cache key) alive
    std::uint64_t lastUsed = 0;
    int rowsUploaded = -1;  // a prepared texture still being uploaded; -1: complete
    bool prepared = false;  // made ahead and not drawn yet
  };
  void uploadRows(CachedTexture& cached, int rows);
  SDL_Texture* textureFor(const Image& image);
  void checkRenderer();
  void releaseAll();

  RenderTarget& target_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<const void*, CachedTexture> textures_;
  std::uint64_t frame_ = 0;
  std::optional<Rect> clip_;
  std::vector<Vertex> scratch_;
};

}  // namespace platform
