#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// Introduces a feature before a level's first shot. Reads TUTORIAL_ID, which must have a picture.
class DialogTutorial final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogTutorial, 43);

    /// NO_RESOURCE for an id that names no tutorial.
    static ResourceId getTextureId(std::string_view tutorialId);

private:
    bool isPersistent() const override { return false; }
    bool drawCloseButton() const override { return false; }
    std::vector<ResourceId> getPictures() const override { return {getTextureId(getTutorialId())}; }
    void drawContent() override;
    void onShow() override;
    void onDestroyScene() override;
    void onButtonSelect(std::string_view button, bool on) override;

    std::string getTutorialId() const { return extras().get<std::string>(key::TUTORIAL_ID); }
};

} // namespace plinkaroo
