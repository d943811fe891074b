#pragma once

namespace engine {

// Registers the particle system with the template registry, so effect templates can carry it:
//   {"main": {"duration": 5, "loop": true, "playOnAwake": true, "simulationSpeed": 1,
//             "maxParticles": 1000, "scalingMode": "Local",
//             "startDelay": v, "startLifetime": v, "startSpeed": v, "startSize": v,
//             "gravityModifier": v},
//    "shape": {"enabled": true, "radius": 1, "scale": [x, y, z]},
//    "customData": {"enabled": false}}
// every member optional, where a value v is a number, {"min": a, "max": b}, or
// {"curve": [key...], "multiplier": m} or {"curveMin": [key...], "curveMax": [key...],
// "multiplier": m} with keys {"time", "value", "inTangent", "outTangent"}. Safe to call more
// than once.
void RegisterParticleComponents();

}  // namespace engine
