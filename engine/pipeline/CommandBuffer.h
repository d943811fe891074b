#pragma once
#include <string_view>
#include <vector>

#include "engine/pipeline/RenderCommand.h"

namespace engine {

class Material;

// A list of render operations recorded now and run when a render context executes it. Its
// storage is kept across Clear, so a pooled buffer records a frame without allocating.
class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string_view name) { setName(name); }

    std::string_view name() const { return ShaderProperty::Name(nameId_); }
    int nameId() const { return nameId_; }
    void setName(std::string_view name) { nameId_ = ShaderProperty::ToID(name); }

    const std::vector<RenderCommand>& commands() const { return commands_; }
    void Clear() { commands_.clear(); }

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    void SetRenderTarget(const RenderTargetIdentifier& color,
                         const RenderTargetIdentifier& depth = RenderTargetIdentifier{});
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              Material* material = nullptr, int pass = 0);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);
    void SetGlobalFloat(int nameId, float value);
    void SetGlobalVector(int nameId, const Vector4& value);
    void SetGlobalMatrix(int nameId, const Matrix4x4& value);
    void EnableShaderKeyword(std::string_view keyword);
    void DisableShaderKeyword(std::string_view keyword);
    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

private:
    RenderCommand& Add(RenderOp op);

    int nameId_ = ShaderProperty::ToID("");
    std::vector<RenderCommand> commands_;
};

// Command buffers handed out and taken back, so passes reuse their storage frame after frame.
class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string_view name);
    static void Release(CommandBuffer* buffer);
    // Buffers handed out and not yet given back.
    static int outstanding();

    // A buffer from the pool for one scope, given back on every way out of it.
    class Scoped {
    public:
        explicit Scoped(std::string_view name) : buffer_(Get(name)) {}
        ~Scoped() { Release(buffer_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
        CommandBuffer& operator*() const { return *buffer_; }
        CommandBuffer* operator->() const { return buffer_; }

    private:
        CommandBuffer* buffer_;
    };
};

}  // namespace engine
