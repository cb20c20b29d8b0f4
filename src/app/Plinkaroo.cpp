/*
 * Brings the game up in a chain of callbacks and then reacts to input and window messages. run()
 * adds the root entity, which starts the services; once the render system is ready, the saved game
 * and the start-up assets are loaded, and when those have arrived the first screen starts. Later
 * steps look up services that earlier ones added, so the order matters. Sleep and loss of the
 * foreground both pause the shared time base. Reports go through submit(), which uses the live
 * root's crash reporter or else a temporary one.
 */
#include "app/Plinkaroo.h"

#include "app/Deployment.h"
#include "app/Ga.h"
#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "app/User.h"
#include "app/VersionView.h"
#include "app/crash/CrashInfo.h"
#include "app/services/VersionChecker.h"
#include "app/services/ZorvaneExtension.h"
#include "app/services/ZorvaneGameServices.h"
#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"
#include "engine/input/InputService.h"
#include "engine/scenes/ScreenManager.h"
#include "generated/Resources.h"

#include <array>

namespace plinkaroo {
namespace {

constexpr const char* EXTENSION_APP_ID = "plinkaroo";

constexpr int SPRITE_POOL_CAPACITY = 4096;
constexpr int SPRITES_MADE_AT_START = 1024;

constexpr double HIGH_DEFINITION_PIXELS = 1920 * 1080;
constexpr double HIGH_DEFINITION_DPI = 480;

struct Ligature {
    char32_t first;
    char32_t second;
    char32_t glyph;
};

constexpr std::array<Ligature, 4> LIGATURES{
    {{'A', 'E', U'Æ'}, {'a', 'e', U'æ'}, {'O', 'E', U'Œ'}, {'F', 'F', U'ﬀ'}}};

// Adds four pairs to three fonts, twelve entries in all. A further font shows these glyphs only if
// it is listed in the inner loop too.
void registerLigatures()
{
    for (const auto& [first, second, glyph] : LIGATURES) {
        for (const ResourceId font : {res::DIALOG_FONT_A, res::DIALOG_FONT_B, res::OVERLAY_FONT})
            textures().addLigature(font, first, second, glyph);
    }
}

// Shared by the root's own reporter and the temporary one in submit(), so that reports from before
// the root carry the same keys and version.
CrashReporter::Settings crashReportSettings()
{
    return {.endpoint = deployment().crashEndpoint,
            .apiKeyIos = deployment().crashKeyIos,
            .apiKeyAndroid = deployment().crashKeyAndroid,
            .releaseStage = "production",
            .context = "Store",
            .appVersion = deployment().version};
}

} // namespace

/// Dims the window and says that the game is asleep.
class Plinkaroo::SleepNotice {
public:
    explicit SleepNotice(Group& scene)
        : mGroup(&scene, "sleeping"),
          mBackdrop(makeSolidSprite(&mGroup, BLACK, windowSize())),
          mText(&mGroup, res::OVERLAY_FONT)
    {
        mBackdrop->alpha = BACKDROP_ALPHA;
        // Four fifths of the window's width and all of its height: a 630 by 960 window gives a box
        // of 504 by 960, into which fit() then sizes the text.
        mText.setBox(windowSize() * Vec2{TEXT_WIDTH, 1});
        mText.setText(translate(str::Common_Sleeping));
        mText.fit(MIN_FONT_SIZE, MAX_FONT_SIZE);
        mText.align9(windowBox(), Align::Center, Align::Center);
    }

private:
    static constexpr double BACKDROP_ALPHA = 0.75;
    static constexpr double TEXT_WIDTH = 0.8;
    static constexpr int MIN_FONT_SIZE = 8;
    static constexpr int MAX_FONT_SIZE = 200;

