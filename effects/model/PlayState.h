#pragma once

// The state of a timed pair, a model's clip and a projectile flight.
enum class PlayState : int { STOP = 0, PLAYING = 1, PAUSE = 2, WAITING = 3 };
