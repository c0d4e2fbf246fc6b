#pragma once
// Reads a string table the way the game does and reports what the game would silently drop
// or cut, so the asset tests can check the shipped tables.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace asset_test {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string trim(const std::string& s)
{
    const char* space = " \t\n\r\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

inline std::vector<std::string> split(const std::string& s, char at)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : s) {
        if (c == at) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// Reads a table the way the game does (entries split at ";", key and value at "=", quotes
// stripped), and lists everything the game would silently drop or cut: an entry that does
// not split into two parts, a part that is not quoted, a key given twice.
struct StringTable {
    std::map<std::string, std::string> entries;
    std::vector<std::string> problems;
};

inline StringTable parseTable(const std::string& text)
{
    StringTable table;
    std::vector<std::string> pieces = split(text, ';');
    pieces.pop_back();  // whatever follows the last ";" is ignored by the game
    for (const std::string& raw : pieces) {
        if (trim(raw).empty())
            continue;
        const std::vector<std::string> parts = split(raw, '=');
        if (parts.size() != 2) {
            table.problems.push_back("not one key and one value: " + trim(raw));
            continue;
        }
        const std::string key = trim(parts[0]), value = trim(parts[1]);
        bool quoted = true;
        for (const std::string& part : {key, value}) {
            if (part.size() < 2 || part.front() != '"' || part.back() != '"' ||
                part.find('"', 1) != part.size() - 1) {
                table.problems.push_back("not one quoted text: " + part);
                quoted = false;
            }
        }
        if (!quoted)
            continue;
        const std::string k = key.substr(1, key.size() - 2);
        if (table.entries.count(k) != 0)
            table.problems.push_back("key given twice: " + k);
        table.entries[k] = value.substr(1, value.size() - 2);
    }
    return table;
}

inline StringTable loadLanguage(const std::string& lang)
{
    return parseTable(readFile(VORLANE_SOURCE_DIR "/assets/localizable/" + lang + ".string"));
}

}  // namespace asset_test
