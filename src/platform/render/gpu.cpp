#include "platform/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/render/display.h"
#include "platform/render/shaders.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

using Stencil = DrawList::Stencil;
using Vertex = DrawList::Vertex;

/// Full size, a half and a quarter. Smaller copies would blend the neighbours of an atlas.
constexpr int kMipmapLevels = 3;
constexpr GLuint kWindowFramebuffer = 0;
constexpr GLuint kAllStencilBits = 0xff;
/// Longest wait for the frame before, in nanoseconds.
constexpr GLuint64 kFrameWaitLimit = 1'000'000'000;

void AttachShader(GLuint program, GLenum kind, const char* source) {
  const char* const parts[] = {shaders::kPreamble, source};
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, std::size(parts), parts, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

GLuint BuildProgram(const char* vertex_source, const char* fragment_source) {
  const GLuint program = glCreateProgram();
  AttachShader(program, GL_VERTEX_SHADER, vertex_source);
  AttachShader(program, GL_FRAGMENT_SHADER, fragment_source);
  glLinkProgram(program);
  GLint is_linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &is_linked);
  if (!is_linked) {
    char reason[256] = "";
    glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    throw DisplayError("The graphics driver refused a shader: " + std::string(reason, std::strcspn(reason, "\n")));
  }
  return program;
}

void DescribeAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

/// The objects that live as long as the context.
struct Resources {
  Resources() {
    glGenVertexArrays(1, &shape_layout);
    glGenVertexArrays(1, &filter_layout);
    glGenBuffers(1, &vertices);
    glBindVertexArray(shape_layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 1, GL_UNSIGNED_BYTE, offsetof(Vertex, grey));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
  }

  GLuint paint = BuildProgram(shaders::kShapeVertex, shaders::kPaintFragment);
  GLuint mask = BuildProgram(shaders::kShapeVertex, shaders::kMaskFragment);
  GLuint shock_wave = BuildProgram(shaders::kFilterVertex, shaders::kShockWaveFragment);
  GLuint paper = BuildProgram(shaders::kFilterVertex, shaders::kPaperFragment);
  GLuint levels = BuildProgram(shaders::kFilterVertex, shaders::kLevelsFragment);
  GLuint shape_layout = 0;
  GLuint filter_layout = 0;
  GLuint vertices = 0;
  /// Signalled once the last frame drawn to the window is done.
  GLsync frame_done = nullptr;
  /// Where a filter keeps the picture that it reads, remade when the size changes.
  GLuint filter_input = 0;
  IVec2 filter_input_size{0};
};

Resources& GetResources() {
  Display::RequireContext();
  static Resources resources;
  return resources;
}

/// Never destroyed, since textures held by other statics are released while the process ends.
std::vector<GLuint>& ReleasedTextures() {
  static auto* textures = new std::vector<GLuint>;
  return *textures;
}

