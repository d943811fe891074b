#pragma once

namespace engine::java {

// The engine's player class on the Java side and its static field holding the app's current
// activity, on which the app's Java services are called.
constexpr const char* kPlayerClass = "com.vqr.engine.GamePlayer";
constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace engine::java
