/*
 * Shows one string through a stack of Text layers that are kept alike: each change of text, box,
 * size or alignment goes to all of them. The string and the box are stored here, and the layers
 * get the string only once there is a box, which is why the two may come in either order. fit()
 * uses the range left by the last setText().
 */
#include "view/TextField.h"

#include <glm/common.hpp>

namespace plinkaroo {

TextField::TextField(Group& group, ResourceId font, Align align, bool multiline)
{
    addLayer(group, font, align, multiline);
}

void TextField::addLayer(Group& group, ResourceId font, Align align, bool multiline)
{
    Text& layer = *mLayers.emplace_back(std::make_unique<Text>(&group, font));
    layer.setLineAlign(align);
    layer.setMultiline(multiline);
    layer.useLigatures();
}

TextField& TextField::setText(std::string_view text, int minFontSize, int maxFontSize)
{
    mMinFontSize = minFontSize;
    mMaxFontSize = maxFontSize;
    // The same text again still updates the range for fit(), but spares the layers a new layout.
    if (text != mText) {
        mText = text;
        showText();
    }
    return *this;
}

TextField& TextField::setBounds(const Box& bounds)
{
    mBounds = bounds;
    for (const auto& layer : mLayers) {
        layer->position = glm::trunc(bounds.min());
        layer->setBox(glm::trunc(bounds.size()));
    }
    // Brings out a text that was set before there was a box.
    showText();
    return *this;
}

void TextField::showText()
{
    if (!mBounds)
        return;
    for (const auto& layer : mLayers)
        layer->setText(mText);
}

TextField& TextField::fit()
{
    for (const auto& layer : mLayers)
        layer->fit(mMinFontSize, mMaxFontSize);
    return *this;
}

TextField& TextField::align9(Align horizontal, Align vertical, bool byInk)
{
    if (!mBounds)
        return *this;
    for (const auto& layer : mLayers)
        layer->align9(*mBounds, horizontal, vertical, byInk);
    return *this;
}

void TextField::setFontSize(int size)
{
    for (const auto& layer : mLayers)
        layer->setFontSize(size);
}

void TextField::setAlign(Align align)
{
    for (const auto& layer : mLayers)
        layer->setLineAlign(align);
}

TextField2::TextField2(Group& group, ResourceId lowerFont, ResourceId upperFont, Align align, bool multiline)
    : TextField(group, lowerFont, align, multiline)
{
    // Added during construction, so both layers are there before the first text comes.
    addLayer(group, upperFont, align, multiline);
}

} // namespace plinkaroo