/// Makes a texture something to draw to or read from, for as long as it lives.
class Framebuffer {
 public:
  explicit Framebuffer(GLuint texture) {
    glGenFramebuffers(1, &m_name);
    glBindFramebuffer(GL_FRAMEBUFFER, m_name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;
  ~Framebuffer() {
    glDeleteFramebuffers(1, &m_name);
    glDeleteRenderbuffers(1, &m_stencil);
  }

  GLuint Name() const { return m_name; }

  void AddStencil(IVec2 size) {
    glGenRenderbuffers(1, &m_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencil);
  }

 private:
  GLuint m_name = 0;
  GLuint m_stencil = 0;
};

/// Carries out the steps of a draw list whose textures are all uploaded.
class Player {
 public:
  /// `origin` is where the picture's bottom left corner stands in the framebuffer.
  Player(const DrawList& list, GLuint framebuffer, IVec2 origin = IVec2(0))
      : m_list(list), m_framebuffer(framebuffer), m_origin(origin), m_up(framebuffer == kWindowFramebuffer ? 1 : -1) {}

  void Play() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(m_origin.x, m_origin.y, m_list.size.x, m_list.size.y);
    // Wipes fill the picture alone, and leave the bars of a window of another shape as they are.
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_origin.x, m_origin.y, m_list.size.x, m_list.size.y);
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.vertices);
    glBufferData(GL_ARRAY_BUFFER, m_list.vertices.size() * sizeof(Vertex), m_list.vertices.data(), GL_STREAM_DRAW);
    for (const GLuint program : {m_resources.paint, m_resources.mask}) {
      glUseProgram(program);
      glUniform4f(glGetUniformLocation(program, "u_pixels"), 2.0f / m_list.size.x, 2 * m_up / m_list.size.y, -1, -m_up);
    }
    for (const DrawList::Step& step : m_list.steps) {
      std::visit([this](const auto& kind) { Do(kind); }, step);
    }
    glDisable(GL_SCISSOR_TEST);
  }

 private:
  void Do(const DrawList::Triangles& triangles) {
    const bool is_mask = triangles.stencil.use == Stencil::Use::Write;
    glUseProgram(is_mask ? m_resources.mask : m_resources.paint);
    if (is_mask) {
      glUniform1f(glGetUniformLocation(m_resources.mask, "u_cutoff"), triangles.stencil.cutoff);
    }
    Apply(triangles.stencil);
    glEnable(GL_BLEND);
    glBindVertexArray(m_resources.shape_layout);
    glBindTexture(GL_TEXTURE_2D, triangles.texture->Uploaded());
    glDrawArrays(GL_TRIANGLES, triangles.first_vertex, triangles.vertex_count);
  }

  void Do(const DrawList::Wipe& wipe) {
    const Vec4 color = Vec4(wipe.color.r, wipe.color.g, wipe.color.b, wipe.color.a) / 255.0f;
    Apply({});
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void Do(const DrawList::ForgetMasks&) {
    glStencilMask(kAllStencilBits);
    // Depth is unused, but shares its memory with the stencil: clearing both is a plain fill.
    glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void Do(const ShockWave::Ring& ring) {
    const GLuint program = StartFilter(m_resources.shock_wave);
    glUniform2f(glGetUniformLocation(program, "u_span"), 1, m_up * m_list.size.y / m_list.size.x);
    glUniform2f(glGetUniformLocation(program, "u_center"), ring.center.x, ring.center.y);
    glUniform3f(glGetUniformLocation(program, "u_ring"), ring.radius, ring.thickness, ring.strength);
    DrawFilter();
  }

  void Do(const PaperFilter::Settings& paper) {
    const GLuint program = StartFilter(m_resources.paper);
    const Vec2 size(m_list.size);
    glUniform2f(glGetUniformLocation(program, "u_span"), 1, m_up * size.y / size.x);
    glUniform2f(glGetUniformLocation(program, "u_texel"), 1 / size.x, 1 / size.y);
    glUniform2f(glGetUniformLocation(program, "u_pencil"), paper.pencilSize, paper.pencilCorrection);
    glUniform1f(glGetUniformLocation(program, "u_intensity"), paper.intensity);
    glUniform1f(glGetUniformLocation(program, "u_phase"), paper.phase);
    glUniform2f(glGetUniformLocation(program, "u_corner"), paper.cornerLoss, paper.fadeToBack);
    glUniform1f(glGetUniformLocation(program, "u_blend"), paper.blend);
    glUniform3f(glGetUniformLocation(program, "u_paper"), paper.paper.r, paper.paper.g, paper.paper.b);
    glUniform3f(glGetUniformLocation(program, "u_back"), paper.back.r, paper.back.g, paper.back.b);
    glUniform3f(glGetUniformLocation(program, "u_ink"), paper.ink.r, paper.ink.g, paper.ink.b);
    DrawFilter();
  }

  void Do(const LevelsFilter::Settings& levels) {
    const GLuint program = StartFilter(m_resources.levels);
    glUniform2f(glGetUniformLocation(program, "u_input"), levels.inputBlack, levels.inputWhite);
    glUniform1f(glGetUniformLocation(program, "u_gamma"), levels.gamma);
    glUniform2f(glGetUniformLocation(program, "u_output"), levels.outputBlack, levels.outputWhite);
    DrawFilter();
  }

  /// Readies a filter that reads what has been drawn so far; its settings follow.
  GLuint StartFilter(GLuint program) {
    Apply({});
    glBindTexture(GL_TEXTURE_2D, CopyPicture());
    glUseProgram(program);
    return program;
  }

  void DrawFilter() {
    glDisable(GL_BLEND);
    glBindVertexArray(m_resources.filter_layout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  static void Apply(const Stencil& stencil) {
    const bool paints = stencil.use != Stencil::Use::Write;
    glColorMask(paints, paints, paints, paints);
    if (stencil.use == Stencil::Use::Ignore) {
      glDisable(GL_STENCIL_TEST);
      return;
    }
    const GLenum test = stencil.use == Stencil::Use::Inside ? GL_EQUAL : GL_NOTEQUAL;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(stencil.bit);
    glStencilFunc(paints ? test : GL_ALWAYS, stencil.bit, stencil.bit);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : GL_REPLACE);
  }

  /// A texture with what has been drawn so far.
  GLuint CopyPicture() {
    const IVec2 size = m_list.size;
    if (m_resources.filter_input_size != size) {
      glDeleteTextures(1, &m_resources.filter_input);
      m_resources.filter_input = Gpu::CreateTexture(size, Texture::Mipmaps::No);
      m_resources.filter_input_size = size;
    }
    const Framebuffer copy(m_resources.filter_input);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    const IVec2 end = m_origin + size;
    glBlitFramebuffer(m_origin.x, m_origin.y, end.x, end.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return m_resources.filter_input;
  }

  Resources& m_resources = GetResources();
  const DrawList& m_list;
  GLuint m_framebuffer;
  IVec2 m_origin;
  /// -1 for a texture, which is drawn upside down so that its top row comes first.
  float m_up;
};

/// Blackens the whole window, which leaves bars beside a picture of another shape than the window's.
void ClearWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, kWindowFramebuffer);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

/// Comes before a list is played, because uploading a captured texture plays a list of its own.
void PrepareTextures(const DrawList& list) {
  Display::RequireContext();
  std::vector<GLuint>& released = ReleasedTextures();
  glDeleteTextures(static_cast<GLsizei>(released.size()), released.data());
  released.clear();
  for (const DrawList::Step& step : list.steps) {
    if (const auto* triangles = std::get_if<DrawList::Triangles>(&step)) {
      triangles->texture->Uploaded();
    }
  }
}

void Premultiply(Pixel& pixel) {
  const int alpha = pixel.a;
  pixel.r = (pixel.r * alpha + 127) / 255;
  pixel.g = (pixel.g * alpha + 127) / 255;
  pixel.b = (pixel.b * alpha + 127) / 255;
}

void Straighten(Pixel& pixel) {
  const int alpha = pixel.a;
  if (alpha != 0 && alpha != 255) {
    pixel.r = std::min((pixel.r * 255 + alpha / 2) / alpha, 255);
    pixel.g = std::min((pixel.g * 255 + alpha / 2) / alpha, 255);
    pixel.b = std::min((pixel.b * 255 + alpha / 2) / alpha, 255);
  }
}

uint8_t MeanOf(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return static_cast<uint8_t>((a + b + c + d + 2) / 4);
}

/// Each pixel the mean of the four that it covers, as the card's own filter makes the next smaller copy.
Bitmap HalfSize(const Bitmap& pixels) {
  Bitmap half(std::max(pixels.Width() / 2, 1), std::max(pixels.Height() / 2, 1));
  for (int y = 0; y < half.Height(); ++y) {
    const int below = std::min(2 * y + 1, pixels.Height() - 1);
    for (int x = 0; x < half.Width(); ++x) {
      const int right = std::min(2 * x + 1, pixels.Width() - 1);
      const Pixel& p = pixels.At(2 * x, 2 * y);
      const Pixel& q = pixels.At(right, 2 * y);
      const Pixel& r = pixels.At(2 * x, below);
      const Pixel& s = pixels.At(right, below);
      half.At(x, y) = {MeanOf(p.r, q.r, r.r, s.r), MeanOf(p.g, q.g, r.g, s.g), MeanOf(p.b, q.b, r.b, s.b),
                       MeanOf(p.a, q.a, r.a, s.a)};
    }
  }
  return half;
}

void UploadLevel(int level, const Bitmap& rows, int top) {
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, top, rows.Width(), rows.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  rows.Pixels().data());
}

/// Puts `rows` into the texture from row `top` down, multiplying their colours by alpha on the way.
void UploadPremultiplied(GLuint texture, Bitmap rows, int top, Texture::Mipmaps mipmaps) {
  std::ranges::for_each(rows.Pixels(), Premultiply);
  glBindTexture(GL_TEXTURE_2D, texture);
  UploadLevel(0, rows, top);
  if (mipmaps == Texture::Mipmaps::Yes) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
}

/// The same for a whole picture. Its smaller copies are made here, which spares a driver without a GPU from making
/// a program to draw them before the first frame.
void UploadWholePremultiplied(GLuint texture, Bitmap pixels, Texture::Mipmaps mipmaps) {
  std::ranges::for_each(pixels.Pixels(), Premultiply);
  glBindTexture(GL_TEXTURE_2D, texture);
  UploadLevel(0, pixels, 0);
  GLint levels = 1;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
  for (int level = 1; mipmaps == Texture::Mipmaps::Yes && level < levels; ++level) {
    pixels = HalfSize(pixels);
    UploadLevel(level, pixels, 0);
  }
}

}  // namespace

