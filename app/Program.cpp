#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/AssetsLocator.h"
#include "app/Recording.h"
#include "app/ScratchFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StateSnapshot.h"
#include "engine/render/App.h"
#include "engine/render/Renderer.h"
#include "engine/view/Display.h"
#include "engine/view/Screen.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Core/LevelHandler.h"
#include "game/UI/UIManager.h"

namespace app {

namespace {

// Exit statuses: 2 when what the user gave is wrong (the command line, bad data, a recording,
// the folders named), 1 when the run could not do its work (no window or sound mixer, a file
// it writes that could not be written).
constexpr int kUserError = 2;
constexpr int kRunFailed = 1;
constexpr long long kDefaultHeadlessFrames = 600;
constexpr long long kProgressEvery = 1000;

// Everything one run needs, set up in order by ProgramRun::Start.
struct Run {
    const Options& options;
    std::ostream& out;
    std::ostream& err;
    InputSource* input;
    Recording replay;     // when --replay
    Recording recording;  // when --record
    std::string sceneName;
    uint64_t seed = 0;
    engine::SoundBank sounds;
};

int Fail(std::ostream& err, const std::string& message, int status = kUserError) {
    err << "stormlane: " << message << "\n";
    return status;
}

int FailRun(std::ostream& err, const std::string& message) {
    return Fail(err, message, kRunFailed);
}

// A window's run plays sound; a headless one only when it captures the mix.
bool PlaysSound(const Options& o) {
    return !o.headless || !o.audioCapture.empty();
}

uint64_t ChooseSeed(const Options& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return 1;  // headless runs repeat unless told otherwise
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The frames of one run: inputs in (replay, bots), the frame, inputs out (recording), the
// screenshot, progress. Returns false to stop.
class FrameDriver {
public:
    FrameDriver(Run& run, engine::Runtime& rt, engine::App* app) : _run(run), _rt(rt), _app(app) {}

    long long lastFrame() const {
        if (_run.options.frames) return *_run.options.frames;
        if (!_run.options.replay.empty()) return (long long)(_run.replay.frames.size());
        if (!_app || _run.options.headless) return kDefaultHeadlessFrames;
        return -1;  // a window runs until it is closed
    }

    double FrameTime(double measured) const {
        const uint64_t next = engine::Time::frameCount();  // frames run so far
        if (!_run.options.replay.empty() && next < _run.replay.frames.size())
            return _run.replay.frames[next].frameTime;
        if (_run.options.frameTime) return *_run.options.frameTime;
        if (!_app || _run.options.headless) return 1.0 / 60.0;
        return measured;
    }

    void BeforeFrame() {
        const uint64_t index = engine::Time::frameCount();  // 0-based index of the coming frame
        if (_run.input) _run.input->BeforeFrame(index + 1);
        // A headless run draws only the frame it takes a picture of.
        if (_app && _run.options.headless)
            if (auto* renderer = _rt.FindSystem<engine::Renderer>())
                renderer->enabled = (long long)(index + 1) == ScreenshotFrame();
        if (!_run.options.replay.empty() && index < _run.replay.frames.size()) {
            auto& input = _rt.System<engine::InputSystem>();
            for (const engine::InputEvent& e : _run.replay.frames[index].InOrder()) input.Inject(e);
        }
    }

    void AfterFrame(double frameTime) {
        if (!_run.options.record.empty()) {
            RecordedFrame f;
            f.frameTime = frameTime;
            for (const engine::InputEvent& e : _rt.System<engine::InputSystem>().eventsThisFrame())
                f.Add(e);
            _run.recording.frames.push_back(std::move(f));
        }
        const long long frame = (long long)engine::Time::frameCount();
        if (_app && !_run.options.screenshot.empty() && frame == ScreenshotFrame()) {
            if (_app->SaveScreenshot(_run.options.screenshot))
                _run.out << "screenshot: " << _run.options.screenshot << " (frame " << frame
                         << ")\n";
            else
                _screenshotFailed = true;
        }
        const long long last = lastFrame();
        if (last >= kProgressEvery && frame % kProgressEvery == 0)
            _run.err << "frame " << frame << "/" << last << " scene " << _rt.scene().name() << "\n";
    }

    bool Done() const {
        const long long last = lastFrame();
        return last >= 0 && (long long)engine::Time::frameCount() >= last;
    }
    bool screenshotFailed() const { return _screenshotFailed; }

private:
    long long ScreenshotFrame() const {
        if (_run.options.screenshotFrame) return *_run.options.screenshotFrame;
        return lastFrame();
    }
    Run& _run;
    engine::Runtime& _rt;
    engine::App* _app;
    bool _screenshotFailed = false;
};

// --autoplay: how each level the bot played ended (the end screen it reached, the level's kills
// and the run's time then), printed when the run stops, so a bot run says what it did.
class OutcomeWatch {
public:
    void AfterFrame() {
        const std::string_view screen = UIManager::ShownEndScreen();  // a literal: kept as is
        if (screen != _screen && screen != "none")
            _lines.push_back(Line(screen == "success" ? "won" : "lost"));
        _screen = screen;
    }
    void Print(std::ostream& out) const {
        for (const std::string& line : _lines) out << line << "\n";
        if (_screen == "none") out << Line("not finished") << "\n";
    }

private:
    static std::string Line(const std::string& outcome) {
        const nlohmann::json state = engine::StateSnapshot::Take();
        char line[160];
        std::snprintf(line, sizeof line, "autoplay: level %d %s, %d kills, at %.1f s (frame %lld)",
                      state.value(nlohmann::json::json_pointer("/level/index"), 0) + 1,
                      outcome.c_str(), state.value(nlohmann::json::json_pointer("/mobs/killed"), 0),
                      state.value("time", 0.0), state.value("frame", 0LL));
        return line;
    }
    std::string_view _screen = "none";
    std::vector<std::string> _lines;
};

// --autoplay: the game's bot plays through the real pointer path.
class AutoplaySource : public InputSource {
public:
    void BeforeFrame(uint64_t) override { _bot.BeforeFrame(); }

private:
    AutoplayBot _bot;
};

// One run of the program, in three parts so that a platform's frame loop can drive it: Start
// checks the inputs and sets everything up, Frame runs one frame, Finish leaves behind what the
// run writes. Members are declared in the order they are set up, so they go in reverse.
class ProgramRun {
public:
    // Keeps its own copy of the options: in a browser the run outlives main's.
    ProgramRun(const Options& options, std::ostream& out, std::ostream& err, InputSource* input)
        : _options(options), _run{_options, out, err, input, {}, {}, {}, 0, {}} {
        if (!_run.input && options.autoplay) _run.input = &_autoplay;
    }

    // The exit status when the run ends here (help, version, a bad input), else -1.
    int Start();
    // Runs one frame; false when the run is over.
    bool Frame();
    // The exit status.
    int Finish();
    // Whether frames follow the display (a window) rather than run as fast as they can.
    bool paced() const { return _app && !_run.options.headless; }

private:
    const Options _options;
    AutoplaySource _autoplay;
    Run _run;
    engine::Runtime _rt;
    ScratchFolder _scratch;
    // Declared after the folder, so it runs before the folder goes: nothing may keep writing
    // into a removed folder.
    struct ForgetScratch {
        bool active = false;
        ~ForgetScratch() {
            if (!active) return;
            engine::Preferences::Close();
            engine::DataDirectory::Set({});
        }
    } _forgetScratch;
    std::unique_ptr<engine::App> _app;
    std::unique_ptr<FrameDriver> _driver;
    OutcomeWatch _outcomes;
    std::chrono::steady_clock::time_point _previous, _due;
    int _failed = -1;  // the status of a run stopped by bad data
};

int ProgramRun::Start() {
    const Options& options = _run.options;
    std::ostream& out = _run.out;
    std::ostream& err = _run.err;
    Run& run = _run;
    engine::Runtime& rt = _rt;
    if (options.help) {
        out << UsageText();
        return 0;
    }
    if (options.version) {
        out << "stormlane " << STORMLANE_VERSION << "\n";
        return 0;
    }

    // 1. Inputs that can be wrong: the recording, the assets and every scene's data. Nothing
    //    is written before all of them are known good.
    if (!options.replay.empty()) {
        std::string error;
        if (!Recording::Load(options.replay, run.replay, error)) return Fail(err, error);
    }
    std::string error;
    std::filesystem::path assets = LocateAssets(options.assetsDir, error);
    if (assets.empty()) return Fail(err, error);
    engine::Assets::SetRoot(assets);

    try {
        auto source = std::make_unique<engine::JsonSceneSource>();
        source->ValidateAll();
        engine::LayerMatrix::FromSettings();  // read again by the physics world
        if (!options.replay.empty())
            run.sceneName = run.replay.scene;
        else if (!options.scene.empty())
            run.sceneName = options.scene;
        else if (source->SceneCount() > 0)
            run.sceneName = source->SceneNameAt(0);
        if (source->BuildIndexOf(run.sceneName) < 0)
            return Fail(err, "no scene named '" + run.sceneName + "' in assets/scenes/build.json");
        rt.SetSceneSource(std::move(source));
        if (PlaysSound(options))
            run.sounds = engine::SoundBank::Load(engine::SoundBank::DefaultPath(),
                                                 engine::SoundBank::DefaultPath().string());
    } catch (const engine::DataError& e) {
        return Fail(err, e.what());
    }

    // 2. Where the program writes. Runs that are not a player's (headless, bots, replays) keep
    //    away from the player's saved progress: a throw-away folder unless --data-dir is given.
    //    A replay starts from the preferences it was recorded with and saves none.
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        const bool playersRun = !options.headless && !options.autoplay && options.replay.empty();
        if (playersRun)
            dataDir = engine::DataDirectory::Default();
        else if (_scratch.Create(error))
            dataDir = _scratch.path();
        else
            return FailRun(err, error);
    }
    _forgetScratch.active = !_scratch.path().empty();
    if (!engine::DataDirectory::Ensure(dataDir, error))
        return Fail(err, error + " (check --data-dir)");
    engine::DataDirectory::Set(dataDir);
    try {
        if (options.replay.empty())
            engine::Preferences::Open(dataDir);
        else
            engine::Preferences::OpenInMemory(run.replay.preferences);
    } catch (const engine::PreferencesError& e) {
        return Fail(err, std::string(e.what()) + " (check --data-dir)");
    }

    // 3. The screen: a window, an offscreen surface for a headless screenshot, or none.
    const bool draw = !options.headless || !options.screenshot.empty();
    if (draw) {
        engine::WindowOptions w;
        w.width = options.windowWidth;
        w.height = options.windowHeight;
        w.fullscreen = options.fullscreen;
        // In a browser a headless picture is drawn on the page's canvas: there is no offscreen
        // driver, and only the frame of the picture is drawn either way.
        w.offscreen = options.headless && engine::kCanDrawOffscreen;
        try {
            _app = std::make_unique<engine::App>(w);
        } catch (const engine::WindowError& e) {
            return FailRun(err, e.what());
        }
        _app->SetScreenshotFolder((dataDir / "screenshots").string());
        _app->Attach(rt);
    }
    if (options.fullscreen) engine::Display::SetFullscreen(true);

    // 4. Sound: a window's run plays through the machine's sound device (silent without one);
    //    a headless run is silent unless it captures the mix, through SDL's dummy driver.
    if (PlaysSound(options)) {
        engine::Audio& audio = rt.System<engine::Audio>();
        engine::AudioOptions audioOptions;
        if (options.headless) audioOptions.driver = "dummy";
        audioOptions.captureFile = options.audioCapture;
        if (!audio.Open(audioOptions) && !options.audioCapture.empty())
            return FailRun(err, "no sound mixer for --audio-capture " + options.audioCapture);
        std::filesystem::path soundFolder = LocateSounds(error);
        if (soundFolder.empty()) return FailRun(err, error);
        try {
            audio.Load(run.sounds, soundFolder);
        } catch (const engine::DataError& e) {
            return Fail(err, e.what());
        }
    }
    if (!options.replay.empty())
        engine::Screen::SetResolution(run.replay.screenWidth, run.replay.screenHeight);
    if (options.headless) engine::Log::SetQuiet(true);

    // 5. The run.
    run.seed = options.replay.empty() ? ChooseSeed(options) : run.replay.seed;
    engine::Random::InitState(run.seed);
    run.recording.seed = run.seed;
    run.recording.scene = run.sceneName;
    run.recording.screenWidth = engine::Screen::width();
    run.recording.screenHeight = engine::Screen::height();
    run.recording.unlock = options.replay.empty() ? options.unlock : run.replay.unlock;
    run.recording.level = options.replay.empty() ? options.level : run.replay.level;
    LevelHandler::levelOverride = run.recording.level - 1;
    LauncherUnlocks::atStart.clear();
    if (!run.recording.unlock.empty()) {
        std::string problem;  // none: the command line and the recording's loader checked it
        LauncherUnlocks::Parse(run.recording.unlock, LauncherUnlocks::atStart, problem);
    }
    run.recording.preferences = engine::Preferences::Values();
    try {
        rt.LoadSceneNow(run.sceneName);
    } catch (const engine::DataError& e) {
        return Fail(err, e.what());
    }
    if (run.sceneName == "Empty")
        out << "Stormlane: the game is not built yet; this is an empty scene.\n";
    _driver = std::make_unique<FrameDriver>(run, rt, _app.get());
    _previous = _due = std::chrono::steady_clock::now();
    return -1;
}

bool ProgramRun::Frame() {
    FrameDriver& driver = *_driver;
    if (driver.Done() || engine::Application::quitRequested()) return false;
    if (_app && !_app->PumpEvents()) return false;
    try {
        auto now = std::chrono::steady_clock::now();
        double measured = std::chrono::duration<double>(now - _previous).count();
        _previous = now;
        double frameTime = driver.FrameTime(measured);
        driver.BeforeFrame();
        _rt.RunFrame(frameTime);
        driver.AfterFrame(frameTime);
        if (_run.options.autoplay) _outcomes.AfterFrame();
        if (_app) _app->EndFrame();
        // A capture of the mix keeps real time (the mixer plays in real time), even headless.
        if (!_run.options.audioCapture.empty()) {
            _due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameTime));
            std::this_thread::sleep_until(_due);
        }
    } catch (const engine::DataError& e) {
        _failed = Fail(_run.err, e.what());
        return false;
    }
    return true;
}

