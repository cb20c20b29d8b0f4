#pragma once

#include "bake/levels/LevelSource.h"

#include <set>

namespace plinkaroo {

/// One shot at the start of a level, and what it takes.
struct Shot {
    Point cell;
    int color = BubbleCode::NONE;
    /// The bubbles of the drawn rows that leave the grid; and those of the colour that a "pop_bubbles"
    /// level asks for, wherever they are. The shot itself is not one of them.
    int numPicture = 0;
    int numWanted = 0;
};

/// The shots that a level offers at its start: from every cell that a shot reaches, in every colour
/// that the cannon deals, on the grid as it is stored.
struct FinaleShots {
    /// The bubbles of the drawn rows.
    int pictureSize = 0;
    /// That of a "pop_bubbles" level, and none of others.
    Target wanted;
    /// The shots that take the most: the first of equals, in the order of the rows and the colours.
    /// Their colour is none while no shot takes anything.
    Shot worstForPicture;
    Shot worstForWanted;
    /// Whether some shot pops a group.
    bool opensWithPop = false;
};

/// The colours that the cannon deals at the start of the level as it is stored: those that its bubbles
/// show, or its own while they show none. Rows above the view count too, so that what any window shows
/// is among them.
std::set<int> colorsDealtAt(const LevelData& level);

/// `level` is what `source` builds, played as it is stored.
FinaleShots surveyShots(const LevelSource& source, const LevelData& level);

/// A sentence for each rule that the shots break: that no one shot takes more than a quarter of the
/// picture, nor more than a third of the amount to pop, and that some shot pops a group.
std::vector<std::string> faultsOf(const FinaleShots& shots);

/// One line, such as "level 180: worst shot red at (5,12) removes 49 % of the picture (57 of 116); pop
/// share 0 %; opening pops: yes; refused". Cells are given as (column,row).
std::string reportShots(const LevelSource& source, const LevelData& level);

} // namespace plinkaroo
