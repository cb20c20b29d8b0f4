/*
 * Runs a banner from its entrance to its fade. show() starts the sound and the tweens, onTick()
 * counts the lifetime down, and the end of the fade calls onHide(). The group holds the viewport's
 * centre while the sprite drifts within it, so a resize recentres the banner without undoing its
 * drift.
 */
#include "view/messages/MessageView.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

namespace plinkaroo {
namespace {

constexpr double OVERSHOOT = 0.2;
/// Window pixels per tick.
constexpr double DRIFT = 0.5;
constexpr double FADE_SECONDS = 0.25;
constexpr double FADED_ALPHA = 0.5;

} // namespace

void MessageView::show(std::string_view frame, ResourceId sound, const Style& style)
{
    game->playSfx(sound);
    game->getLayerAt(Game::LAYER_TEXT).append(mGroup);
    mSprite = makeCenteredSprite(&mGroup, res::MESSAGES, frame);
    mTimeLeft = style.lifetime;

    // A width of 0.8 in a viewport of 1000 pixels makes a picture 400 wide grow to a scale of 2.
    // The start scale is no share of this; it applies as it is.
    const double fullScale = style.width * world->viewport.width() / mSprite->size().x;
    mSprite->setScale(style.startScale);
    mSprite->alpha = 0;
    mSprite->tweenScale({.to = fullScale, .seconds = style.entrance, .ease = Ease::backOut(OVERSHOOT)});
    mSprite->tweenAlpha({.to = 1, .seconds = style.entrance, .ease = Ease::powOut(2)});
    resize();
}

void MessageView::resize()
{
    mGroup.position = world->viewport.center();
}

void MessageView::onTick(double dt)
{
    mSprite->position.y -= DRIFT;
    mTimeLeft -= dt;
    // A remainder of 0, give or take rounding, still counts as time left.
    if (mTimeLeft >= -Interval::SLACK)
        return;

    // Ends the drift, and keeps the next tick from starting the fade again.
    tickEnabled = false;
    mSprite->tweenAlpha(
        {.to = FADED_ALPHA, .seconds = FADE_SECONDS, .ease = Ease::powIn(2), .onEnd = [this] { onHide(); }});
}

void BigMatchMessageView::init()
{
    // Sizes count from 1 and the arrays from 0; at() throws for a size outside them.
    constexpr std::array VOICE_LINES{res::BIG_MATCH1, res::BIG_MATCH2, res::BIG_MATCH3};
    show(SpriteSheet::sequence_message_big_match_xxx.at(mSize - 1), VOICE_LINES.at(mSize - 1),
         {.width = 0.7, .startScale = 0.1, .entrance = 0.5, .lifetime = 1});
}

void GameOverMessageView::init()
{
    show(resultFrame(), res::LEVEL_START, {.width = 0.8, .startScale = 0.2, .entrance = 0.6, .lifetime = 3});
}

std::string_view GameOverMessageView::resultFrame() const
{
    if (game->levelPass)
        return SpriteSheet::FRAME_MESSAGE_LEVEL_WIN;
    // Any reason but a lack of moves shows the score banner.
    return game->failReason == FailReason::OutOfMoves
               ? SpriteSheet::FRAME_MESSAGE_LEVEL_FAIL_OUT_OF_MOVES
               : SpriteSheet::FRAME_MESSAGE_LEVEL_FAIL_NOT_ENOUGH_SCORE;
}

void GameOverMessageView::onHide()
{
    // Set before the base call, which frees this view.
    game->gameOverMessageComplete = true;
    MessageView::onHide();
}

} // namespace plinkaroo
