/*
 * Keeps temporary render textures in one static pool and hands them out again when a request has
 * an equal descriptor. GetTemporary marks an entry taken and ReleaseTemporary marks it free; the
 * overloads with a name id also use a binding, so a texture can be found and given back by that
 * id. EndFrame has to run once per frame: it takes back what is still taken, drops the bindings,
 * advances the frame counter and destroys textures left idle too long.
 */
#include "engine/pipeline/RenderTexturePool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/pipeline/ShaderProperty.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

struct Entry {
    std::shared_ptr<RenderTexture> texture;
    bool taken = false;
    long long lastUsedFrame = 0;
};

struct Binding {
    int nameId;
    RenderTexture* texture;
};

struct Pool {
    std::vector<Entry> entries;
    std::vector<Binding> bindings;
    long long frame = 0;
    int created = 0;
    int leaked = 0;
};

Pool& pool() {
    static Pool temporaries;
    return temporaries;
}

Entry* entryOf(const RenderTexture* texture) {
    for (Entry& entry : pool().entries) {
        if (entry.texture.get() == texture) return &entry;
    }
    return nullptr;
}

// A free texture with the same name wins over the first free one with an equal descriptor, so a
// reused texture may carry another name than the one asked for. The returned reference is good
// only until the entries vector changes; the texture itself stays put, being held by shared_ptr.
Entry& freeEntry(const RenderTextureDescriptor& descriptor, std::string_view name) {
    Pool& p = pool();
    Entry* fallback = nullptr;
    for (Entry& entry : p.entries) {
        if (entry.taken || entry.texture->descriptor() != descriptor) continue;
        if (entry.texture->name() == name) return entry;
        if (fallback == nullptr) fallback = &entry;
    }
    if (fallback != nullptr) return *fallback;
    ++p.created;
    return p.entries.emplace_back(Entry{std::make_shared<RenderTexture>(std::string(name), descriptor)});
}

void unbind(int nameId) {
    std::erase_if(pool().bindings, [nameId](const Binding& binding) { return binding.nameId == nameId; });
}

}  // namespace

RenderTexture* RenderTexturePool::GetTemporary(const RenderTextureDescriptor& descriptor, FilterMode filter,
                                               std::string_view name) {
    Entry& entry = freeEntry(descriptor, name);
    entry.taken = true;
    entry.lastUsedFrame = pool().frame;
    entry.texture->filterMode = filter;
    entry.texture->Create();
    return entry.texture.get();
}

void RenderTexturePool::ReleaseTemporary(RenderTexture* texture) {
    Entry* entry = entryOf(texture);
    // Null, a texture from outside the pool and a second release all end here without effect.
    if (entry == nullptr || !entry->taken) return;
    entry->taken = false;
    entry->lastUsedFrame = pool().frame;
    std::erase_if(pool().bindings, [texture](const Binding& binding) { return binding.texture == texture; });
}

RenderTexture* RenderTexturePool::GetTemporary(int nameId, const RenderTextureDescriptor& descriptor,
                                               FilterMode filter) {
    // Giving the old texture back first keeps one binding per id and lets the same texture be
    // picked again when the descriptor is unchanged.
    ReleaseTemporary(nameId);
    RenderTexture* texture = GetTemporary(descriptor, filter, ShaderProperty::Name(nameId));
    pool().bindings.push_back({nameId, texture});
    return texture;
}

void RenderTexturePool::ReleaseTemporary(int nameId) {
    if (RenderTexture* texture = Bound(nameId)) ReleaseTemporary(texture);
    unbind(nameId);
}

RenderTexture* RenderTexturePool::Bound(int nameId) {
    for (const Binding& binding : pool().bindings) {
        if (binding.nameId == nameId) return binding.texture;
    }
    return nullptr;
}

void RenderTexturePool::EndFrame() {
    Pool& p = pool();
    int leaks = 0;
    for (Entry& entry : p.entries) {
        if (!entry.taken) continue;
        ++leaks;
        entry.taken = false;
        entry.lastUsedFrame = p.frame;
    }
    p.bindings.clear();
    if (leaks > 0) {
        p.leaked += leaks;
        Debug::LogWarning(fmt::format("{0} temporary render texture(s) were not released this frame", leaks));
    }
    ++p.frame;
    // By now every entry is free. The counter has already advanced, so a texture last used in
    // frame 0 survives while the counter is at most 60 and goes in the call that moves it to 61.
    std::erase_if(p.entries, [&p](Entry& entry) {
        if (p.frame - entry.lastUsedFrame <= kKeepFrames) return false;
        Object::Destroy(entry.texture.get());
        return true;
    });
}

int RenderTexturePool::outstanding() {
    return static_cast<int>(std::count_if(pool().entries.begin(), pool().entries.end(),
                                          [](const Entry& entry) { return entry.taken; }));
}

int RenderTexturePool::created() { return pool().created; }
int RenderTexturePool::leaked() { return pool().leaked; }

void RenderTexturePool::ResetForTests() {
    for (Entry& entry : pool().entries) Object::Destroy(entry.texture.get());
    pool() = Pool{};
}

}  // namespace engine
