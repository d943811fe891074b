#include "app/SubsystemWiring.h"

#include "audio/AudioManager.h"
#include "audio/lua/AudioExports.h"
#include "engine/audio/AudioComponents.h"
#include "engine/widgets/WidgetSound.h"
#include "resources/ResModuleHooks.h"

// The audio manager has no frame of its own: the resource module's tick and reset drive it.
void WireAudio(StartupHooks& hooks) {
    AudioExports::Register();
    hooks.loadSfxObj = [] { AudioManager::Instance()->LoadSFXObj(); };
    ResModuleHooks& resources = ResModuleHooks::Get();
    resources.audioManagerUpdate = [] { AudioManager::Instance()->Update(); };
    resources.audioManagerReset = &AudioManager::Reset;
    engine::WidgetSound::SetPlayer(&AudioManager::PlayWidgetSound);
    // The slot template carries an audio source.
    engine::RegisterAudioComponents();
}
