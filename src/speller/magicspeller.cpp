#include "speller/magicspeller.h"
#include "rules/wordrule.h"

#include "speller/fieldcheck.h"
#include "toolkit/appfolder.h"
#include "toolkit/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QVarLengthArray>

#include <algorithm>

namespace speller {

namespace {
const QString kUserDictName = QStringLiteral("MagicSpeller user dict");

// The number that the word's leading characters form (as in "3rd", "-5", ".5"),
// 0 when they form none.
double numericValue(const QString& word)
{
    qsizetype i = 0;
    const qsizetype n = word.size();
    while (i < n && (word.at(i) == QLatin1Char(' ') || word.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (word.at(i) == QLatin1Char('+') || word.at(i) == QLatin1Char('-')))
        ++i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && word.at(i) >= QLatin1Char('0') && word.at(i) <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    qsizetype count = digits();
    if (i < n && word.at(i) == QLatin1Char('.')) {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (word.at(i) == QLatin1Char('e') || word.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (word.at(i) == QLatin1Char('+') || word.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() > 0)
            end = i;
    }
    return QStringView(word).mid(start, end - start).toDouble();
}

bool hasControlCharacter(const QString& word)
{
    for (const QChar c : word)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Opens a dictionary file; nullptr when it is not one.
std::shared_ptr<Dictionary> openDictionary(const QString& path)
{
    auto container = DictionaryContainer::open(path);
    if (!container)
        return nullptr;
    return std::make_shared<Dictionary>(std::move(container));
}
} // namespace

ModuleState& state()
{
    static ModuleState s;
    return s;
}

void MagicSpeller_initialize(const QString& dictionaryFile)
{
    ModuleState& s = state();
    // Mac OS Roman unless the dictionary names another encoding (Unicode where
    // the system has no Mac OS Roman).
    s.gDictEncoding = TextEncoding::named(QStringLiteral("macintosh"));
    if (!s.gDictEncoding.isValid())
        s.gDictEncoding = TextEncoding::named(QStringLiteral("UTF-8"));
    // The dialog's first place: the middle of the main screen, less half the dialog.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    s.windowX = size.width() / 2 - 183;
    s.windowY = size.height() / 2 - 193;
    // The given file, else the file of the same name in the application's folder.
    s.MagicSpellerDB = openDictionary(dictionaryFile);
    if (s.MagicSpellerDB) {
        const DictionaryContainer& c = s.MagicSpellerDB->container();
        for (int i = 1; i <= c.count(); ++i) {
            const QString name = c.name(i);
            if (name.section(QLatin1Char('='), 0, 0).compare(QLatin1String("encoding"), Qt::CaseInsensitive) != 0)
                continue;
            const TextEncoding named = TextEncoding::named(name.section(QLatin1Char('='), 1, 1));
            if (named.isValid())
                s.gDictEncoding = named;
            break;
        }
        s.MagicSpellerUserDictLoc = QFileInfo(dictionaryFile).dir().filePath(kUserDictName);
    } else {
        s.MagicSpellerDB = openDictionary(toolkit::appFile(QFileInfo(dictionaryFile).fileName()));
        if (s.MagicSpellerDB) {
            s.MagicSpellerUserDictLoc = toolkit::appFile(kUserDictName);
        } else {
            s.MagicSpellerUserDictLoc.clear();
            toolkit::message(QStringLiteral("The spelling database could not be opened."));
        }
    }
    if (s.MagicSpellerDB) {
        s.MagicSpellerDB->readWordLists(s.gDictEncoding);
        // An empty user dictionary when there is none yet. One that cannot be made
        // or read leaves only the word lists; learning then reports the failure.
        QFile user(s.MagicSpellerUserDictLoc);
        if (!user.exists() && user.open(QIODevice::WriteOnly))
            user.close();
        s.MagicSpellerDB->readUserWords(s.MagicSpellerUserDictLoc, s.gDictEncoding);
    }
    s.MagicSpeller_hiliteColor = QColor(255, 0, 0);
}

bool wordSpelledWrong(const QString& given)
{
    const QString word = wordrule::lookupForm(given);
    const ModuleState& s = state();
    if (word.isEmpty() || !s.MagicSpellerDB || word.size() < 2)
        return false;
    if (numericValue(word) != 0 || word.contains(QLatin1Char('0')) || word.contains(QLatin1String("--")))
        return false;
    // The lookup form, lower-cased. A plain ASCII word (nearly every word) is
    // lowered on the stack, and every encoding holds it.
    const bool ascii = std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 128; });
    QVarLengthArray<QChar, 32> lowered;
    QString otherForm;
    QStringView lookupForm;
    uint firstCode = 0;
    if (ascii) {
        lowered.resize(word.size());
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char16_t c = word.at(i).unicode();
            lowered[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        }
        lookupForm = QStringView(lowered.constData(), lowered.size());
        firstCode = lookupForm.front().unicode();
    } else {
        // A word that the dictionary's encoding cannot hold cannot be judged.
        if (!s.gDictEncoding.canHold(word))
            return false;
        otherForm = word.toLower();
        lookupForm = otherForm;
        firstCode = s.gDictEncoding.firstCode(otherForm);
    }
    if (s.MagicSpellerDB->userWords().holds(lookupForm))
        return false;
    const WordList* list = s.MagicSpellerDB->startList(word.size(), firstCode);
    // A dictionary without this list cannot judge the word either.
    if (!list || list->holds(lookupForm))
        return false;
    // A word with hyphens inside ("fine-grained", "U-shaped", "Carbon-14") stays one
    // word; few such compounds are listed, so it is right when each part between its
    // hyphens is, by the same rules (a part of one letter or a number passes). A
    // hyphen at either end leaves an empty part: such a word is judged whole only.
    if (word.contains(QLatin1Char('-'))) {
        const QStringList parts = word.split(QLatin1Char('-'));
        const bool partsRight = std::all_of(parts.cbegin(), parts.cend(), [](const QString& part) {
            return !part.isEmpty() && !wordSpelledWrong(part);
        });
        if (partsRight)
            return false;
    }
    return true;
}

LearnResult learnWord(const QString& given)
{
    const QString word = wordrule::lookupForm(given);
    ModuleState& s = state();
    if (s.MagicSpellerUserDictLoc.isEmpty() || !s.MagicSpellerDB)
        return LearnResult::NoUserDictionary;
    QByteArray bytes;
    if (word.isEmpty() || hasControlCharacter(word) || !s.gDictEncoding.encode(word + QLatin1Char('\n'), &bytes))
        return LearnResult::NotWritten;
    QFile file(s.MagicSpellerUserDictLoc);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return LearnResult::NotWritten;
    // A file whose last line has no line break (one edited by hand) gets one first,
    // so that the learned word stands on a line of its own.
    if (file.size() > 0 && file.seek(file.size() - 1)) {
        const QByteArray last = file.read(1);
        if (last != "\n" && last != "\r") {
            QByteArray lineBreak;
            s.gDictEncoding.encode(QStringLiteral("\n"), &lineBreak);
            bytes.prepend(lineBreak);
        }
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        return LearnResult::NotWritten;
    s.MagicSpellerDB->addUserWord(word);
    return LearnResult::Learned;
}

QString learnFailureMessage(LearnResult result)
{
    switch (result) {
    case LearnResult::Learned:
        return QString();
    case LearnResult::NoUserDictionary:
        return QStringLiteral("The user dictionary could not be found. The word has not been learned.");
    case LearnResult::NotWritten:
        break;
    }
    return QStringLiteral("The user dictionary could not be opened. The word has not been learned.");
}

void addWord(const QString& word)
{
    ModuleState& s = state();
    if (s.MagicSpellerDB) {
        const LearnResult result = learnWord(word);
        if (result != LearnResult::Learned)
            toolkit::message(learnFailureMessage(result));
    }
    // The current word of the walked field loses its highlight; written back over
    // itself, the field's text stays the same.
    QTextEdit* field = s.MagicSpeller_fieldsToCheck.isEmpty() ? nullptr : s.MagicSpeller_fieldsToCheck.first().data();
    if (field) {
        QuietChange quiet;
        const int start = s.checkedStringWordStart;
        const int end = start + int(s.thisWord.size());
        colourNormal(field->document(), start, end);
        if (field->toPlainText().mid(start, end - start) != word && !field->isReadOnly()) {
            QTextCursor cursor(field->document());
            cursor.setPosition(qBound(0, start, int(field->document()->characterCount()) - 1));
            cursor.setPosition(qBound(0, end, int(field->document()->characterCount()) - 1), QTextCursor::KeepAnchor);
            QTextCharFormat format = cursor.charFormat();
            format.clearForeground();
            cursor.insertText(word, format);
            selectQuietly(field, cursor.position(), cursor.position());
        } else {
            selectQuietly(field, end, end);
        }
    }
    // The run stands on the word in front of the learned one.
    s.checkedStringWordEnd = s.checkedStringWordStart - 1;
    s.checkedStringWordNum -= 1;
    if (s.checkSpellingWithDialog)
        s.checkSpellingWithDialog();
}

void finalize()
{
    state() = ModuleState();
}

} // namespace speller
