#pragma once

#include "board/LevelData.h"
#include "engine/core/Bytes.h"

namespace plinkaroo {

/// The level file: a header, an index and one record for each level.
class LevelBytes {
public:
    /// The bits of a packed byte of cells. With MASK_TYPE it holds one code in MASK_SPECIAL; else one
    /// code below 8 in MASK_STANDARD_1, and with MASK_COUNT a second in MASK_STANDARD_2.
    static constexpr unsigned MASK_TYPE = 0b0000'0001;
    static constexpr unsigned MASK_SPECIAL = 0b1111'1110;
    static constexpr unsigned MASK_COUNT = 0b0000'0010;
    static constexpr unsigned MASK_STANDARD_1 = 0b0001'1100;
    static constexpr unsigned MASK_STANDARD_2 = 0b1110'0000;

    static constexpr int HEADER_SIZE = 6;
    static constexpr int INDEX_ENTRY_SIZE = 6;

    /// Keeps the inflated file for the rest of the run, and reads its header.
    static void setLevelFile(Bytes bytes);

    /// Parses level 1 to `numLevels` afresh. Any other number, or a damaged record, is an Error.
    static LevelData getData(int levelId);

    /// The header; 0 until there is a file.
    static inline int versionZip = 0;
    static inline int versionCsv = 0;
    static inline int numLevels = 0;

private:
    static inline Bytes data;
};

} // namespace plinkaroo
