/*
 * Turns comma-separated text into rows of typed cells. Read splits the text into lines, takes the
 * column names from the first one and passes the fields of the later lines through ReadCell, which
 * strips the outer quotes and settles the type.
 */
#include "utils/readers/CSVReader.h"

#include "utils/text/StringUtils.h"

#include <algorithm>

namespace quorvel::CSVReader {
namespace {

using namespace CustomUtils::StringUtils;

constexpr std::string_view FieldSeparator = ",";
constexpr char Quote = '"';

Cell ReadCell(std::string text)
{
    // For a text of quotes alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(Quote) + 1).erase(0, text.find_first_not_of(Quote));
    std::erase(text, '\\');
    // The order decides the type: a text that both parsers accept becomes an int.
    if (int integer = 0; TryParseInt(text, integer))
        return integer;
    if (float real = 0; TryParseFloat(text, real))
        return real;
    return text;
}

} // namespace

std::vector<Row> Read(std::string_view dataText)
{
    // A line break of two characters then leaves an empty line behind, which is skipped like any other.
    std::string text(dataText);
    std::ranges::replace(text, '\r', '\n');
    const auto lines = Split(text, "\n");
    const auto names = Split(lines.front(), FieldSeparator);

    std::vector<Row> rows;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        const auto fields = Split(*line, FieldSeparator);
        if (fields.front().empty())
            continue;
        Row& row = rows.emplace_back();
        // The shorter of the two lists sets the limit: 3 names and 2 fields give a row of 2 cells,
        // and surplus fields are dropped.
        for (std::size_t column = 0; column < std::min(names.size(), fields.size()); ++column)
            row[names[column]] = ReadCell(fields[column]);
    }
    return rows;
}

} // namespace quorvel::CSVReader
