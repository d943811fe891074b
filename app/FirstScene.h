#pragma once
#include "core/FPSCounter.h"
#include "core/VQRApp.h"
#include "core/VQRCore.h"
#include "core/VQRScheduler.h"
#include "engine/scene/Ref.h"

// The singletons of the first scene, as the client and the start-up tests build it.
struct FirstScene {
    engine::Ref<VQRApp> app;
    engine::Ref<VQRCore> core;
    engine::Ref<VQRScheduler> scheduler;
    engine::Ref<FPSCounter> fps;
};

// Creates the first scene in the current world: every singleton wakes here, and VQRApp starts
// on the first frame.
FirstScene BuildFirstScene();
