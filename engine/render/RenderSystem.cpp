/*
 * Draws the world's cameras and the UI with SDL's 2D geometry calls: the code transforms, lights,
 * clips and sorts triangles itself, then sends them in batches. OnRender runs a frame through
 * DrawFrame, which calls DrawCamera and then DrawUI; Render draws one camera into a target, and
 * CaptureFrame draws a whole frame off screen. There is no depth buffer, so the sort in DrawCamera
 * decides what covers what. Impl holds the SDL renderers, the textures cached per renderer, the
 * fonts and the scratch lists. SDL has to be loaded by AttachWindow or Offscreen before the
 * drawing code runs.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/TtfLibrary.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/UiFont.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

const Vec3 kSun = glm::normalize(Vec3(0.35f, 0.85f, -0.45f));  // towards the sun
constexpr float kGuard = 2.0f;  // triangles are clipped to twice the view, so no huge coordinates reach SDL

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

struct ClipVertex {
  Vec4 p;  // clip space
  Vec2 uv;
};

// One plane of the clip volume: inside where dot(plane, p) >= 0.
float Side(const Vec4& plane, const Vec4& p) { return glm::dot(plane, p); }

// Sutherland-Hodgman against the near plane and the guard band.
int ClipPolygon(std::array<ClipVertex, 12>& poly, int n, float nearW) {
  // The first plane tests w, with nearW taken off by the bias, which keeps the later divide by w
  // away from zero. The others read x >= -2w, x <= 2w and the same for y: a point with x = -3 and
  // w = 1 gives -3 + 2 = -1 on the second plane and is cut off.
  const Vec4 planes[5] = {{0, 0, 0, 1}, {1, 0, 0, kGuard}, {-1, 0, 0, kGuard}, {0, 1, 0, kGuard}, {0, -1, 0, kGuard}};
  // A plane adds at most one corner to a convex shape, so a triangle leaves the five planes with
  // at most eight, within the 12 held here.
  std::array<ClipVertex, 12> out;
  for (int k = 0; k < 5 && n > 0; ++k) {
    const Vec4& pl = planes[k];
    float bias = k == 0 ? -nearW : 0.0f;
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const ClipVertex& a = poly[std::size_t(i)];
      const ClipVertex& b = poly[std::size_t((i + 1) % n)];
      float da = Side(pl, a.p) + bias, db = Side(pl, b.p) + bias;
      if (da >= 0 && m < 12) out[std::size_t(m++)] = a;
      if ((da >= 0) != (db >= 0) && m < 12) {
        // The two signs differ here, so da - db is not zero. With da = 1 and db = -3 the cut lies
        // at t = 0.25, a quarter of the way from a to b.
        float t = da / (da - db);
        out[std::size_t(m++)] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
      }
    }
    poly = out;
    n = m;
  }
  return n;
}

struct Tri {
  // Mean view-space z of the face before clipping, shared by the pieces it is cut into; shadows
  // use 0 and rely on their queue.
  float depth;
  int queue;
  SDL_Texture* texture;
  bool opaque;  // drawn without blending, which SDL's software path fills much faster
  SDL_Vertex v[3];
};

}  // namespace

struct RenderSystem::Impl {
  RenderSystem& self;
  // Loaded with the first renderer (the window's, or the first picture drawn off screen): every
  // renderer, texture and surface below comes from it.
  const SdlLibrary* sdl = nullptr;
  std::string sdlMissing;  // why it could not be loaded
  SDL_Renderer* windowRenderer = nullptr;
  SDL_Surface* offSurface = nullptr;
  SDL_Renderer* offRenderer = nullptr;

  struct TexEntry {
    // Watched, not owned: once the last user lets go, a later TextureFor call frees the SDL copy.
    std::weak_ptr<Texture> owner;
    const Texture* key;
    std::uint64_t revision;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
  };
  std::vector<TexEntry> textures;

  struct TextEntry {
    SDL_Texture* texture;
    int w, h;
    std::int64_t lastUsed;
  };
  std::unordered_map<std::string, TextEntry> texts;
  std::map<int, TTF_Font*> fonts;
  const TtfLibrary* ttfLib = nullptr;  // loaded with the first text drawn
  bool ttf = false;  // this renderer's hold on SDL_ttf (TTF_Init) is taken
  bool fontMissingLogged = false;

  std::vector<Tri> tris;
  std::vector<SDL_Vertex> batch;
  std::int64_t frame = 0;

  explicit Impl(RenderSystem& s) : self(s) {}

  ~Impl() {
    // The order matters: SDL frees a renderer's textures with it, so the caches are emptied while
    // the renderers still exist; fonts close before SDL_ttf quits, and the off-screen renderer
    // goes before the surface it paints into. Where nothing was loaded the lists are empty and no
    // library pointer is used.
    ForgetRenderer(nullptr);
    for (auto& [size, f] : fonts) ttfLib->CloseFont(f);
    if (ttf) ttfLib->Quit();
    if (offRenderer) sdl->DestroyRenderer(offRenderer);
    if (offSurface) sdl->FreeSurface(offSurface);
    if (windowRenderer) sdl->DestroyRenderer(windowRenderer);
  }

  // Drops the cached textures of one renderer (all when null).
  void ForgetRenderer(SDL_Renderer* r) {
    ForgetViews(r);
    std::erase_if(textures, [&](TexEntry& e) {
      if (r && e.renderer != r) return false;
      sdl->DestroyTexture(e.texture);
      return true;
    });
    for (auto it = texts.begin(); it != texts.end();) {
      // Text keys begin with their renderer's key, 17 characters on a 64-bit machine, so comparing
      // that prefix finds the texts of one renderer.
      if (!r || it->first.compare(0, sizeof(void*) * 2 + 1, RendererKey(r)) == 0) {
        sdl->DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  static std::string RendererKey(SDL_Renderer* r) {
    char buf[32];
    // Padded so that the prefix has the same length whatever the address: 0x1a2b becomes
    // 0000000000001a2b| on a 64-bit machine.
    std::snprintf(buf, sizeof buf, "%0*llx|", int(sizeof(void*) * 2), (unsigned long long)(std::uintptr_t)r);
    return buf;
  }

  // SDL's last error, or why SDL is not there.
  std::string LastError() const { return sdl ? std::string(sdl->GetError()) : sdlMissing; }

  SDL_Renderer* Offscreen(int w, int h) {
    if (offSurface && offSurface->w == w && offSurface->h == h) return offRenderer;
    if (!sdl && !(sdl = SdlLibrary::Get(sdlMissing))) {
      Log::Error("Cannot draw off screen: {}", sdlMissing);
      return nullptr;
    }
    if (offRenderer) {
      // Must come before the renderer is destroyed. A new renderer may also get the old one's
      // address, and leftover entries would then match it by mistake.
      ForgetRenderer(offRenderer);
      sdl->DestroyRenderer(offRenderer);
      offRenderer = nullptr;
    }
    if (offSurface) sdl->FreeSurface(offSurface);
    offSurface = sdl->CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!offSurface) {
      Log::Error("Cannot make an off-screen image of {}x{}: {}", w, h, sdl->GetError());
      return nullptr;
    }
    offRenderer = sdl->CreateSoftwareRenderer(offSurface);
    if (!offRenderer) Log::Error("Cannot draw off screen: {}", sdl->GetError());
    if (offRenderer && self.backend_.empty()) self.backend_ = "software (off screen)";
    return offRenderer;
  }

  SDL_Texture* TextureFor(SDL_Renderer* r, const TexturePtr& t) {
    if (!t || t->empty()) return nullptr;
    // Entries of released textures go before the lookup by address: a new texture may stand where
    // an old one was and could otherwise be shown with the old picture.
    std::erase_if(textures, [this](TexEntry& e) {
      if (!e.owner.expired()) return false;
      sdl->DestroyTexture(e.texture);
      return true;
    });
    for (auto& e : textures)
      if (e.key == t.get() && e.renderer == r) {
        if (e.revision != t->revision()) {
          sdl->UpdateTexture(e.texture, nullptr, t->bytes().data(), t->width() * 4);
          e.revision = t->revision();
        }
        return e.texture;
      }
    SDL_Texture* tex = sdl->CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    if (!tex) return nullptr;
    sdl->SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    sdl->UpdateTexture(tex, nullptr, t->bytes().data(), t->width() * 4);
    textures.push_back({t, t.get(), t->revision(), r, tex});
    return tex;
  }

  TTF_Font* Font(int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = fonts.find(px); it != fonts.end()) return it->second;
    // SDL_ttf is loaded and started by the first text. After a failure nothing is stored and a
    // later call tries again, but a missing library or font is logged once.
    if (!ttf) {
      std::string why;
      if (!(ttfLib = TtfLibrary::Get(why))) {
        if (!fontMissingLogged) Log::Error("Cannot draw text: {}", why);
        fontMissingLogged = true;
        return nullptr;
      }
      if (ttfLib->Init() != 0) return nullptr;
      ttf = true;
    }
    TTF_Font* f = OpenUiFont(*ttfLib, px);
    if (!f) {
      if (!fontMissingLogged) Log::Error("Cannot open the UI font {}: {}", kUiFontPath, sdl->GetError());
      fontMissingLogged = true;
      return nullptr;
    }
    fonts[px] = f;
    return f;
  }

  const TextEntry* TextTexture(SDL_Renderer* r, const std::string& text, int px, int wrap, TextAlign align) {
    int h = int(align) % 3;  // 0 left, 1 centre, 2 right
    // Whatever changes the pixels is in the key. The colour is left out, because the text is
    // rendered white and tinted by its vertices when drawn. The bars keep size 1 with wrap 23
    // apart from size 12 with wrap 3.
    std::string key = RendererKey(r) + std::to_string(px) + "|" + std::to_string(wrap) + "|" + std::to_string(h) + "|" + text;
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* f = Font(px);
    if (!f) return nullptr;
    ttfLib->SetFontWrappedAlign(f, h == 0 ? TTF_WRAPPED_ALIGN_LEFT : h == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrap > 0 ? ttfLib->RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrap))
                              : ttfLib->RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return nullptr;
    SDL_Texture* tex = sdl->CreateTextureFromSurface(r, s);
    int w = s->w, hh = s->h;
    sdl->FreeSurface(s);
    if (!tex) return nullptr;
    sdl->SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The pointer stays good while other texts are added, as unordered_map does not move its
    // elements, but not past the entry's removal.
    return &(texts[key] = TextEntry{tex, w, hh, frame});
  }

  void EvictOldText() {
    for (auto it = texts.begin(); it != texts.end();) {
      // OnRender calls this at frames divisible by 60. A text last used at frame 30 is 120 frames
      // old at frame 150 and stays; at frame 210 it is 180 old and goes.
      if (frame - it->second.lastUsed > 120) {
        sdl->DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Flush(SDL_Renderer* r, SDL_Texture* tex, bool opaque = false) {
    if (batch.empty()) return;
    SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so both are set before the call.
    if (tex) sdl->SetTextureBlendMode(tex, mode);
    sdl->SetRenderDrawBlendMode(r, mode);
    sdl->RenderGeometry(r, tex, batch.data(), int(batch.size()), nullptr, 0);
    batch.clear();
  }

  static bool IsOpaque(const Texture& t) {
    // Looks at bytes 3, 7, 11 and so on, the alpha of RGBA pixels. The answer is not stored, so an
    // opaque texture is read to its end for each part that uses it.
    const auto& b = t.bytes();
    for (std::size_t i = 3; i < b.size(); i += 4)
      if (b[i] != 255) return false;
    return true;
  }

  // --- the 3D pass -----------------------------------------------------------------------

  void DrawSky(SDL_Renderer* r, const Camera& cam, const Mat4& vp, int w, int h) {
    const SceneObject& o = cam.sceneObject();
    Vec3 fwd = o.forward();
    Vec3 flat(fwd.x, 0.0f, fwd.z);
    float horizon;  // SDL y of the horizon
    // Looking straight up or down leaves no heading to project. The horizon is put far off the
    // screen, and the clamp below then gives a view full of sky or of ground.
    if (glm::length(flat) < 1e-4f) {
      horizon = fwd.y > 0 ? float(h) * 10.0f : -float(h) * 10.0f;
    } else {
      // A distant point at the camera's own height marks the horizon. For a level camera it
      // projects to y = 0, which in a view 600 high is (1 - 0.5) * 600 = 300.
      Vec3 far = o.position() + glm::normalize(flat) * (cam.farClip * 0.9f);
      Vec4 c = vp * Vec4(far, 1.0f);
      horizon = c.w > 1e-6f ? (1.0f - (c.y / c.w + 1.0f) * 0.5f) * float(h) : (fwd.y > 0 ? float(h) * 10.0f : -float(h) * 10.0f);
    }
    float H = float(h);
    horizon = std::clamp(horizon, 0.0f, H);
    // Flat bands: a gradient fill is many times slower on the software path.
    sdl->SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    auto Bands = [&](float y0, float y1, Color c0, Color c1, int bands) {
      if (y1 <= y0) return;
      for (int i = 0; i < bands; ++i) {
        // The start is rounded down and the end up, so no row is left bare. At 6.25 rows a band,
        // the first covers rows 0 to 6 and the second starts at row 6, painting over the shared
        // one.
        int a0 = int(y0 + (y1 - y0) * float(i) / float(bands)), a1 = int(y0 + (y1 - y0) * float(i + 1) / float(bands) + 0.999f);
        SDL_Color c = ToSdl(Lerp(c0, c1, (float(i) + 0.5f) / float(bands)));
        sdl->SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        SDL_Rect rect{0, a0, w, std::max(a1 - a0, 1)};
        sdl->RenderFillRect(r, &rect);
      }
    };
    Bands(0.0f, horizon, cam.skyTop, cam.skyHorizon, 48);
    Bands(horizon, H, Lerp(cam.groundColor, cam.skyHorizon, 0.35f), cam.groundColor * 0.85f, 16);
    sdl->SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }

  void CollectMeshes(SDL_Renderer* r, const Camera& cam, const Mat4& view, const Mat4& proj, int w, int h) {
    World* world = World::TryCurrent();
    if (!world) return;
    Mat4 vp = proj * view;
    glm::mat3 viewRot(view);
    glm::mat3 viewToWorld = glm::transpose(viewRot);
    float W = float(w), H = float(h);
    RenderStats& st = self.stats_;

    const QualityLevel& quality = QualitySettings::current();
    for (MeshRenderer* mr : world->FindAll<MeshRenderer>()) {
      if (!mr->visible || !mr->mesh()) continue;
      if (mr->sceneryRank >= 0.0f && mr->sceneryRank >= quality.sceneryDensity) continue;
      const Mesh& mesh = *mr->MeshForLOD(quality.maximumLODLevel);
      if (mesh.parts.empty() || mesh.vertices.empty()) continue;
      const SceneObject& obj = mr->sceneObject();
      Mat4 model = obj.localToWorld();
      Mat4 mv = view * model;
      // A mirrored transform, with a negative determinant, reverses the winding of the faces; two
      // corners are swapped below so the facing test still holds.
      bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
      ++st.renderersDrawn;

      // Vertices to view space once.
      static thread_local std::vector<Vec3> viewPos;
      viewPos.resize(mesh.vertices.size());
      for (std::size_t i = 0; i < mesh.vertices.size(); ++i) viewPos[i] = Vec3(mv * Vec4(mesh.vertices[i], 1.0f));

      bool hasUv = mesh.uvs.size() == mesh.vertices.size();
      bool hasTint = mesh.tints.size() == mesh.vertices.size();
      for (std::size_t part = 0; part < mesh.parts.size(); ++part) {
        // Parts past the last slot use the last one: with two slots, part 2 takes slot 1. With no
        // slots the result is -1, which leaves the part without a material.
        int slot = mr->slotCount() == 0 ? -1 : int(std::min<std::size_t>(part, std::size_t(mr->slotCount() - 1)));
        MaterialPtr mat = slot >= 0 ? mr->material(slot) : nullptr;
        Color base = mat ? mat->color : Color(1.0f, 0.0f, 1.0f);  // magenta: a slot left empty
        SDL_Texture* tex = mat && mat->texture && hasUv ? TextureFor(r, mat->texture) : nullptr;
        bool texOpaque = tex && IsOpaque(*mat->texture);
        const auto& idx = mesh.parts[part].indices;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
          std::uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
          if (i0 >= viewPos.size() || i1 >= viewPos.size() || i2 >= viewPos.size()) continue;
          if (flip) std::swap(i1, i2);
          const Vec3 &a = viewPos[i0], &b = viewPos[i1], &c = viewPos[i2];
          Vec3 n = glm::cross(b - a, c - a);
          // A face at (0, 0, 5) with normal (0, 0, -1) gives -5 and is kept. A face with no area
          // gives 0 and goes here too, so the normalize below does not meet a zero vector.
          if (glm::dot(n, a) >= 0.0f) {  // facing away (the camera sits at the view origin)
            ++st.trianglesCulled;
            continue;
          }
          // View z grows away from the camera and equals the clip-space w, which is why nearClip
          // is compared with z here and with w further down. A face that merely crosses the plane
          // goes on to be clipped.
          if (a.z < cam.nearClip && b.z < cam.nearClip && c.z < cam.nearClip) {
            ++st.trianglesCulled;
            continue;
          }
          Vec3 nw = glm::normalize(viewToWorld * n);
          // Ambient, sun and a small lift for faces that look up. A level floor gets 0.55 + 0.45 *
          // 0.83 + 0.08, about 1.0; a face looking straight down gets 0.55 - 0.08 = 0.47.
          float light = 0.55f + 0.45f * std::max(0.0f, glm::dot(nw, kSun)) + 0.08f * nw.y;
          float depth = (a.z + b.z + c.z) / 3.0f;
          // Starts at depth 90 and stops growing at 382.5: at 315 it is 225 / 450 = 0.5.
          float fog = std::clamp((depth - 90.0f) / 450.0f, 0.0f, 0.65f);
          Color tint = hasTint ? mesh.tints[i0] : Color::White();  // flat: the face's first corner
          Color lit = base * tint;
          lit = Lerp(Color(lit.r * light, lit.g * light, lit.b * light, lit.a), cam.skyHorizon.WithAlpha(lit.a), fog);
          SDL_Color col = ToSdl(lit);

          std::array<ClipVertex, 12> poly;
          poly[0] = {proj * Vec4(a, 1), hasUv ? mesh.uvs[i0] : Vec2(0)};
          poly[1] = {proj * Vec4(b, 1), hasUv ? mesh.uvs[i1] : Vec2(0)};
          poly[2] = {proj * Vec4(c, 1), hasUv ? mesh.uvs[i2] : Vec2(0)};
          int n3 = 3;
          bool inside = true;
          for (int k = 0; k < 3; ++k) {
            const Vec4& p = poly[std::size_t(k)].p;
            if (p.w < cam.nearClip || std::abs(p.x) > kGuard * p.w || std::abs(p.y) > kGuard * p.w) inside = false;
          }
          if (!inside) n3 = ClipPolygon(poly, 3, cam.nearClip);
          if (n3 < 3) {
            ++st.trianglesCulled;
            continue;
          }
          SDL_Vertex sv[12];
          float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
          for (int k = 0; k < n3; ++k) {
            const Vec4& p = poly[std::size_t(k)].p;
            // From -1..1 to pixels, with y turned over because SDL counts down from the top: 0.5
            // in both directions on an 800 by 600 view gives x = 600 and y = 150.
            float x = (p.x / p.w + 1.0f) * 0.5f * W, y = (1.0f - (p.y / p.w + 1.0f) * 0.5f) * H;
            sv[k] = {{x, y}, col, {poly[std::size_t(k)].uv.x, 1.0f - poly[std::size_t(k)].uv.y}};
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
          }
          if (maxX < 0 || minX > W || maxY < 0 || minY > H) {
            ++st.trianglesCulled;
            continue;
          }
          // A clipped face is convex and is cut into a fan from corner 0: five corners give 0 1 2,
          // 0 2 3 and 0 3 4. The statistics count these pieces.
          for (int k = 1; k + 1 < n3; ++k) {
            tris.push_back({depth, mr->renderQueue, tex, col.a == 255 && (!tex || texOpaque), {sv[0], sv[k], sv[k + 1]}});
            ++st.trianglesDrawn;
          }
        }
      }
    }

    // Shadows sit just above the ground queue.
    if (!self.shadowsEnabled || QualitySettings::shadows() == ShadowQuality::Disable) return;
    // Soft: a dark core and a rim fading out to nothing; plain: one disc with fewer sides.
    const bool soft = quality.softShadows;
    for (BlobShadow* blob : world->FindAll<BlobShadow>()) {
      const SceneObject& o = blob->sceneObject();
      Vec3 fwd = o.forward();
      Vec3 flat = glm::length(Vec2(fwd.x, fwd.z)) > 1e-4f ? glm::normalize(Vec3(fwd.x, 0, fwd.z)) : kForward;
      Vec3 side(flat.z, 0, -flat.x);
      Vec3 centre = o.position() + side * blob->offset.x + flat * blob->offset.y + Vec3(0, 0.03f, 0);
      // The two arrays below hold 20 points, so a higher count needs them enlarged.
      const int kSeg = soft ? 20 : 10;
      const float core = soft ? 0.7f : 1.0f, rim = 1.25f;
      // The core's ring and the rim's outer ring in clip space, each point projected once though
      // it is a corner of two rim quads and two core slices.
      const Vec4 middle = vp * Vec4(centre, 1);
      Vec4 ring[20], outer[20]{};
      for (int i = 0; i < kSeg; ++i) {
        float ang = 6.2831853f * float(i) / float(kSeg);
        Vec3 d = side * (std::cos(ang) * blob->size.x * 0.5f) + flat * (std::sin(ang) * blob->size.y * 0.5f);
        ring[i] = vp * Vec4(centre + d * core, 1);
        if (soft) outer[i] = vp * Vec4(centre + d * rim, 1);
      }
      ++st.shadowsDrawn;
      SDL_Color col{10, 20, 5, Uint8(std::clamp(blob->darkness, 0.0f, 1.0f) * 255.0f)};
      // The same colour with no alpha, so the rim loses opacity without changing hue.
      SDL_Color clear{10, 20, 5, 0};
      auto ToScreen = [&](const Vec4& q, SDL_Color c) -> SDL_Vertex {
        return {{(q.x / q.w + 1.0f) * 0.5f * W, (1.0f - (q.y / q.w + 1.0f) * 0.5f) * H}, c, {0, 0}};
      };
      for (int i = 0; soft && i < kSeg; ++i) {
        int j = (i + 1) % kSeg;
        // A quad with a corner behind the near plane is left out.
        if (ring[i].w < cam.nearClip || ring[j].w < cam.nearClip || outer[j].w < cam.nearClip || outer[i].w < cam.nearClip)
          continue;
        SDL_Vertex a = ToScreen(ring[i], col), b = ToScreen(ring[j], col), c = ToScreen(outer[j], clear),
                   d = ToScreen(outer[i], clear);
        // One above the ground queue: drawn after the ground and before renderers in queue 0. The
        // equal depths leave the shadow triangles in the order they are added.
        tris.push_back({0.0f, MeshRenderer::kGroundQueue + 1, nullptr, false, {a, b, c}});
        tris.push_back({0.0f, MeshRenderer::kGroundQueue + 1, nullptr, false, {a, c, d}});
      }
      for (int i = 0; i < kSeg; ++i) {
        std::array<ClipVertex, 12> poly;
        poly[0] = {middle, Vec2(0)};
        poly[1] = {ring[i], Vec2(0)};
        poly[2] = {ring[(i + 1) % kSeg], Vec2(0)};
        int n3 = ClipPolygon(poly, 3, cam.nearClip);
        if (n3 < 3) continue;
        SDL_Vertex sv[12];
        for (int k = 0; k < n3; ++k) sv[k] = ToScreen(poly[std::size_t(k)].p, col);
        for (int k = 1; k + 1 < n3; ++k)
          tris.push_back({0.0f, MeshRenderer::kGroundQueue + 1, nullptr, false, {sv[0], sv[k], sv[k + 1]}});
      }
    }
  }

  void DrawCamera(SDL_Renderer* r, const Camera& cam, int w, int h, bool clear) {
    const SceneObject& o = cam.sceneObject();
    Mat4 view = glm::inverse(glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation()));
    Mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), float(w) / float(std::max(h, 1)), cam.nearClip, cam.farClip);
    if (clear) {
      SDL_Color bg = ToSdl(cam.backgroundColor);
      sdl->SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
      sdl->RenderClear(r);
    }
    // The bands fill the whole view, so a later camera that draws the sky covers what earlier ones
    // drew.
    if (cam.drawSky) DrawSky(r, cam, proj * view, w, h);
    tris.clear();
    CollectMeshes(r, cam, view, proj, w, h);
    // Lower queues first, then far before near, so nearer faces paint over farther ones. The
    // stable sort leaves faces of equal depth in the order they were collected.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) {
      return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
    });
    SDL_Texture* current = nullptr;
    bool opaque = false;
    for (const Tri& t : tris) {
      if (t.texture != current || t.opaque != opaque) {
        // The waiting vertices belong to the previous texture and mode, so they go out before
        // either changes.
        Flush(r, current, opaque);
        current = t.texture;
        opaque = t.opaque;
      }
      batch.insert(batch.end(), t.v, t.v + 3);
    }
    // The last run has no change after it to send it; left in the batch, it would be drawn with
    // whatever is flushed next.
    Flush(r, current, opaque);
    sdl->SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }

  // --- the UI pass -------------------------------------------------------------------------

  void DrawUI(SDL_Renderer* r, int h) {
    // UI items are flushed one by one in the order given, so later ones lie on top. Their y grows
    // upwards, hence the H - y below.
    UIPaint paint = UISystem::PaintAll();
    float H = float(h);
    for (const UIPaintItem& item : paint.items) {
      if (item.kind == UIPaintItem::Kind::Triangles) {
        SDL_Texture* tex = TextureFor(r, item.texture);
        for (const UIVertex& v : item.vertices)
          batch.push_back({{v.position.x, H - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
        Flush(r, tex);
        ++self.stats_.uiQuads;
        continue;
      }
      // Text: laid out in the label's own axes, so turned labels turn their text.
      const auto& c = item.corners;
      // From corner 0, the bottom left, ax runs to the right along the label and ay up it.
      Vec2 ax = c[3] - c[0], ay = c[1] - c[0];
      float rw = glm::length(ax), rh = glm::length(ay);
      if (rw < 1.0f || rh < 1.0f) continue;
      ax /= rw;
      ay /= rh;
      const TextEntry* te = TextTexture(r, item.text, item.fontSize, item.wrap ? int(rw) : 0, item.alignment);
      if (!te) continue;
      float tw = float(te->w), th = float(te->h);
      // An alignment of 7 gives column 1 and row 2, which is bottom centre.
      int col = int(item.alignment) % 3, row = int(item.alignment) / 3;  // row 0 upper
      float bx = col == 0 ? 0.0f : col == 1 ? (rw - tw) * 0.5f : rw - tw;
      float by = row == 0 ? rh - th : row == 1 ? (rh - th) * 0.5f : 0.0f;
      Vec2 p0 = c[0] + ax * bx + ay * by;  // bottom left of the text block
      // A level text sits on whole pixels: between two, each screen row would sample the texture
      // on a row boundary, and a one-pixel stroke (the bars of an E or F) could drop out.
      if (ax == Vec2(1.0f, 0.0f) && ay == Vec2(0.0f, 1.0f)) p0 = glm::round(p0);
      Vec2 q[4] = {p0, p0 + ay * th, p0 + ay * th + ax * tw, p0 + ax * tw};
      SDL_Color sc = ToSdl(item.color);
      auto V = [&](Vec2 p, float u, float v) { return SDL_Vertex{{p.x, H - p.y}, sc, {u, v}}; };
      batch.insert(batch.end(), {V(q[0], 0, 1), V(q[1], 0, 0), V(q[2], 1, 0), V(q[0], 0, 1), V(q[2], 1, 0), V(q[3], 1, 1)});
      Flush(r, te->texture);
      ++self.stats_.textRuns;
    }
  }

  void DrawFrame(SDL_Renderer* r, int w, int h) {
    // Counts start afresh with the frame and add up over its cameras; a picture made by Render
    // adds to them without a reset.
    self.stats_ = {};
    sdl->SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<Camera*> cams;
    if (World* world = World::TryCurrent())
      for (Camera* c : world->FindAll<Camera>())
        if (c->isActiveAndEnabled() && !c->target) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cams.empty()) {
      sdl->SetRenderDrawColor(r, 24, 26, 30, 255);
      sdl->RenderClear(r);
    }
    float scale = std::clamp(QualitySettings::current().resolutionScale, 0.25f, 1.0f);
    // At scale 0.5 a 1280x720 screen is drawn at 640x360. No view is used at full scale, and a
    // null one falls through to drawing at screen size.
    SDL_Texture* view = scale < 1.0f && !cams.empty() ? ViewTarget(r, std::max(1, int(float(w) * scale)), std::max(1, int(float(h) * scale))) : nullptr;
    if (view && sdl->SetRenderTarget(r, view) == 0) {
      // The 3D view at the level's resolution, stretched over the screen; the UI stays sharp.
      int vw = 0, vh = 0;
      sdl->QueryTexture(view, nullptr, nullptr, &vw, &vh);
      for (std::size_t i = 0; i < cams.size(); ++i) DrawCamera(r, *cams[i], vw, vh, i == 0);
      // Null is the right target to go back to, because ViewTarget refuses a renderer that is
      // already drawing into a texture.
      sdl->SetRenderTarget(r, nullptr);
      sdl->RenderCopy(r, view, nullptr, nullptr);
    } else {
      for (std::size_t i = 0; i < cams.size(); ++i) DrawCamera(r, *cams[i], w, h, i == 0);
    }
    DrawUI(r, h);
  }

  // One reusable target per renderer for the scaled 3D view (nearest-pixel stretching: a
  // smoothing stretch costs the software path more than the smaller view saves).
  struct ViewEntry {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int w, h;
  };
  std::vector<ViewEntry> views;
  SDL_Texture* ViewTarget(SDL_Renderer* r, int w, int h) {
    if (!sdl->RenderTargetSupported(r) || sdl->GetRenderTarget(r)) return nullptr;
    // Only the software path fills pixels itself; a GPU renderer pays more for the switch of
    // target than it saves, so there the levels save on triangles (scenery, model detail).
    SDL_RendererInfo info;
    if (sdl->GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    for (auto it = views.begin(); it != views.end(); ++it)
      if (it->renderer == r) {
        if (it->w == w && it->h == h) return it->texture;
        sdl->DestroyTexture(it->texture);
        views.erase(it);
        break;
      }
    SDL_Texture* t = sdl->CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    sdl->SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    sdl->SetTextureScaleMode(t, SDL_ScaleModeNearest);
    views.push_back({r, t, w, h});
    return t;
  }
  void ForgetViews(SDL_Renderer* r) {
    std::erase_if(views, [&](ViewEntry& e) {
      if (r && e.renderer != r) return false;
      sdl->DestroyTexture(e.texture);
      return true;
    });
  }

  bool ReadBack(SDL_Renderer* r, Texture& out) {
    int w = 0, h = 0;
    sdl->GetRendererOutputSize(r, &w, &h);
    if (SDL_Texture* t = sdl->GetRenderTarget(r)) sdl->QueryTexture(t, nullptr, nullptr, &w, &h);
    if (out.width() != w || out.height() != h) out = Texture(w, h);
    if (sdl->RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.bytes().data(), w * 4) != 0) return false;
    out.Touch();
    return true;
  }
};

RenderSystem::RenderSystem(int width, int height) : impl_(std::make_unique<Impl>(*this)) { Screen::SetSize(width, height); }

bool RenderSystem::AttachWindow(SDL_Window* window) {
  if (window_ || !window) return false;
  std::string why;
  if (!impl_->sdl && !(impl_->sdl = SdlLibrary::Get(why))) return false;  // cannot be: the window is SDL's
  impl_->windowRenderer = impl_->sdl->CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!impl_->windowRenderer) impl_->windowRenderer = impl_->sdl->CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->windowRenderer) {
    Log::Error("Cannot draw into the window: {}", impl_->sdl->GetError());
    return false;
  }
  // Set after the renderer exists, so a failed attempt can be repeated.
  window_ = window;
  SDL_RendererInfo info;
  if (impl_->sdl->GetRendererInfo(impl_->windowRenderer, &info) == 0) backend_ = info.name;
  int w = 0, h = 0;
  impl_->sdl->GetRendererOutputSize(impl_->windowRenderer, &w, &h);
  Screen::SetSize(w, h);
  Log::Info("Drawing with SDL's {} renderer at {}x{}", backend_, w, h);
  return true;
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<RenderSystem>() : nullptr;
}

// Replaces a request still waiting. The picture is taken at the first frame numbered `frame` or
// higher, counted from 0; a negative number waits for OnShutdown.
void RenderSystem::RequestScreenshot(std::filesystem::path file, std::int64_t frame) {
  shotFile_ = std::move(file);
  shotFrame_ = frame;
  shotError_.clear();
}

bool RenderSystem::Render(Camera& camera, RenderTarget& target) {
  int w = target.width(), h = target.height();
  SDL_Renderer* r = nullptr;
  SDL_Texture* tex = nullptr;
  SDL_Renderer* wr = impl_->windowRenderer;
  // The window's renderer is preferred, drawing into a temporary texture; if that cannot be made
  // or set, the off-screen renderer takes over.
  if (wr && impl_->sdl->RenderTargetSupported(wr)) {
    tex = impl_->sdl->CreateTexture(wr, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (tex && impl_->sdl->SetRenderTarget(wr, tex) == 0) r = wr;
  }
  if (!r) r = impl_->Offscreen(w, h);
  if (!r) {
    if (tex) impl_->sdl->DestroyTexture(tex);
    return false;
  }
  impl_->sdl->SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  impl_->DrawCamera(r, camera, w, h, true);
  bool ok = impl_->ReadBack(r, target.pixels_);
  if (ok) ++target.framesDrawn_;
  if (tex) {
    impl_->sdl->SetRenderTarget(wr, nullptr);
    impl_->sdl->DestroyTexture(tex);
  }
  return ok;
}

// Draws the frame again off screen at the size of Screen, even when there is a window. The texture
// stays empty when no off-screen renderer can be made.
Texture RenderSystem::CaptureFrame() {
  Texture out;
  int w = Screen::width(), h = Screen::height();
  if (SDL_Renderer* r = impl_->Offscreen(w, h)) {
    impl_->DrawFrame(r, w, h);
    impl_->ReadBack(r, out);
  }
  return out;
}

void RenderSystem::OnRender() {
  std::int64_t frame = framesRendered_++;
  impl_->frame = frame;
  bool shotDue = !shotFile_.empty() && shotFrame_ >= 0 && frame >= shotFrame_;
  Texture shot;
  bool haveShot = false;
  if (SDL_Renderer* r = impl_->windowRenderer) {
    int w = 0, h = 0;
    impl_->sdl->GetRendererOutputSize(r, &w, &h);
    Screen::SetSize(w, h);
    auto start = std::chrono::steady_clock::now();
    impl_->DrawFrame(r, w, h);
    // SDL queues its draw calls, and this runs them inside the timed span; the wait for the
    // display in RenderPresent stays outside.
    impl_->sdl->RenderFlush(r);
    drawSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++windowFramesDrawn_;
    // Read before the present, after which SDL does not promise the contents of the back buffer.
    if (shotDue) haveShot = impl_->ReadBack(r, shot);
    impl_->sdl->RenderPresent(r);
  } else if (shotDue) {
    shot = CaptureFrame();
    haveShot = !shot.empty();
  }
  if (shotDue) {
    // Emptied here, so the request is served once whether it succeeds or not.
    std::filesystem::path file = std::exchange(shotFile_, {});
    if (!haveShot) shotError_ = "cannot read the frame back: " + impl_->LastError();
    else if (!shot.SavePng(file, &shotError_)) {
    } else {
      Log::Info("Screenshot of frame {} written to {}", frame, file.string());
      shotError_.clear();
    }
    if (!shotError_.empty()) Log::Error("Screenshot failed: {}", shotError_);
  }
  if (frame % 60 == 0) impl_->EvictOldText();
}

void RenderSystem::OnShutdown() {
  if (windowFramesDrawn_ > 0)
    Log::Info("Drew {} frames with the {} renderer at quality level {}: {:.2f} ms a frame", windowFramesDrawn_, backend_,
              QualitySettings::GetQualityLevel(), meanDrawMilliseconds());
  if (shotFile_.empty()) return;
  // Asked for the last frame (or one never reached): take what the world shows now.
  if (shotFrame_ >= 0) Log::Warning("Screenshot frame {} was never drawn; taking the last one", shotFrame_);
  shotFrame_ = 0;
  // The extra drawing takes the number of the last frame: after frames 0 to 99 the counter steps
  // from 100 back to 99, and OnRender brings it to 100 again.
  --framesRendered_;
  OnRender();
}

}  // namespace engine
