/*
 * Reads source files whole or line by line, and writes results so that a file is replaced in one
 * step. Failures to open or write surface as Errors that name the file, and forEachLine() also
 * puts the line number before what its visitor reports.
 */
#include "bake/support/Files.h"

#include "bake/support/Words.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace plinkaroo {

std::string readSource(const std::filesystem::path& file)
{
    const std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void forEachLine(const std::filesystem::path& file, const std::function<void(std::string_view)>& visit)
{
    const std::string text = readSource(file);
    int number = 0;
    for (std::string_view line : split(text, '\n')) {
        // Counted before blank lines and comments are skipped, so the number matches the file.
        ++number;
        line = withoutMargins(line);
        try {
            if (!line.empty() && !line.starts_with('#'))
                visit(line);
        } catch (const Error& error) {
            throw Error(placeOf(file, number) + error.what());
        }
    }
}

void writeWhole(const std::filesystem::path& file, ByteView content)
{
    std::filesystem::create_directories(file.parent_path());
    // The draft lies in the target's folder, so the rename stays within one file system and
    // replaces the target atomically. The thread id keeps two threads from sharing a draft.
    const std::string draft = file.string() + ".draft" + std::to_string(gettid());
    std::ofstream out(draft, std::ios::binary);
    out << asText(content);
    // Closing writes out what is still buffered, so the check has to come after it.
    out.close();
    if (!out)
        throw Error("cannot write " + file.string());
    std::filesystem::rename(draft, file);
}

std::string placeOf(const std::filesystem::path& file, std::ptrdiff_t line)
{
    return file.string() + ":" + std::to_string(line) + ": ";
}

} // namespace plinkaroo
