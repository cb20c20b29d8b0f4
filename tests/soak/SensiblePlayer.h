#pragma once

namespace plinkaroo {

class WholeGame;

/// Both take the game on from wherever it stands, in whatever window it has, and throw when they get stuck:
/// until a level is being played, and on to a pass dialog.
void getOnToALevel(WholeGame& game);
void getOnAndPassALevel(WholeGame& game);

} // namespace plinkaroo