int ProgramRun::Finish() {
    if (_failed >= 0) return _failed;
    const Options& options = _run.options;
    std::ostream& err = _run.err;
    if (options.autoplay) _outcomes.Print(_run.out);
    _rt.SendApplicationQuit();
    const int status = _driver->screenshotFailed()
                           ? FailRun(err, "could not save the screenshot " + options.screenshot)
                           : 0;

    // 6. What the run leaves behind; the state first, while the sounds' play counts are there.
    std::string error;
    if (!options.state.empty()) {
        std::string text = engine::StateSnapshot::Take().dump(2) + "\n";
        if (!engine::WriteFileAtomically(options.state, text, error)) return FailRun(err, error);
    }
    if (engine::Audio* audio = _rt.FindSystem<engine::Audio>(); audio && !audio->Close())
        return FailRun(err, "could not write the sound capture " + options.audioCapture);
    if (!options.record.empty() && !_run.recording.Save(options.record, error))
        return FailRun(err, error);
    return status;
}

}  // namespace

int RunProgram(const Options& options, std::ostream& out, std::ostream& err, InputSource* input) {
    auto run = std::make_shared<ProgramRun>(options, out, err, input);
    const int status = run->Start();
    if (status >= 0) return status;
    return engine::RunFrames([run] { return run->Frame(); }, [run] { return run->Finish(); },
                             run->paced());
}

}  // namespace app
