-- Entry script of the sample game: the classes a game reaches for first.
local FrameTicker = require("frame_ticker")

local SUMMARY_AFTER = 3
local BEAT_EVERY = 0.5

local function countRuns()
    local runs = PlayerPrefs.GetInt("sample.runs", 0) + 1
    PlayerPrefs.SetInt("sample.runs", runs)
    PlayerPrefs.Save()
    return runs
end

local function makeMover()
    local mover = GameObject.New("SampleMover")
    mover:SetLocalPosition(1, 2, 3)
    mover:X(5)
    mover:AddLocalPosition(0, 1, 0)
    return mover
end

local function fileRoundTrip()
    local text = "written by the sample game"
    local written = FileUtils.WriteFile("sample/hello.txt", text)
    return written and FileUtils.ReadFileStringInData("sample/hello.txt") == text
end

-- A named wait that registers itself again each time it runs.
local function startBeats(state)
    local function beat()
        state.beats = state.beats + 1
        VQRCo.WaitForTime(BEAT_EVERY, beat, "sample.beat")
    end
    VQRCo.WaitForTime(BEAT_EVERY, beat, "sample.beat")
end

local function summary(state, ticker, mover)
    local p = mover.transform.localPosition
    print(string.format("summary: run %d, %d frames, %d beats, mover at (%g, %g, %g), file round trip %s",
        state.runs, ticker.frames, state.beats, p.x, p.y, p.z, state.fileOk and "ok" or "failed"))
end

function main()
    print(string.format("sample game: language %s, platform %s",
        VQRUtils.GetGameLang(), VQRDef.GetBuildPlatformName()))
    local state = {runs = countRuns(), beats = 0, fileOk = fileRoundTrip()}
    local mover = makeMover()
    local ticker = FrameTicker.new()
    UpdateBeat:Add(ticker.update, ticker)
    startBeats(state)
    VQRCo.WaitForTime(SUMMARY_AFTER, function() summary(state, ticker, mover) end, "sample.summary")
end
