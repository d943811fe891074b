#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/DrawSettings.h"
#include "engine/pipeline/RenderTextureDescriptor.h"

namespace engine {

class Camera;
class PipelineAsset;
class PipelineRenderer;
class RenderTexture;
class VolumeStack;

// One camera's frame as the passes see it.
struct CameraData {
    Camera* camera = nullptr;
    CameraRenderData* extra = nullptr;
    PipelineRenderer* renderer = nullptr;
    CameraType cameraType = CameraType::Game;
    bool isSceneViewCamera = false;
    bool postProcessEnabled = false;
    float renderScale = 1;
    // The size and format of the camera's intermediate textures (its pixel size times the render scale).
    RenderTextureDescriptor cameraTargetDescriptor;
    // The camera's own target texture, null when it renders to the screen.
    RenderTexture* targetTexture = nullptr;
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
    SortingCriteria defaultOpaqueSortFlags = SortingCriteria::CommonOpaque;
    VolumeStack* volumeStack = nullptr;
};

struct RenderingData {
    CameraData cameraData;
    PipelineAsset* asset = nullptr;
    int maxAdditionalLights = 0;
    bool supportsMainLightShadows = false;
};

}  // namespace engine
