/*
 * Gives scripts one object through which to control a UI skeleton. Commands go through Skeleton(),
 * which finds and hooks the graphic on demand, while most queries go through Started(), which
 * demands that it is already known. Play and its variants set an entry on a track; listeners
 * attach to the entry then on track 0, so they have to be added after the animation is set. Update
 * advances the graphic each frame, and the hook on its completed update applies image swaps that
 * were waiting for a texture.
 */
#include "ui/animation/SpineAnim.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"

namespace {

using namespace engine::skeleton;

[[noreturn]] void scriptError(const std::string& what) { throw std::logic_error("SpineAnim: " + what); }

}  // namespace

SkeletonGraphic& SpineAnim::Skeleton() {
    if (!a) a = gameObject()->GetComponent<SkeletonGraphic>();
    if (!a) scriptError("no skeleton component on " + gameObject()->name());
    // Start hooks the graphic too, but a script may call in before Start has run; repeating the
    // call costs nothing, since Hook returns at once for a graphic it knows.
    Hook(*a);
    if (a->GetState() == nullptr) scriptError("the skeleton on " + gameObject()->name() + " has no data");
    return *a;
}

SkeletonGraphic& SpineAnim::Started() const {
    if (!a) scriptError("used before it started (no skeleton component yet)");
    if (a->GetState() == nullptr) scriptError("the skeleton has no data");
    return *a;
}

// Returns the entry playing now. What callers set on it, such as a listener or a time scale,
// belongs to that entry and not to the one a later Play creates.
TrackEntry& SpineAnim::Current() const {
    TrackEntry* entry = Started().GetTrackEntry(0);
    if (entry == nullptr) scriptError("nothing plays on track 0");
    return *entry;
}

void SpineAnim::Hook(SkeletonGraphic& graphic) {
    // Without this test each call of Skeleton() would add one more listener. The raw pointer is
    // only compared, not followed.
    if (hooked_ == &graphic) return;
    hooked_ = &graphic;
    // The graphic may outlive this player or be exchanged for another, so the listener holds a
    // checked reference and acts only for the graphic still kept in `a`.
    graphic.AddUpdateComplete([self = engine::Ref<SpineAnim>(this)](SkeletonGraphic& g) {
        if (self && self->a.get() == &g) self->ApplyWaiting();
    });
}

void SpineAnim::Start() {
    a = gameObject()->GetComponent<SkeletonGraphic>();
    b = gameObject()->GetComponent<SkeletonRenderSeparator>();
    if (a) Hook(*a);
}

void SpineAnim::Update() {
    if (a) a->Update(engine::Time::deltaTime());
}

void SpineAnim::Play(const std::string& name, int times) {
    SkeletonGraphic& skeleton = Skeleton();
    skeleton.freeze = false;
    b = gameObject()->GetComponent<SkeletonRenderSeparator>();
    // A count of 0 asks for looping; other counts set the animation without it.
    skeleton.SetAnimation(0, name, times == 0);
    // A step of zero time and a mesh update show the first pose now and not at the next frame.
    skeleton.Update(0);
    skeleton.UpdateMesh();
    needTimes = times;
    count = 0;
}

void SpineAnim::PlayAtTime(const std::string& name, int times, float trackTime) {
    // Clears the tracks first, so animations left on other tracks do not run beside the new one;
    // Play leaves those tracks alone.
    Stop();
    SkeletonGraphic& skeleton = Skeleton();
    if (TrackEntry* entry = skeleton.SetAnimation(0, name, times == 0)) entry->trackTime = trackTime;
    skeleton.freeze = false;
    needTimes = times;
    count = 0;
}

// Whole seconds only: frame 45 poses at 1 s.
void SpineAnim::PauseAtFrame(const std::string& name, int frame) {
    Stop();
    SkeletonGraphic& skeleton = Skeleton();
    skeleton.freeze = false;
    skeleton.SetAnimation(0, name, false);
    skeleton.Update(static_cast<float>(frame / 30));
    skeleton.UpdateMesh();
    // Frozen only after the step and the mesh update, so that the pose held is the requested one.
    skeleton.freeze = true;
}

void SpineAnim::SetReverse() { Current().timeScale = -1; }

