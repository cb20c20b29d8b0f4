/*
 * Reads one text file per language and holds them all to the reference language, so that the rest
 * of the class can rely on every language having the same keys. Reading a file checks its form,
 * its repeated keys and its letters; the comparison then checks for missing and surplus keys and
 * for placeholders. From the checked texts come the string table, the stage names and the sets of
 * characters for the fonts.
 */
#include "bake/data/Texts.h"

#include "bake/drawing/Typeface.h"
#include "bake/support/Files.h"
#include "bake/support/Words.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <set>

namespace plinkaroo {
namespace {

const std::string STRINGS = "[strings]";
const std::string BANNERS = "[banners]";
const std::string STAGES = "[stages]";

const std::string LIGATURES = "æÆŒﬀ";
/// With the no-break space that French sets before its exclamation marks.
const std::string LATIN_LETTERS = "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïñòóôõöøùúûüýÿŸŒœ"
                                  "ĄąĆćĘęŁłŃńŚśŹźŻżĞğİıŞş¡¿«»‘’“”„…–\u00A0";

// The 95 printable characters, from the space to '~'.
std::string ascii()
{
    std::string characters;
    for (char character = ' '; character <= '~'; ++character)
        characters += character;
    return characters;
}

// Refuses the letter pairs wherever they stand, even across syllables, as with the "ae" in
// "aerial".
void checkLetters(std::string_view text)
{
    for (const std::string pair : {"ae", "AE", "OE", "FF"}) {
        if (text.find(pair) != std::string_view::npos)
            throw Error("the game would draw '" + pair + "' as a ligature");
    }
    // Measuring throws for a character that the typeface lacks.
    typeface::advance(text, 1);
}

// "::name:: has ::count::" gives "name" and "count". A multiset keeps repeats, so a translation
// may reorder the placeholders but must use each as often as the original. The names are views of
// the text, which has to outlive them.
std::multiset<std::string_view> placeholdersIn(std::string_view text)
{
    constexpr std::string_view MARK = "::";

    std::multiset<std::string_view> names;
    for (size_t open = text.find(MARK); open != std::string_view::npos; open = text.find(MARK)) {
        text.remove_prefix(open + MARK.size());
        const std::string_view name = text.substr(0, text.find(MARK));
        names.insert(name);
        // A mark that is never closed makes the whole rest of the text the name, and the minimum
        // then keeps this from cutting beyond the end.
        text.remove_prefix(std::min(text.size(), name.size() + MARK.size()));
    }
    return names;
}

// A plain search through a list, since the order of the lines in the file matters to stringTable
// and a map would lose it.
const Texts::Line* findLine(const std::vector<Texts::Line>& lines, const std::string& key)
{
    const auto line = std::ranges::find(lines, key, &Texts::Line::key);
    return line == lines.end() ? nullptr : &*line;
}

} // namespace

Texts::Texts(const std::filesystem::path& folder)
{
    const auto fileOf = [&](const std::string& language) { return folder / (language + ".txt"); };

    // Read by its name, so that there is a reference whatever the loop below comes upon. The loop
    // reads it once more, with the same result.
    mLanguages[REFERENCE_LANGUAGE] = read(fileOf(REFERENCE_LANGUAGE));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt")
            mLanguages[entry.path().stem()] = read(entry.path());
    }
    // Needs all files read, as a folder is listed in no particular order. The reference is
    // compared with itself too, which finds empty texts in it.
    for (const std::string& language : languages()) {
        try {
            compareWithReference(language);
        } catch (const Error& error) {
            throw Error(fileOf(language).string() + ": " + error.what());
        }
    }
}

Texts::Sections Texts::read(const std::filesystem::path& file)
{
    // All three sections exist from the start, so looking one up later succeeds even for a file
    // that leaves it out.
    Sections sections = {{STRINGS, {}}, {BANNERS, {}}, {STAGES, {}}};
    std::vector<Line>* lines = nullptr;
    forEachLine(file, [&](std::string_view source) {
        // A header must be the whole line. The pointer to its list stays good because a map does
        // not move its entries.
        if (const auto section = sections.find(std::string(source)); section != sections.end()) {
            lines = &section->second;
            return;
        }
        // Only the first '=' divides, so a text may contain more of them. A line above the first
        // header is refused, as it has no section to go to.
        const size_t equals = source.find('=');
        if (!lines || equals == std::string_view::npos)
            throw Error("expected a known [section], or 'key = text' in one");
        Line line{std::string(withoutMargins(source.substr(0, equals))),
                  std::string(withoutMargins(source.substr(equals + 1)))};
        if (findLine(*lines, line.key))
            throw Error(line.key + " is given twice");
        checkLetters(line.text);
        lines->push_back(std::move(line));
    });
    return sections;
}

// Goes through the keys both ways: the first loop finds those that are missing, the second those
// that are surplus. The order of the lines may differ from the reference's.
void Texts::compareWithReference(const std::string& language) const
{
    for (const auto& [section, originals] : mLanguages.at(REFERENCE_LANGUAGE)) {
        const std::vector<Line>& lines = mLanguages.at(language).at(section);
        for (const Line& original : originals) {
            const Line* line = findLine(lines, original.key);
            if (!line || line->text.empty())
                throw Error(section + " lacks " + original.key);
            if (placeholdersIn(line->text) != placeholdersIn(original.text))
                throw Error(original.key + " must have the placeholders of '" + original.text + "'");
        }
        for (const Line& line : lines) {
            if (!findLine(originals, line.key))
                throw Error(section + " has the unknown key " + line.key);
        }
    }
}

std::vector<std::string> Texts::languages() const
{
    std::vector<std::string> codes;
    for (const auto& [code, sections] : mLanguages)
        codes.push_back(code);
    return codes;
}

const std::string& Texts::get(const std::string& language, const std::string& key) const
{
    // The sections are searched in the order of their names, banners, stages, strings, and the
    // first that has the key wins. An unknown language makes at() throw std::out_of_range instead
    // of an Error.
    for (const auto& [section, lines] : mLanguages.at(language)) {
        if (const Line* line = findLine(lines, key))
            return line->text;
    }
    throw Error("there is no text '" + key + "'");
}

const std::vector<Texts::Line>& Texts::stageNames(const std::string& language) const
{
    return mLanguages.at(language).at(STAGES);
}

// Every language lists its strings in the reference's order, so a string has the same number in
// each. For two strings the table is "2", then a code and two lines for each language. The search
// result is used without a check, because the constructor has refused any language that lacks a
// key.
std::string Texts::stringTable() const
{
    const std::vector<Line>& originals = mLanguages.at(REFERENCE_LANGUAGE).at(STRINGS);
    std::string table = std::to_string(originals.size()) + '\n';
    for (const auto& [language, sections] : mLanguages) {
        table += language + '\n';
        for (const Line& original : originals)
            table += findLine(sections.at(STRINGS), original.key)->text + '\n';
    }
    return table;
}

// Characters may occur many times in a set. "text" takes in the texts of all sections and
// languages, while "stages" has just the letters of the stage names, without the rest of ASCII.
std::map<std::string, std::string> Texts::characterSets() const
{
    std::map<std::string, std::string> sets = {{"text", ascii() + LIGATURES},
                                               {"latin", ascii() + LATIN_LETTERS}};
    for (const auto& [language, sections] : mLanguages) {
        for (const auto& [section, lines] : sections) {
            for (const Line& line : lines) {
                sets["text"] += line.text;
                sets["stages"] += section == STAGES ? line.text : "";
            }
        }
    }
    return sets;
}

} // namespace plinkaroo
