/*
 * Builds the frame around a dialog's own content and holds back actions that come too early.
 * onCreateScene() stacks the window over the dimmed layer, then the subclass's content, then the
 * close button. fitContent() scales that group as a whole into the screen's dialog area, so boxes
 * can stay in picture pixels. An action chosen before the dialog runs waits in mWaitingAction
 * until onActivate() carries it out.
 */
#include "scene/dialogs/AbstractDialog.h"

#include "engine/Runtime.h"
#include "scene/screens/AbstractScreen.h"
#include "scene/widgets/ButtonView.h"
#include "view/TextField.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr Vec2 CLOSE_BACKING_CORNER{537, 128};
constexpr Box CLOSE_BOX = Box::ofSize(547, 137, 93, 93);
/// Of a button's size.
constexpr Vec2 LABEL_SIZE{0.65, 0.4};

} // namespace

std::vector<ResourceId> AbstractDialog::getRequiredAssets() const
{
    std::vector<ResourceId> ids = getPictures();
    ids.insert(ids.end(), SHARED_ART.begin(), SHARED_ART.end());
    if (drawCloseButton())
        ids.push_back(res::DIALOG_X);
    return ids;
}

void AbstractDialog::onCreateScene()
{
    drawWindow();
    drawContent();
    if (drawCloseButton())
        addCloseButton();
}

void AbstractDialog::drawWindow()
{
    mDim = makeSolidSprite(&background, BLACK, windowSize());
    // fitContent() divides by this size, so the window must be drawn before the first fit.
    mWindowSize = content.addSprite(res::DIALOG).size();
    content.center();
}

void AbstractDialog::addCloseButton()
{
    content.addSprite(res::DIALOG_X, {}, CLOSE_BACKING_CORNER);
    addNamed<ButtonView>(btn::CLOSE, content, CLOSE_BOX, res::BUTTON_X);
}

TextField& AbstractDialog::addHeadline(const std::string& text, const Box& box)
{
    return addText("headline", text, box, false);
}

TextField& AbstractDialog::addBody(const std::string& text, const Box& box, bool multiline,
                                   std::string_view fieldName)
{
    return addText(fieldName, text, box, multiline);
}

TextField& AbstractDialog::addText(std::string_view fieldName, const std::string& text, const Box& box,
                                   bool multiline)
{
    return addNamed<TextField2>(fieldName, content, res::DIALOG_FONT_A, res::DIALOG_FONT_B, Align::Center,
                                multiline)
        .setBounds(box)
        .setText(text)
        .fit()
        .align9(Align::Center, Align::Center);
}

ButtonView& AbstractDialog::addButton(std::string_view button, const Box& box, StringId label)
{
    auto& view = addNamed<ButtonView>(button, content, box, res::BUTTON);
    view.setLabel(translate(label), false, LABEL_SIZE, res::OVERLAY_FONT);
    return view;
}

Box AbstractDialog::getWindowBounds() const
{
    const Box bounds = findAncestor<AbstractScreen>()->getDialogBounds();
    // The margin comes from the height alone and is used on both axes. With a height of 1010 and 5
    // percent it is 50.5: the corner moves in by 50, and the size shrinks by 101.
    const double margin = windowSize().y * getWindowPaddingPercent() / 100;
    return Box::ofSize(bounds.min() + std::floor(margin), bounds.size() - std::floor(2 * margin));
}

void AbstractDialog::fitContent()
{
    const Box bounds = getWindowBounds();
    const Vec2 ratio = bounds.size() / mWindowSize;
    content.position = bounds.center();
    // The smaller ratio keeps the picture's proportions and lets both sides fit: ratios of 0.5 and
    // 0.7 give a scale of 0.5.
    content.setScale(std::min(ratio.x, ratio.y));
    mDim->stretchTo(windowSize());
}

void AbstractDialog::onShow()
{
    AbstractScene::onShow();
    // An action left over from an earlier showing must not run in this one.
    mWaitingAction = nullptr;
}

void AbstractDialog::onActivate()
{
    AbstractScene::onActivate();
    // The transition knows nothing of a window that changed while it ran.
    fitContent();
    // The member is emptied before the call, so the action runs once and may itself leave a new
    // one waiting.
    if (const Callback action = std::exchange(mWaitingAction, nullptr))
        action();
}

void AbstractDialog::whenRunning(Callback action)
{
    if (isRunning())
        action();
    else
        mWaitingAction = std::move(action);
}

void AbstractDialog::close(Bag result)
{
    playSfx(res::DIALOG_CLOSE);
    finish(std::move(result));
}

void AbstractDialog::onBackButton()
{
    close(Bag().set(key::BACK));
}

} // namespace plinkaroo
