#include "app/SingleCopy.h"

#include "engine/Runtime.h"
#include "engine/graphics/Picture.h"
#include "engine/platform/FolderLock.h"
#include "engine/text/Text.h"
#include "generated/Resources.h"

#include <memory>

namespace plinkaroo {
namespace {

constexpr Point NOTICE_SIZE{420, 120};
constexpr double TEXT_MARGIN = 0.08;
constexpr int MIN_FONT_SIZE = 8;
constexpr int MAX_FONT_SIZE = 32;

/// Says that the game is open already. A press anywhere closes it.
class AlreadyOpenPage final : public Page {
public:
    Image draw(Point windowSize) override
    {
        const Vec2 window = windowSize;
        Picture page(windowSize);
        page.fill(WHITE);
        Text text(nullptr, res::MY_FONT);
        text.setText(translate(str::Common_AlreadyOpen));
        text.setBox(window * (1 - 2 * TEXT_MARGIN));
        text.setLineAlign(Align::Center);
        text.setMultiline(true);
        text.fit(MIN_FONT_SIZE, MAX_FONT_SIZE);
        text.align9(Box::ofSize({0, 0}, window), Align::Center, Align::Center);
        page.draw(text);
        return page.takeImage();
    }

    void onPress(Vec2 /*position*/) override { runtime().exit(); }
};

/// Drawn without the GPU and from the string table alone, so that nothing of the game's start is needed.
void tellThatTheGameIsOpen(const SdlPlatform::Options& gameWindow, ByteView pack)
{
    SdlPlatform::Options options = gameWindow;
    options.minimumSize = {1, 1};
    options.preferredSize = NOTICE_SIZE;
    SdlPlatform window(options);
    Runtime notice(window, pack);
    localisation().selectLanguage(window.device().language);
    localisation().importStrings(asText(assetRegistry().data(res::STRINGS)));
    notice.showPage(std::make_unique<AlreadyOpenPage>());

    const double closing = window.now() + SingleCopy::NOTICE_SECONDS;
    while (!notice.isExiting() && window.now() < closing)
        notice.frame();
}

} // namespace

bool SingleCopy::claimDataFolder(const SdlPlatform::Options& window, ByteView pack)
{
    // Held until the process ends; the kernel lets go of it then, a kill included.
    static const FolderLock lock(SdlPlatform::dataFolder(window), LOCK_FILE);
    if (!lock.isHeldElsewhere())
        return true;
    tellThatTheGameIsOpen(window, pack);
    return false;
}

} // namespace plinkaroo
