/*
 * Parses the JSON descriptor that the asset registry holds for a page, and turns its entries into
 * frames.
 */
#include "engine/graphics/Descriptor.h"

#include "engine/Runtime.h"

namespace plinkaroo {

nlohmann::json readDescriptor(ResourceId page)
{
    return nlohmann::json::parse(asText(assetRegistry().data(assetRegistry().entry(page).descriptor)));
}

Frame readFrame(const nlohmann::json& entry, double pixelsPerUnit)
{
    const auto [x, y, width, height] = entry.at("rect").get<std::array<double, 4>>();
    const auto [left, top] = entry.at("offset").get<std::array<double, 2>>();
    // Only the size is divided: 100 wide at 50 pixels per unit gives a quad 2 wide.
    return {.rect = Box::ofSize(x, y, width, height),
            .quad = Box::ofSize(left, top, width / pixelsPerUnit, height / pixelsPerUnit)};
}

} // namespace plinkaroo
