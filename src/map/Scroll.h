#pragma once

#include "board/LevelMapAssets.h"
#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {

class Picture;
class TextField;

/// The picture of one stage: its landscape, path and decorations flattened into one texture, with the
/// stage's name and the numbers of its unlocked levels over it.
class Scroll final : public Entity {
public:
    PLINKAROO_ENTITY(Scroll, 48);

    /// The composed picture stays under this id while the scroll lives.
    static constexpr ResourceId TEXTURE_ID = 65535;
    /// The composed picture's width in map pixels, the units of everything on the map. It is as high as
    /// the map.
    static constexpr int TEXTURE_SIZE = 2048;
    /// The stage's name is fitted into this box on the title board, which the map's art draws round it.
    /// A 9 : 19.5 phone shows the whole board, from x = 70 to 463, both at the map's left end and round
    /// the first level.
    static constexpr Box NAME_BOX{96, 250, 433.5, 302.5};

    /// With `advanceAvatar`, the stretch to the highest unlocked level does not count as travelled yet.
    Scroll(Group& canvas, int stage, const LevelMapAssets& assets, bool advanceAvatar);

    /// So that the streaks round a node do not wash its number out.
    void bringTextsToFront() { mTexts.bringToFront(); }

    /// Gives a one-line text field the stage's name in the current language, fitted into its box.
    static TextField& showStageName(TextField& field, int stage);

    /// The path from one node to the next, as a polyline.
    static std::vector<Vec2> sampleSegment(int segment, int variation);

private:
    void onFree() override;
    void compose(const LevelMapAssets& assets, int levelReached) const;
    void drawPath(Picture& picture, int levelReached) const;
    void drawCandy(Picture& picture, ResourceId atlas) const;
    void drawStageName(ResourceId font);
    void drawLevelNumbers(ResourceId font);

    int mStage;
    int mVariation;
    Group mTexts;
};

} // namespace plinkaroo
