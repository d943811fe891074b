/*
 * Declares the outline's parameters with their defaults and limits; EdgeDetectRenderPass fetches
 * the block from the camera's volume stack and copies the values to its material.
 */
#pragma once
#include "engine/pipeline/VolumeComponent.h"

// The toon outline's settings as a post-processing block, so scene volumes blend and switch it.
class EdgeDetectBlock final : public engine::VolumeComponent {
public:
    EdgeDetectBlock() {
        // The list holds addresses of the members below, so a new parameter must be added here as
        // well as declared.
        AddParameters({&enableEffect, &scale, &depthThreshold, &normalThreshold, &depthNormalThreshold,
                       &depthNormalThresholdScale, &edgeColor});
    }

    engine::BoolParameter enableEffect{true};
    engine::ClampedIntParameter scale{1, 0, 10};
    engine::ClampedFloatParameter depthThreshold{0.8f, 0, 1};
    engine::ClampedFloatParameter normalThreshold{0.4f, 0, 1};
    engine::ClampedFloatParameter depthNormalThreshold{0.66f, 0, 1};
    engine::ClampedFloatParameter depthNormalThresholdScale{7, 0, 20};
    engine::ColorParameter edgeColor{engine::Color{0, 0, 0, 1}};

    // When this is false, EdgeDetectRenderPass::Execute returns before drawing anything.
    bool IsActive() const override { return enableEffect.value(); }
    bool IsTileCompatible() const override { return false; }
};
