/*
 * Wraps the system's named text codecs for the speller's word lists. named() keeps an encoding
 * only when the system reports back the very name asked for, and notes whether it is a UTF
 * encoding. decode and encode build a fresh codec from that name on each call. canHold checks the
 * surrogate pairing for Unicode encodings and does a trial encode for others. firstCode and
 * lastCode join a surrogate pair and map it through codeOf.
 */
#include "rules/textencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace speller {

TextEncoding TextEncoding::named(const QString& name)
{
    TextEncoding e;
    if (name.isEmpty())
        return e;
    const QByteArray latin = name.toLatin1();
    QStringDecoder decoder(latin.constData());
    if (!decoder.isValid())
        return e;
    const QString systemName = QString::fromLatin1(decoder.name());
    // A name that the system resolves under another spelling is refused here, so only its own name
    // counts.
    if (systemName.compare(name, Qt::CaseInsensitive) != 0)
        return e;
    e.m_name = systemName;
    e.m_unicode = systemName.startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive);
    return e;
}

QString TextEncoding::decode(const QByteArray& bytes) const
{
    if (!isValid())
        return QString();
    // A fresh decoder on each call carries no partial byte sequence from one call into the next.
    QStringDecoder decoder(m_name.toLatin1().constData());
    return decoder.decode(bytes);
}

bool TextEncoding::encode(const QString& text, QByteArray* bytes) const
{
    if (!isValid())
        return false;
    QStringEncoder encoder(m_name.toLatin1().constData());
    *bytes = encoder.encode(text);
    // hasError reflects only this text, since the encoder is new.
    return !encoder.hasError();
}

bool TextEncoding::canHold(const QString& text) const
{
    if (!isValid())
        return false;
    if (m_unicode) {
        // Only a broken surrogate pair has no place in a Unicode encoding.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate()) {
                if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                    return false;
                ++i;
            } else if (c.isLowSurrogate()) {
                return false;
            }
        }
        return true;
    }
    QByteArray ignored;
    return encode(text, &ignored);
}

uint TextEncoding::codeOf(char32_t point) const
{
    // ASCII is returned as is, with no trial encoding. A character that encodes to several bytes,
    // or to none, falls back to its code point.
    if (m_unicode || point < 0x80)
        return point;
    QByteArray bytes;
    if (encode(QString::fromUcs4(&point, 1), &bytes) && bytes.size() == 1)
        return uchar(bytes.at(0));
    return point;
}

uint TextEncoding::firstCode(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0);
    // A lone high surrogate yields its own 16-bit value.
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return codeOf(QChar::surrogateToUcs4(c, text.at(1)));
    return codeOf(c.unicode());
}

uint TextEncoding::lastCode(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    const qsizetype n = text.size();
    const QChar c = text.at(n - 1);
    if (c.isLowSurrogate() && n > 1 && text.at(n - 2).isHighSurrogate())
        return codeOf(QChar::surrogateToUcs4(text.at(n - 2), c));
    return codeOf(c.unicode());
}

} // namespace speller
