/*
 * Records rendering work as a list of commands and recycles the buffers that hold it. Each
 * recording method appends one command through Add and fills in the fields its operation needs;
 * nothing is executed here. Some fields serve different purposes from one operation to the next,
 * so a reader must look at op first. The pool lends out cleared buffers and counts those still in
 * use, so each Get needs a matching Release.
 */
#include "engine/pipeline/CommandBuffer.h"

#include <algorithm>
#include <memory>

namespace engine {

// The switch has no default, so compilers that warn about unhandled enumerators can point out an
// operation added without a name. The final return covers values outside the enum's list.
const char* ToString(RenderOp op) {
    switch (op) {
        case RenderOp::GetTemporaryRT: return "GetTemporaryRT";
        case RenderOp::ReleaseTemporaryRT: return "ReleaseTemporaryRT";
        case RenderOp::SetRenderTarget: return "SetRenderTarget";
        case RenderOp::ClearRenderTarget: return "ClearRenderTarget";
        case RenderOp::Blit: return "Blit";
        case RenderOp::SetGlobalTexture: return "SetGlobalTexture";
        case RenderOp::SetGlobalFloat: return "SetGlobalFloat";
        case RenderOp::SetGlobalVector: return "SetGlobalVector";
        case RenderOp::SetGlobalMatrix: return "SetGlobalMatrix";
        case RenderOp::EnableKeyword: return "EnableKeyword";
        case RenderOp::DisableKeyword: return "DisableKeyword";
        case RenderOp::DrawRenderers: return "DrawRenderers";
        case RenderOp::DrawMesh: return "DrawMesh";
        case RenderOp::BeginSample: return "BeginSample";
        case RenderOp::EndSample: return "EndSample";
    }
    return "?";
}

// Callers fill in the returned entry before appending another, since growing a list can move its
// entries.
RenderCommand& CommandBuffer::Add(RenderOp op) {
    RenderCommand& command = commands_.emplace_back();
    command.op = op;
    return command;
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    RenderCommand& command = Add(RenderOp::GetTemporaryRT);
    command.nameId = nameId;
    command.descriptor = descriptor;
    command.filter = filter;
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) { Add(RenderOp::ReleaseTemporaryRT).nameId = nameId; }

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    RenderCommand& command = Add(RenderOp::SetRenderTarget);
    // The colour target travels in destination and the depth target in source, so for this
    // operation source is not something to read from.
    command.destination = color;
    command.source = depth;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    RenderCommand& command = Add(RenderOp::ClearRenderTarget);
    // The two flags are independent, and the colour is recorded even when clearColor is false.
    command.clearDepth = clearDepth;
    command.clearColor = clearColor;
    command.color = color;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         Material* material, int pass) {
    RenderCommand& command = Add(RenderOp::Blit);
    command.source = source;
    command.destination = destination;
    command.material = material;
    command.pass = pass;
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture) {
    RenderCommand& command = Add(RenderOp::SetGlobalTexture);
    command.nameId = nameId;
    // The texture to publish uses the source field, as a blit's input does.
    command.source = texture;
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    RenderCommand& command = Add(RenderOp::SetGlobalFloat);
    command.nameId = nameId;
    // A float shares the vector field: 0.5 is stored as {0.5, 0, 0, 0}, so only the first
    // component carries it.
    command.value = {value, 0, 0, 0};
}

void CommandBuffer::SetGlobalVector(int nameId, const Vector4& value) {
    RenderCommand& command = Add(RenderOp::SetGlobalVector);
    command.nameId = nameId;
    command.value = value;
}

void CommandBuffer::SetGlobalMatrix(int nameId, const Matrix4x4& value) {
    RenderCommand& command = Add(RenderOp::SetGlobalMatrix);
    command.nameId = nameId;
    command.matrix = value;
}

void CommandBuffer::EnableShaderKeyword(std::string_view keyword) {
    // The command holds an integer rather than the text. Keywords and sample names get their ids
    // from the same ToID as shader properties, so nameId means something only together with op.
    Add(RenderOp::EnableKeyword).nameId = ShaderProperty::ToID(keyword);
}

void CommandBuffer::DisableShaderKeyword(std::string_view keyword) {
    Add(RenderOp::DisableKeyword).nameId = ShaderProperty::ToID(keyword);
}

void CommandBuffer::BeginSample(std::string_view name) { Add(RenderOp::BeginSample).nameId = ShaderProperty::ToID(name); }
void CommandBuffer::EndSample(std::string_view name) { Add(RenderOp::EndSample).nameId = ShaderProperty::ToID(name); }

namespace {

// free owns the idle buffers. A lent buffer belongs to its borrower and appears here only as a
// number in outstanding.
struct BufferPool {
    std::vector<std::unique_ptr<CommandBuffer>> free;
    int outstanding = 0;
};

BufferPool& bufferPool() {
    static BufferPool pool;
    return pool;
}

}  // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    BufferPool& pool = bufferPool();
    std::unique_ptr<CommandBuffer> buffer;
    if (pool.free.empty()) {
        buffer = std::make_unique<CommandBuffer>();
        // Makes room for eight returned buffers before the list has to grow. Once that capacity
        // exists, the call does nothing.
        pool.free.reserve(8);
    } else {
        // The buffer returned last goes out first; taking from the back avoids shifting the
        // others.
        buffer = std::move(pool.free.back());
        pool.free.pop_back();
    }
    buffer->Clear();
    buffer->setName(name);
    ++pool.outstanding;
    // Ownership leaves with the raw pointer, so a buffer that is never given back to Release is
    // leaked and stays counted.
    return buffer.release();
}

// Takes ownership back, so pass a buffer from Get and pass it once: a second release would put the
// same pointer in the list twice. Null is ignored and leaves the count alone.
void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (buffer == nullptr) return;
    BufferPool& pool = bufferPool();
    buffer->Clear();
    pool.free.emplace_back(buffer);
    --pool.outstanding;
}

// Two Gets and one Release leave 1; a value of 0 means that everything lent out has come back.
int CommandBufferPool::outstanding() { return bufferPool().outstanding; }

}  // namespace engine