unsigned Gpu::CreateTexture(IVec2 size, Texture::Mipmaps mipmaps) {
  Display::RequireContext();
  size = glm::max(size, 1);
  const int possible_levels = std::bit_width(static_cast<unsigned>(std::max(size.x, size.y)));
  const int levels = mipmaps == Texture::Mipmaps::Yes ? std::min(kMipmapLevels, possible_levels) : 1;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void Gpu::ReleaseTexture(unsigned texture) {
  ReleasedTextures().push_back(texture);
}

void Gpu::UploadRows(unsigned texture, const Bitmap& pixels, int top, int bottom, Texture::Mipmaps mipmaps) {
  Bitmap rows(pixels.Width(), bottom - top);
  rows.Paste(pixels, 0, -top);
  UploadPremultiplied(texture, std::move(rows), top, mipmaps);
}

void Gpu::UploadAll(unsigned texture, Bitmap pixels, Texture::Mipmaps mipmaps) {
  UploadWholePremultiplied(texture, std::move(pixels), mipmaps);
}

Bitmap Gpu::ReadTexture(unsigned texture, IVec2 size) {
  const Framebuffer source(texture);
  Bitmap bitmap(size.x, size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  std::ranges::for_each(bitmap.Pixels(), Straighten);
  return bitmap;
}

void Gpu::DrawToTexture(const DrawList& list, unsigned texture) {
  PrepareTextures(list);
  Framebuffer target(texture);
  target.AddStencil(list.size);
  Player(list, target.Name()).Play();
}

void Gpu::DrawToWindow(const DrawList& list) {
  PrepareTextures(list);
  Resources& resources = GetResources();
  // A driver that does not hold the program back at each picture shown would otherwise let frames pile up, each
  // holding its own copy of the vertices, until memory runs short. One frame may still be drawn while the next is made.
  if (resources.frame_done) {
    glClientWaitSync(resources.frame_done, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimit);
    glDeleteSync(resources.frame_done);
  }
  ClearWindow();
  Player(list, kWindowFramebuffer, Screen::Origin()).Play();
  resources.frame_done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Gpu::Finish() {
  Display::RequireContext();
  glFinish();
}

}  // namespace lh
