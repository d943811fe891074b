-- Counts frames and prints the count once per second of game time.
local FrameTicker = {}
FrameTicker.__index = FrameTicker

function FrameTicker.new()
    return setmetatable({frames = 0, elapsed = 0, seconds = 0}, FrameTicker)
end

-- An UpdateBeat listener: (self, deltaTime, unscaledDeltaTime).
function FrameTicker:update(deltaTime)
    self.frames = self.frames + 1
    self.elapsed = self.elapsed + deltaTime
    if self.elapsed >= 1 then
        self.elapsed = self.elapsed - 1
        self.seconds = self.seconds + 1
        print(string.format("second %d: %d frames", self.seconds, self.frames))
    end
end

return FrameTicker
