/*
 * Reads and parses the XML files of one drawing, and traces a node back to its file so that
 * messages can name a path and a line.
 */
#include "bake/drawing/SourceFiles.h"

#include "bake/support/Files.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace plinkaroo {

pugi::xml_node SourceFiles::load(const std::filesystem::path& path)
{
    // A list never moves its elements, so this reference and the documents of earlier files stay
    // good as more are loaded.
    File& file = mFiles.emplace_back();
    file.path = path.lexically_normal();
    file.text = readSource(file.path);
    if (const pugi::xml_parse_result result = file.xml.load_buffer(file.text.data(), file.text.size());
        !result)
        throw Error(file.placeAt(result.offset) + result.description());
    if (!file.xml.child("svg"))
        throw Error(file.placeAt(0) + "the outermost element must be <svg>");
    return file.xml.child("svg");
}

bool SourceFiles::isLoaded(const std::filesystem::path& path) const
{
    return std::ranges::count(mFiles, path.lexically_normal(), &File::path) > 0;
}

const SourceFiles::File& SourceFiles::fileOf(pugi::xml_node node) const
{
    // The node must come from a loaded file, since a search that finds none is not handled.
    return *std::ranges::find(mFiles, node.root(), [](const File& file) { return file.xml.root(); });
}

std::string SourceFiles::File::placeAt(std::ptrdiff_t offset) const
{
    return plinkaroo::placeOf(path, 1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n'));
}

} // namespace plinkaroo
