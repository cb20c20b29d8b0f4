/*
 * Keeps the version text until its font has arrived, then draws it and counts down to its own
 * removal. The text is laid out again only after it or the window size has changed.
 */
#include "app/VersionView.h"

#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"
#include "generated/Resources.h"

#include <cmath>

namespace plinkaroo {
namespace {

constexpr double SECONDS_SHOWN = 10;

} // namespace

void VersionView::set_text(std::string text)
{
    mText = std::move(text);
    mTextUpdated = true;
}

void VersionView::onAdd()
{
    // The label object does not exist before show(), so neither drawing nor the countdown may run
    // until then.
    tickEnabled = drawEnabled = false;
    mFontArrival = assetRegistry().whenLoaded({res::PROFONT, res::PROFONT_DESC}, [this] { show(); });
}

void VersionView::show()
{
    tickEnabled = drawEnabled = true;
    mSpriteText.emplace(&live<RenderService>().overlay(), res::PROFONT);
    mSpriteText->smooth = false;
}

void VersionView::onTick(double dt)
{
    mPassedTime += dt;
    if (mPassedTime > SECONDS_SHOWN)
        free();
}

void VersionView::onDraw()
{
    if (mSize == windowSize() && !mTextUpdated)
        return;
    mSize = windowSize();
    mTextUpdated = false;
    mSpriteText->setText(mText);
    mSpriteText->position = {0, std::floor(mSize.y - mSpriteText->size().y)};
}

} // namespace plinkaroo