    // Must stay the first member: the backdrop and the text are built with its address, and
    // members are destroyed in reverse order, so both are gone before the group is.
    Group mGroup;
    SpritePtr mBackdrop;
    Text mText;
};

// Start-up ------------------------------------------------------------------------------------------

void Plinkaroo::run(Screens& screens, NativeExtension* extension, const std::string& locale)
{
    // Set before the guarded start-up, so that the handler is in place when the first step fails.
    runtime().onUncaughtError = handleUncaughtError;
    runtime().guard([&] {
        localisation().selectLanguage(locale.empty() ? platform().device().language : locale);
        // Asks for the saved game before the root exists, because SaveGame::load() stores a record
        // when it finds none. After that, a new player would look like a returning one.
        Ga::begin(platform().millisecondsSinceEpoch(), !SaveGame::exists());
        ZorvaneGameServices::attach(extension);
        runtime().root().add<Plinkaroo>(screens);
    });
}

Plinkaroo::Plinkaroo(Screens& screens) : mScreens(screens), mCrashReporter(crashReportSettings())
{
    // From here on submit() finds this root and uses its reporter.
    becomeLive(ENTITY_TYPE);
}

Plinkaroo::~Plinkaroo()
{
    VersionChecker::free();
    // The native side need not outlive the runtime by any margin, so the pointer that run()
    // attached is dropped along with the root.
    ZorvaneGameServices::attach(nullptr);
}

void Plinkaroo::onAdd()
{
    ZorvaneExtension::init(EXTENSION_APP_ID, /*testMode=*/false);
    VersionChecker::run();

    // Both are added before the render service: its callback looks up the screen manager, and its
    // foreground messages look up the input service.
    add<InputService>();
    add<ScreenManager>();
    mScreens.addBackButton(*this);
    add<RenderService>().init([this] { onRenderSystemInitialized(); });
}

void Plinkaroo::onRenderSystemInitialized()
{
    // Chooses the texture quality and compression first, since the start-up assets are requested
    // right after the saved game is read.
    setupRenderSystem();
    SaveGame::load(
        [this] { mStartUpAssets = assetRegistry().loadStartUpAssets([this] { onLoadComplete(); }); });
}

void Plinkaroo::setupRenderSystem()
{
    runtime().spritePool.reserve(SPRITE_POOL_CAPACITY, SPRITES_MADE_AT_START);

    auto& renderService = live<RenderService>();
    renderService.subscribe(*this);
    renderService.add<VersionView>().set_text(deployment().version);
    renderService.windowColor = WHITE;
    renderService.scene().append(live<ScreenManager>().root());

    // One GPU threshold decides both the richer graphics and the use of compressed textures.
    extra = platform().device().gpuProfile >= GpuProfile::BaselineExtended;
    assetRegistry().quality = detectTextureQuality();
    assetRegistry().useCompressedTextures = extra;
    Ga::trackQuality(assetRegistry().quality);
}

// High needs both a large and a dense window. 1080 by 1920 at 480 dpi just qualifies, as the
// product 2,073,600 is the same in either orientation; 2560 by 1440 at 160 dpi has pixels enough
// but stays Standard.
TextureQuality Plinkaroo::detectTextureQuality()
{
    const bool isLarge = windowSize().x * windowSize().y >= HIGH_DEFINITION_PIXELS;
    const bool isDense = platform().device().dpi >= HIGH_DEFINITION_DPI;
    return isLarge && isDense ? TextureQuality::High : TextureQuality::Standard;
}

void Plinkaroo::onLoadComplete()
{
    Ga::funnelLoadingComplete();
    _config = Config::defaults();
    localisation().importStrings(asText(assetRegistry().data(res::STRINGS)));
    registerLigatures();
    add<User>();

    Ga::trackEffects(SaveGame::soundEffectsEnabled);
    auto& sound = add<SoundManager>();
    // The saved switches have been loaded by now; before SaveGame::load() both read false. They
    // are copied here before the first screen starts, so that its music already obeys them.
    sound.music = SaveGame::musicEnabled;
    sound.effects = SaveGame::soundEffectsEnabled;

    auto& input = live<InputService>();
    // Comes after the strings are imported, because the sleep notice translates its text.
    input.subscribe(*this,
                    {InputService::MSG_ON_PRESS, InputService::MSG_ON_SLEEP, InputService::MSG_ON_WAKE});
    input.secondaryButtonEnabled = true;

    mScreens.startActivity(live<ScreenManager>());
}

// Life cycle ----------------------------------------------------------------------------------------

void Plinkaroo::onTick(double /*dt*/)
{
    live<InputService>().poll();
}

void Plinkaroo::onMessage(Message& message)
{
    // Messages of two services arrive here and are told apart by type alone, so their values must
    // not overlap; two equal case labels would not compile.
    switch (message.type) {
    case InputService::MSG_ON_PRESS: onFirstPress(); break;
    case InputService::MSG_ON_SLEEP:
        // The notice is presented before time stops, and on waking it is removed before time goes
        // on.
        showSleepInfo();
        timeBase().pause();
        break;
    case InputService::MSG_ON_WAKE:
        hideSleepInfo();
        timeBase().resume();
        break;
    case RenderService::MSG_ON_ACTIVATE: setForeground(true); break;
    case RenderService::MSG_ON_DEACTIVATE: setForeground(false); break;
    case RenderService::MSG_ON_ENTER_FULLSCREEN: Ga::trackEnterFullscreen(windowSize()); break;
    case RenderService::MSG_ON_LEAVE_FULLSCREEN: Ga::trackLeaveFullscreen(windowSize()); break;
    default: break;
    }
}

void Plinkaroo::onFirstPress()
{
    auto& input = live<InputService>();
    // Makes this a one-time step; the subscriptions to sleep and wake stay.
    input.unsubscribe(*this, {InputService::MSG_ON_PRESS});
    input.buffering = true;

    auto& sound = live<SoundManager>();
    // Sound is activated first, so that the click which answers this very press can be heard.
    sound.system().activate();
    sound.play(res::BUTTON_CLICK);
}

void Plinkaroo::setForeground(bool foreground)
{
    live<InputService>().setEnabled(foreground);
    if (foreground)
        timeBase().resume();
    else
        timeBase().pause();
    // The window can change state while the assets are still loading, and the sound manager is
    // added only after that. The input service has been there since onAdd().
    if (auto* sound = findLive<SoundManager>())
        sound->system().setMasterVolume(foreground ? 1 : 0);
}

void Plinkaroo::showSleepInfo()
{
    auto& renderService = live<RenderService>();
    mSleepNotice = std::make_unique<SleepNotice>(renderService.scene());
    // Draws at once instead of leaving the notice to a later frame.
    renderService.present();
}

void Plinkaroo::hideSleepInfo()
{
    mSleepNotice.reset();
}

// Errors --------------------------------------------------------------------------------------------

void Plinkaroo::notify(const std::string& reportName, const std::string& message, ReportDetails details)
{
    submit({.name = reportName, .message = message, .severity = "info", .details = std::move(details)});
}

void Plinkaroo::reportError(const std::exception_ptr& error)
{
    submit(Report::ofError(error));
}

void Plinkaroo::submit(const Report& report)
{
    // A report from before there is a root is queued all the same, for a later run to deliver.
    if (auto* root = findLive<Plinkaroo>())
        root->mCrashReporter.submit(report);
    else
        CrashReporter(crashReportSettings()).submit(report);
}

void Plinkaroo::handleUncaughtError(const std::exception_ptr& error)
{
    timeBase().stop();
    // A failure while reporting is swallowed, so that the crash page still appears.
    ignoringErrors([&] { reportError(error); });
    CrashInfo::show();
}

} // namespace plinkaroo