void SpineAnim::Stop() { Skeleton().GetState()->ClearTracks(); }

void SpineAnim::Pause() { Skeleton().freeze = true; }

void SpineAnim::Resume() { Skeleton().freeze = false; }

void SpineAnim::PlayOnTrack(int track, const std::string& name, int times) {
    AnimationState* state = Skeleton().GetState();
    state->ClearTrack(track);
    TrackEntry* entry = state->SetAnimation(track, name, times == 0);
    if (entry == nullptr || times != 1) return;
    // A single play empties its track when it completes. The lambda holds the graphic and not the
    // player, so the cleanup still works if the player goes first.
    entry->AddComplete([skeleton = a, track](TrackEntry&) {
        if (skeleton && skeleton->GetState() != nullptr) skeleton->GetState()->ClearTrack(track);
    });
}

void SpineAnim::AddCompleteListener(const std::string&, CompleteDelegate callback) {
    Current().AddComplete([self = engine::Ref<SpineAnim>(this), callback = std::move(callback)](TrackEntry&) {
        // needTimes is 0 for a looping play, so the callback does not run then. With needTimes 1,
        // the first completion raises count to 1 and runs it.
        if (!self || self->needTimes <= 0) return;
        ++self->count;
        if (self->count >= self->needTimes && callback) callback();
    });
}

void SpineAnim::AddEvent(SpineEventDelegate callback) {
    Current().AddEvent([callback = std::move(callback)](TrackEntry&, const EventData& event) {
        if (callback) callback(event);
    });
}

std::shared_ptr<AnimationStateData> SpineAnim::GetSkeletonAnimation() { return Started().GetState()->sharedData(); }

const BoneData* SpineAnim::GetBone(const std::string& boneName) {
    return Started().skeleton()->data().FindBone(boneName);
}

const SlotData* SpineAnim::GetSlot(const std::string& slotName) {
    return Started().skeleton()->data().FindSlot(slotName);
}

const EventData* SpineAnim::FindEvent(const std::string& eventName) {
    return Started().skeleton()->data().FindEvent(eventName);
}

float SpineAnim::GetAnimationTime(const std::string& name) {
    const Animation* animation = Started().skeleton()->data().FindAnimation(name);
    // An unknown name is a script error here, so HasAnimationName is the way to ask first.
    if (animation == nullptr) scriptError("no animation named " + name);
    return animation->duration;
}

bool SpineAnim::HasAnimationName(const std::string& name) {
    return Started().skeleton()->data().FindAnimation(name) != nullptr;
}

void SpineAnim::SetMaterial(std::shared_ptr<engine::Material> material) { Skeleton().setMaterial(std::move(material)); }

void SpineAnim::Initialize() {
    SkeletonGraphic& skeleton = Skeleton();
    // Works from the source outwards: atlases and cached data are cleared, the skeleton data is
    // read again, and only then is the graphic rebuilt from it. Another order would rebuild from
    // the old data.
    for (const auto& atlas : skeleton.skeletonDataAsset->atlasAssets) {
        if (atlas) atlas->Clear();
    }
    skeleton.skeletonDataAsset->Clear();
    skeleton.skeletonDataAsset->GetSkeletonData(true);
    skeleton.Initialize(true);
}

void SpineAnim::SetAlpha(float value) { Skeleton().SetAlpha(value); }

void SpineAnim::setFillColor(const engine::Color& color) {
    fillColor = color;
    Skeleton().setColor(color);
}

float SpineAnim::TimeScale() { return Started().timeScale; }

void SpineAnim::setTimeScale(float value) { Started().timeScale = value; }

void SpineAnim::setIsUseGrayMat(bool on) { Skeleton().setIsUseGrayMat(on); }

engine::Component* SpineAnim::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<SpineAnim>();
    copy->setEnabled(enabled());
    // These still refer to the source's components until RemapReferences runs. The hook and the
    // waiting swaps are not copied; the copy adds its own hook on its first use.
    copy->a = a;
    copy->b = b;
    copy->effName = effName;
    copy->fillColor = fillColor;
    copy->needTimes = needTimes;
    return copy;
}

void SpineAnim::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(a);
    remap.Apply(b);
}
