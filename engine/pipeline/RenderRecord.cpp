/*
 * Collects a frame's commands in one static list, each stamped with the current camera, and the
 * drawn renderers in a second list that draw commands index into. The first add after the frame
 * count changes empties both, so a draw's range is valid just for the frame that recorded it.
 */
#include "engine/pipeline/RenderRecord.h"

#include "engine/scene/World.h"

namespace engine {
namespace {

struct Record {
    std::vector<RenderRecord::Entry> entries;
    std::vector<Renderer*> drawn;
    long long frame = -1;
    int camera = -1;
};

Record& record() {
    static Record frame;
    return frame;
}

void startFrameIfNew() {
    Record& r = record();
    const World* world = World::Current();
    // Without a world the frame counts as 0, so entries keep collecting until Clear or a world
    // with another count.
    const long long frame = world != nullptr ? world->time().frameCount : 0;
    if (frame == r.frame) return;
    r.frame = frame;
    r.entries.clear();
    r.drawn.clear();
}

}  // namespace

void RenderRecord::Add(int bufferNameId, const RenderCommand& command) {
    startFrameIfNew();
    record().entries.push_back({record().camera, bufferNameId, command});
}

void RenderRecord::AddDraw(int bufferNameId, RenderCommand command, const std::vector<Renderer*>& drawn) {
    startFrameIfNew();
    Record& r = record();
    // Taken before the insert: with 3 renderers listed, a draw of 2 gets first 3 and count 2, and
    // DrawnBy returns positions 3 and 4.
    command.drawnFirst = static_cast<int>(r.drawn.size());
    command.drawnCount = static_cast<int>(drawn.size());
    r.drawn.insert(r.drawn.end(), drawn.begin(), drawn.end());
    r.entries.push_back({r.camera, bufferNameId, command});
}

const std::vector<RenderRecord::Entry>& RenderRecord::entries() { return record().entries; }

std::vector<Renderer*> RenderRecord::DrawnBy(const RenderCommand& draw) {
    const auto& drawn = record().drawn;
    if (draw.drawnFirst < 0 || static_cast<size_t>(draw.drawnFirst + draw.drawnCount) > drawn.size()) return {};
    return {drawn.begin() + draw.drawnFirst, drawn.begin() + draw.drawnFirst + draw.drawnCount};
}

std::vector<RenderRecord::Entry> RenderRecord::Of(RenderOp op) {
    std::vector<Entry> found;
    for (const Entry& entry : record().entries) {
        if (entry.command.op == op) found.push_back(entry);
    }
    return found;
}

void RenderRecord::SetCurrentCamera(int cameraId) { record().camera = cameraId; }
int RenderRecord::currentCamera() { return record().camera; }

// The current camera is kept, so clearing during a render does not lose its tag.
void RenderRecord::Clear() {
    record().entries.clear();
    record().drawn.clear();
    record().frame = -1;
}

}  // namespace engine
