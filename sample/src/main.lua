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

-- A sprite widget bound to an atlas from a bundle, with the loading placeholder while it loads.
local function bindIcon(state)
    local widget = GameObject.New("SampleIcon"):AddComponent("SpriteWidget")
    ResCache.SetUISpriteAsync(widget, "ui/icons/icons", "icon", function(ok, atlas, loader)
        state.icon = string.format("%s from %s (placeholder %s, %d holder reference)",
            ok and widget.spriteName or "nothing", ok and atlas.name or "no atlas",
            widget.transform:Find("loading_sprite") and "shown" or "gone", loader and loader.RefCount or 0)
    end, true)
end

-- Music from the first frame; a second after, the next track takes over while the first fades
-- out, and a click plays from the sound-effect pool.
local function playSounds(state)
    local audio = AudioManager.Instance
    audio:PlayBGM("music/bgm_a")
    print("music: music/bgm_a starts")
    VQRCo.WaitForTime(1, function()
        audio:PlayBGM("music/bgm_b")
        print("music: music/bgm_b takes over, music/bgm_a fades out over a second")
        local click = audio:GetEmptyAudioInfo()
        if click then
            click.Path = "sound/click"
            state.clickHandle = audio:PlaySFX(click)
            state.click = click
        end
        print(string.format("sound effect: sound/click on slot %d, handle %d",
            click and click.index or -1, state.clickHandle or -1))
    end, "sample.music")
end

-- An effect from a bundle plays its particle systems with its sound; its finish timer reports
-- the end.
local function playEffect(state)
    ResCache.LoadInstanceGameObject("effects/hit", function(ok, effect)
        if not ok then
            print("effect: effects/hit did not load")
            return
        end
        local started = Time.time
        local controller = effect:GetComponent("ParticleController")
        effect:GetComponent("LuaParticleEvent").complete = function(ended)
            state.effectEnded = true
            print(string.format("effect: %s ended after %.1f s", ended.name, Time.time - started))
        end
        controller:Restart()
        local sound = controller.AudioInfo
        print(string.format("effect: %s plays %d particle systems with sound %s on slot %d", effect.name,
            #controller.particles, sound and sound.Path or "none", sound and sound.index or -1))
    end)
end

local function soundSummary(state)
    local click = state.click
    return string.format("music %s; click %s", AudioManager.Instance.MusicOn and "on" or "off",
        click and (click.Au.isPlaying and "still playing" or "ended, its slot freed") or "not played")
end

-- A small screen on the canvas kit: a button with a caption; each tap counts on the caption.
local function buildScreen(state)
    local system = GameObject.New("EventSystem")
    system:AddComponent("EventSystem")
    system:AddComponent("StandaloneInputModule")
    local canvas = GameObject.New("SampleCanvas")
    canvas:AddComponent("RectTransform")
    canvas:AddComponent("Canvas")
    canvas:AddComponent("GraphicRaycaster")
    local button = UGUITools.AddChild(canvas, "SampleButton")
    button:AddComponent("RectTransform").sizeDelta = {x = 240, y = 80}
    button:AddComponent("Image")
    button:AddComponent("Button")
    local caption = UGUITools.AddChild(button, "Caption")
    caption:AddComponent("RectTransform").sizeDelta = {x = 240, y = 80}
    local label = caption:AddComponent("Text")
    label.raycastTarget = false
    label.text = "Tap me"
    state.taps = 0
    UIEventUtils.BtnClick(button, function()
        state.taps = state.taps + 1
        label.text = string.format("Tapped %d", state.taps)
        print("sample screen: " .. label.text)
    end)
end

-- The framework's loading screen fills while the game starts; a second in, it closes and an
-- alert of the framework greets the player, who closes it with its button.
local ALERT_AFTER = 1

local function finishLoading(state)
    UIManager.SetLoadingVersion("1.0.0")
    UIManager.SetLoadingMessage("Loading the sample game")
    UIManager.SetLoadingProgress(1, 2, false)
    VQRCo.WaitForTime(ALERT_AFTER, function()
        UIManager.Close("ui_loading")
        state.alert = "shown"
        UIManager.ShowConfirmAlert("Sample game", "Welcome to the sample game", "OK", false, function(ok)
            state.alert = ok and "closed with OK" or "closed"
            print(string.format("alert: %s, still open %s", state.alert, tostring(UIManager.IsOpen("ui_alert"))))
        end, nil, true)
        print("alert: shown, open " .. tostring(UIManager.IsOpen("ui_alert")))
    end, "sample.alert")
end

local function summary(state, ticker, mover)
    local p = mover.transform.localPosition
    print(string.format("summary: run %d, %d frames, %d beats, mover at (%g, %g, %g), file round trip %s",
        state.runs, ticker.frames, state.beats, p.x, p.y, p.z, state.fileOk and "ok" or "failed"))
    local shader = ShaderCache.LoadShader("UI/Default")
    print(string.format("icon: %s; UI shader %s", state.icon or "not bound", shader and shader.name or "missing"))
    print("sound: " .. soundSummary(state))
    print(string.format("screen: the button was tapped %d times", state.taps))
    print("alert: " .. (state.alert or "not shown"))
    local fonts = FontInit.Instance
    print(string.format("fonts: %s", fonts and ("fallbacks for " .. tostring(fonts.language)) or "not loaded"))
end

-- The graphics options a settings screen offers, on the pipeline the start-up installed.
local function tunePipeline()
    if not UrpSetting.GetUrpAsset() then
        print("pipeline: none installed")
        return
    end
    UrpSetting.renderScale = 0.8
    UrpSetting.mainLightShadowmapResolution = 1000
    print(string.format("pipeline: render scale %g, shadow map %d, %d cascade(s), post-processing %s",
        UrpSetting.renderScale, UrpSetting.mainLightShadowmapResolution, UrpSetting.shadowCascadeCount,
        UrpSetting.postProcessOpen and "on" or "off"))
end

function main()
    print(string.format("sample game: language %s, platform %s",
        VQRUtils.GetGameLang(), VQRDef.GetBuildPlatformName()))
    local state = {runs = countRuns(), beats = 0, fileOk = fileRoundTrip()}
    local mover = makeMover()
    local ticker = FrameTicker.new()
    UpdateBeat:Add(ticker.update, ticker)
    startBeats(state)
    bindIcon(state)
    playSounds(state)
    playEffect(state)
    buildScreen(state)
    finishLoading(state)
    tunePipeline()
    VQRCo.WaitForTime(SUMMARY_AFTER, function() summary(state, ticker, mover) end, "sample.summary")
end
