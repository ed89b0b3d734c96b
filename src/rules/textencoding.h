#pragma once
#include <QByteArray>
#include <QString>

namespace speller {

// A text encoding of the system, known by its internet name ("macintosh",
// "utf-8"). The dictionary's word lists and the user dictionary are read and
// written in one of these.
class TextEncoding {
public:
    TextEncoding() = default; // no encoding
    // The system's encoding whose internet name is `name` (letter case aside); an
    // invalid encoding when the system has none by that name. Aliases do not count:
    // "utf8" is not "UTF-8".
    static TextEncoding named(const QString& name);

    bool isValid() const { return !m_name.isEmpty(); }
    QString internetName() const { return m_name; }

    QString decode(const QByteArray& bytes) const;
    // The text in this encoding; false when a character has no place in it.
    bool encode(const QString& text, QByteArray* bytes) const;
    // Whether every character of the text can be written in this encoding.
    bool canHold(const QString& text) const;
    // The code of the text's first character in this encoding: its byte in a one-byte
    // encoding, its Unicode code point in a Unicode encoding or where it has no byte
    // of its own. 0 for the empty text.
    uint firstCode(const QString& text) const;
    // The same for the text's last character.
    uint lastCode(const QString& text) const;

private:
    uint codeOf(char32_t point) const;

    QString m_name;
    bool m_unicode = false;
};

} // namespace speller
