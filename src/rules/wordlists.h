#pragma once
#include <QString>

// How the dictionary's words are spread over its word lists. The dictionary maker
// and the spell checker share these names, so a list made by the one is the list
// read by the other.
namespace speller::wordlists {

// "letters_N" for words of 2 to 14 characters, "letters_15plus" for longer ones.
inline QString group(qsizetype length)
{
    return length >= 15 ? QStringLiteral("letters_15plus") : QStringLiteral("letters_%1").arg(length);
}

// The range of a lower-cased character's code: up to "e" (101), "f" to "o"
// (102 to 111), "p" (112) and above; as a number 0 to 2 and as a name.
inline int rangeIndex(uint code)
{
    return code <= 101 ? 0 : code <= 111 ? 1 : 2;
}
inline QString range(uint code)
{
    static const char* const names[3] = {"_a_e", "_f_o", "_p_z"};
    return QLatin1String(names[rangeIndex(code)]);
}

// The list of a group that holds the words whose first lower-cased character has
// this code ("_start"), or whose last one has it ("_end").
inline QString startList(const QString& group, uint firstCode)
{
    return group + range(firstCode) + QStringLiteral("_start");
}
inline QString endList(const QString& group, uint lastCode)
{
    return group + range(lastCode) + QStringLiteral("_end");
}

// The item whose name alone names the dictionary's encoding: "encoding=utf-8".
inline QString encodingItem(const QString& internetName)
{
    return QStringLiteral("encoding=") + internetName;
}

} // namespace speller::wordlists
