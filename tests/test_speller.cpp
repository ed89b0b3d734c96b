// The spell checker's dictionary: opening it in its two places with its encoding,
// looking words up, learning words into the user dictionary, and ranking
// suggestions. Small hand-made dictionaries show each rule; the shipped dictionary
// shows that the whole works on real words.
#include "speller/fieldcheck.h"
#include "speller/magicspeller.h"
#include "rules/wordlists.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

#include <sqlite3.h>

using Lists = QList<QPair<QString, QStringList>>;

namespace {
// File name of the base dictionary; the speller looks for it first under "base dictionary/" in the
// application folder and then directly in the application folder.
const QString kDictName = QStringLiteral("MagicSpeller SCOWL-6 base dict");
// File name of the user dictionary; the tests expect opening to create it beside whichever base
// dictionary was found, as the checks for both places show.
const QString kUserDict = QStringLiteral("MagicSpeller user dict");

// Writes a dictionary with these word lists, in this encoding; with an empty
// `encodingItem` the file names no encoding (and Mac OS Roman is meant).
void writeDictionary(const QString& path, const Lists& lists, const QString& encodingItem = QStringLiteral("utf-8"))
{
    // An empty item still has to encode the words, so it falls back to Mac OS Roman here; the file
    // then carries no encoding item, and the reader is expected to fall back the same way.
    const speller::TextEncoding encoding
        = speller::TextEncoding::named(encodingItem.isEmpty() ? QStringLiteral("macintosh") : encodingItem);
    // QVERIFY only returns from this helper, so a failure here leaves the test running; its later
    // checks then fail against a missing or partial file.
    QVERIFY(encoding.isValid());
    // The encoding item, when present, goes in first, ahead of every word list, and holds no
    // bytes; its name alone carries the encoding.
    QList<speller::DictionaryContainer::Item> items;
    if (!encodingItem.isEmpty())
        items.append({speller::wordlists::encodingItem(encodingItem), QByteArray()});
    QSet<QString> named;
    // Each list is joined one word per line and ends with a line break, so its last word is
    // terminated like the others.
    for (const auto& [name, words] : lists) {
        QByteArray bytes;
        // Encoding fails when a word has a character the encoding cannot hold, and that fails the
        // test instead of writing a damaged list.
        QVERIFY(encoding.encode(words.join(QLatin1Char('\n')) + QLatin1Char('\n'), &bytes));
        items.append({name, bytes});
        // Remembering the given names keeps the filler loop below from adding an empty list under
        // a name the caller already filled.
        named.insert(name);
    }
    // The other lists of a whole dictionary, empty.
    for (int n = 2; n <= 15; ++n)
        for (const char* range : {"_a_e", "_f_o", "_p_z"})
            for (const char* kind : {"_start", "_end"}) {
                // Gives 14 lengths × 3 letter ranges × 2 kinds = 84 names, for lengths 2 to 15. A
                // list the caller gave for another length, such as group(1) below, is written as
                // given.
                const QString name = speller::wordlists::group(n) + QLatin1String(range) + QLatin1String(kind);
                if (!named.contains(name))
                    items.append({name, QByteArray()});
            }
    // Makes the parent folder; its result goes unchecked because the write below fails anyway if
    // the folder is missing.
    QDir().mkpath(QFileInfo(path).path());
    // DictionaryContainer::write stores every item under its name; that includes the filler lists,
    // which are empty.
    QVERIFY(speller::DictionaryContainer::write(path, items));
}

// An unreadable or missing file yields "<unreadable>" instead of empty text. A check that expects
// an empty user dictionary therefore also proves the file exists.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<unreadable>");
}

// The words for lookups: each stands in the list named, so a lookup in any other
// list misses it.
const Lists kLookupLists = {
    {QStringLiteral("letters_5_p_z_start"), {QStringLiteral("paris"), QStringLiteral("Tokyo"), QStringLiteral("wrong")}},
    {QStringLiteral("letters_3_a_e_start"), {QStringLiteral("emu"), QStringLiteral("fig")}},
    {QStringLiteral("letters_3_f_o_start"), {QStringLiteral("fox"), QStringLiteral("owl")}},
    {QStringLiteral("letters_3_p_z_start"), {QStringLiteral("pig")}},
    {QStringLiteral("letters_3_p_z_end"), {QStringLiteral("yak")}},
    {QStringLiteral("letters_4_a_e_start"), {QStringLiteral("'tis"), QStringLiteral("b52s")}},
    {QStringLiteral("letters_4_p_z_start"), {QStringLiteral("élan")}},
    {QStringLiteral("letters_2_a_e_start"), {QStringLiteral("ad")}},
    {QStringLiteral("letters_14_a_e_start"), {QStringLiteral("characteristic")}},
    {QStringLiteral("letters_15plus_a_e_start"),
     {QStringLiteral("characteristics"), QStringLiteral("counterrevolutionaries")}},
    {QStringLiteral("letters_13_a_e_start"), {QStringLiteral("characteristi")}},
};
} // namespace

// Each test starts from a fresh application folder and a finalized speller, so no dictionary, user
// dictionary or message carries over from one test to the next.
class TestSpeller : public QObject {
    Q_OBJECT
private:
    // Replaced in init() and released in cleanup(), where the speller is finalized first so it
    // lets go of its files before the folder object goes away.
    std::unique_ptr<testsupport::AppFolder> m_app;

    // The first place the speller looks for the base dictionary, inside the application folder's
    // "base dictionary" subfolder.
    QString dictPath() const { return m_app->file(QStringLiteral("base dictionary/") + kDictName); }
    QString userDictPath() const { return m_app->file(QStringLiteral("base dictionary/") + kUserDict); }
    // Writes the lists to the first place, opens the speller on them and checks that the database
    // opened. The limit of 5 is set after initialisation, so every suggestion test starts from the
    // same value whatever initialisation left.
    void openWith(const Lists& lists, const QString& encodingItem = QStringLiteral("utf-8"))
    {
        writeDictionary(dictPath(), lists, encodingItem);
        speller::MagicSpeller_initialize(dictPath());
        QVERIFY(speller::state().MagicSpellerDB);
        speller::state().MagicSpeller_maxSuggestions = 5;
    }
    // getSuggestions leaves its result in the shared state rather than returning it. Without a
    // dictionary or with an empty word the list keeps its earlier contents, so a caller can read a
    // stale list.
    static QStringList suggestionsFor(const QString& word)
    {
        speller::getSuggestions(word);
        return speller::state().MagicSpeller_wordSuggestions;
    }

private slots:
    // Runs once, before any test of this class.
    void initTestCase() { testsupport::init(); }
    // The application folder is made without database, pictures or sound. The speller is finalized
    // and the message log cleared, so checks that no message was shown see only this test's
    // messages.
    void init()
    {
        testsupport::AppFolder::Options bare;
        bare.database = false;
        bare.pictures = false;
        bare.sound = false;
        m_app = std::make_unique<testsupport::AppFolder>(bare);
        speller::finalize();
        toolkit::MessageLog::clear();
    }
    void cleanup()
    {
        // Finalizing before the folder is released closes the dictionary files while their folder
        // still stands.
        speller::finalize();
        m_app.reset();
    }

    // ---- opening ----

    void openingSetsEncodingColourPlaceAndMakesTheUserDictionary()
    {
        // The shared lookup lists with a "utf-8" item, so the chosen encoding must read back as
        // "UTF-8".
        openWith(kLookupLists);
        const speller::ModuleState& s = speller::state();
        QCOMPARE(s.gDictEncoding.internetName(), QStringLiteral("UTF-8"));
        QCOMPARE(s.MagicSpellerUserDictLoc, userDictPath());
        // Opening creates the user dictionary beside the base dictionary, and it starts empty.
        QVERIFY(QFile::exists(userDictPath()));
        QCOMPARE(QFileInfo(userDictPath()).size(), 0);
        QCOMPARE(s.MagicSpeller_hiliteColor, QColor(255, 0, 0));
        // The expected window position is taken from the primary screen's size; on a 1920×1080
        // screen it is x = 960 − 183 = 777 and y = 540 − 193 = 347.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(s.windowX, screen.width() / 2 - 183);
        QCOMPARE(s.windowY, screen.height() / 2 - 193);
        // A dictionary that opens well shows no message.
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // Each row pairs the text after "Encoding=" with the encoding the speller ends up using. Names
    // match without regard to case, an alias does not count as the name, and anything unknown
    // falls back to Mac OS Roman.
    void encodingItemChoosesTheEncoding_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none: Mac OS Roman") << "" << "macintosh";
        QTest::newRow("utf-8") << "utf-8" << "UTF-8";
        QTest::newRow("upper case") << "MACINTOSH" << "macintosh";
        QTest::newRow("latin-1") << "ISO-8859-1" << "ISO-8859-1";
        // An unknown name falls back silently: the check further down expects no message.
        QTest::newRow("unknown to the system") << "klingon-7" << "macintosh";
        QTest::newRow("an alias is not the name") << "utf8" << "macintosh";
    }
    void encodingItemChoosesTheEncoding()
    {
        QFETCH(QString, item);
        QFETCH(QString, chosen);
        QList<speller::DictionaryContainer::Item> items = {
            {QStringLiteral("letters_4_p_z_start"), QByteArray("word\n")}};
        if (!item.isEmpty())
            items.prepend({QStringLiteral("Encoding=") + item, QByteArray()});
        QDir().mkpath(QFileInfo(dictPath()).path());
        QVERIFY(speller::DictionaryContainer::write(dictPath(), items));
        speller::MagicSpeller_initialize(dictPath());
        QCOMPARE(speller::state().gDictEncoding.internetName(), chosen);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        // "Word" is plain ASCII, so it reads the same in every encoding above; it is found in
        // lower case in the four-letter "_p_z" list, since "w" lies between p and z.
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("Word")));
    }

    void macRomanListsAreReadInMacRoman()
    {
        // No encoding item: Mac OS Roman, where "é" is one byte of code 142 and so
        // belongs in a "_p_z" list.
        openWith({{QStringLiteral("letters_4_p_z_start"), {QStringLiteral("élan")}}}, QString());
        QCOMPARE(speller::state().gDictEncoding.internetName(), QStringLiteral("macintosh"));
        // firstCode gives the code of the first character in the dictionary's encoding; 142 sorts
        // the word into the "_p_z" lists even though the Unicode letter is not plain ASCII.
        QCOMPARE(speller::state().gDictEncoding.firstCode(QStringLiteral("é")), 142u);
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("élan")));
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("Élan")));
        // "élam" differs from the stored "élan" only in its last letter, so the lookup itself, not
        // the encoding, decides here.
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("élam")));
        // Characters Mac OS Roman has no place for: the word cannot be judged.
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("日本語")));
        // Learning writes the word in the dictionary's encoding, so a word Mac OS Roman cannot
        // hold is refused rather than written.
        QCOMPARE(speller::learnWord(QStringLiteral("日本")), speller::LearnResult::NotWritten);
    }

    void dictionaryInTheApplicationFolderIsTheSecondPlace()
    {
        // The named file is missing; one of the same name lies in the application's
        // folder. Its encoding item is not looked for there.
        writeDictionary(m_app->file(kDictName), kLookupLists, QStringLiteral("utf-8"));
        speller::MagicSpeller_initialize(dictPath());
        const speller::ModuleState& s = speller::state();
        QVERIFY(s.MagicSpellerDB);
        // The user dictionary follows the base dictionary into the second place, and nothing is
        // made in the first.
        QCOMPARE(s.MagicSpellerUserDictLoc, m_app->file(kUserDict));
        QVERIFY(QFile::exists(m_app->file(kUserDict)));
        QVERIFY(!QFile::exists(userDictPath()));
        // The "utf-8" item is ignored in this place, yet the ASCII word "paris" is still found
        // under Mac OS Roman.
        QCOMPARE(s.gDictEncoding.internetName(), QStringLiteral("macintosh"));
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("paris")));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // The file is either absent or present but unreadable as a dictionary; both rows must behave
    // the same.
    void missingDictionary_data()
    {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("no file") << false;
        QTest::newRow("not a dictionary") << true;
    }
    void missingDictionary()
    {
        QFETCH(bool, garbage);
        if (garbage) {
            QDir().mkpath(QFileInfo(dictPath()).path());
            QFile f(dictPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Raw text written straight to the file, bypassing DictionaryContainer::write, which
            // initialisation is expected to reject.
            f.write("MagicSpeller container 1\n1\nletters_2_a_e_start\t999\nad\n");
        }
        speller::MagicSpeller_initialize(dictPath());
        speller::ModuleState& s = speller::state();
        // Exactly one message is shown, and it names the spelling database.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The spelling database could not be opened.")});
        QVERIFY(!s.MagicSpellerDB);
        // With no base dictionary, no place is chosen for the user dictionary and none is created,
        // though the highlight colour is still set.
        QVERIFY(s.MagicSpellerUserDictLoc.isEmpty());
        QCOMPARE(s.MagicSpeller_hiliteColor, QColor(255, 0, 0));
        QVERIFY(!QFile::exists(userDictPath()));
        QVERIFY(!QFile::exists(m_app->file(kUserDict)));
        // Every word is right, nothing is suggested, nothing is learned.
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("xqzzv")));
        // Filled in beforehand so the check after it proves getSuggestions leaves the list
        // untouched without a dictionary.
        s.MagicSpeller_wordSuggestions = {QStringLiteral("earlier")};
        speller::getSuggestions(QStringLiteral("xqzzv"));
        QCOMPARE(s.MagicSpeller_wordSuggestions, QStringList{QStringLiteral("earlier")});
        QCOMPARE(speller::learnWord(QStringLiteral("xqzzv")), speller::LearnResult::NoUserDictionary);
        // addWord must not show a second message: the log still holds only the opening failure.
        speller::addWord(QStringLiteral("xqzzv"));
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QVERIFY(!QFile::exists(userDictPath()));
    }

    void existingUserDictionaryIsKeptAndRead()
    {
        QDir().mkpath(QFileInfo(userDictPath()).path());
        QFile f(userDictPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three line-break styles, with no break after the last word, to show that the reader
        // accepts each of them.
        f.write("Zork\r\nfrobozz\rgrue");
        f.close();
        openWith(kLookupLists);
        // Opening reads an existing user dictionary but never rewrites it.
        QCOMPARE(readFile(userDictPath()), QStringLiteral("Zork\r\nfrobozz\rgrue"));
        // Learned words match without regard to case: "zork" matches the stored "Zork" and
        // "FROBOZZ" matches "frobozz".
        for (const char* w : {"zork", "FROBOZZ", "grue"})
            QVERIFY2(!speller::wordSpelledWrong(QString::fromLatin1(w)), w);
        // Learning appends on a line of its own, even after a last line without a break.
        QCOMPARE(speller::learnWord(QStringLiteral("xyzzy")), speller::LearnResult::Learned);
        // Before appending, learning adds a "\n" because the file does not end in a line break;
        // the new word is then followed by "\n" too.
        QCOMPARE(readFile(userDictPath()), QStringLiteral("Zork\r\nfrobozz\rgrue\nxyzzy\n"));
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("grue")));
    }

    // ---- lookup ----

    void lookup_data()
    {
        // Empty, one-letter and some numeric or "--" words pass without being looked up. "B52s"
        // holds digits yet is looked up, as "C52s" failing shows. Lookups ignore case and choose
        // the list by length (15 and more share "15plus") and by first letter, and read only
        // "_start" lists.
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one letter") << "q" << false;
        QTest::newRow("3rd: a number") << "3rd" << false;
        QTest::newRow("12th") << "12th" << false;
        QTest::newRow("-5") << "-5" << false;
        QTest::newRow("A10: holds 0") << "A10" << false;
        QTest::newRow("x0y") << "x0y" << false;
        QTest::newRow("well--known") << "well--known" << false;
        QTest::newRow("B52s: looked up, found") << "B52s" << false;
        QTest::newRow("C52s: looked up, not found") << "C52s" << true;
        QTest::newRow("two letters") << "ad" << false;
        QTest::newRow("two letters, unknown") << "qx" << true;
        QTest::newRow("stored lower, asked capitalised") << "Paris" << false;
        QTest::newRow("stored lower, asked upper") << "PARIS" << false;
        QTest::newRow("stored capitalised, asked lower") << "tokyo" << false;
        QTest::newRow("stored capitalised, asked upper") << "TOKYO" << false;
        QTest::newRow("14 letters: list of 14") << "characteristic" << false;
        QTest::newRow("15 letters: 15plus") << "characteristics" << false;
        QTest::newRow("22 letters: 15plus") << "Counterrevolutionaries" << false;
        QTest::newRow("13 letters") << "characteristi" << false;
        QTest::newRow("e: a_e") << "emu" << false;
        QTest::newRow("f: f_o") << "fox" << false;
        QTest::newRow("o: f_o") << "owl" << false;
        QTest::newRow("p: p_z") << "pig" << false;
        // "fig" sits in the "_a_e" list, but "f" sends the lookup to "_f_o", which does not hold
        // it.
        QTest::newRow("f word in a_e is not found") << "fig" << true;
        // "yak" stands only in a "_end" list, and lookups do not read those.
        QTest::newRow("only in an _end list") << "yak" << true;
        QTest::newRow("apostrophe first: a_e") << "'tis" << false;
        QTest::newRow("accented first: p_z") << "Élan" << false;
        QTest::newRow("unknown") << "wrnog" << true;
    }
    void lookup()
    {
        QFETCH(QString, word);
        QFETCH(bool, wrong);
        // A fresh dictionary for each row, since init() finalized the previous one.
        openWith(kLookupLists);
        QCOMPARE(speller::wordSpelledWrong(word), wrong);
    }

    // A word with hyphens inside is one word: right when it stands whole in the
    // dictionary or when every part between its hyphens is right.
    void hyphenatedWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("both parts listed") << "fine-grained" << false;
        QTest::newRow("capitalised parts") << "Fine-Grained" << false;
        QTest::newRow("three parts listed") << "mid-ocean-ridge" << false;
        QTest::newRow("second part wrong") << "fine-graned" << true;
        QTest::newRow("first part wrong") << "fyne-grained" << true;
        QTest::newRow("last of three wrong") << "mid-ocean-rigde" << true;
        QTest::newRow("one-letter part") << "U-shaped" << false;
        QTest::newRow("number part") << "carbon-14" << false;
        QTest::newRow("learned part") << "Wegener-like" << false;
        // "hoc" is listed nowhere, but the whole word is, and that is enough.
        QTest::newRow("listed whole, a part is not") << "ad-hoc" << false;
        // A hyphen at either end makes the word wrong even though "ocean" is listed.
        QTest::newRow("leading hyphen") << "-ocean" << true;
        QTest::newRow("trailing hyphen") << "ocean-" << true;
        QTest::newRow("both ends") << "-ocean-" << true;
        // A double hyphen makes the word pass without being looked up, even with a misspelt part.
        QTest::newRow("double hyphen passes unasked") << "fine--graned" << false;
        QTest::newRow("hyphen alone") << "-" << false;
        QTest::newRow("two hyphens") << "--" << false;
    }
    void hyphenatedWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, wrong);
        // "ad-hoc" counts as six letters, hyphen included, so it sits in the six-letter list;
        // "like" may share the "_f_o" list with "fine" because "l" lies between f and o.
        openWith({
            {QStringLiteral("letters_4_f_o_start"), {QStringLiteral("fine"), QStringLiteral("like")}},
            {QStringLiteral("letters_7_f_o_start"), {QStringLiteral("grained")}},
            {QStringLiteral("letters_3_f_o_start"), {QStringLiteral("mid")}},
            {QStringLiteral("letters_5_f_o_start"), {QStringLiteral("ocean")}},
            {QStringLiteral("letters_5_p_z_start"), {QStringLiteral("ridge")}},
            {QStringLiteral("letters_6_p_z_start"), {QStringLiteral("shaped")}},
            {QStringLiteral("letters_6_a_e_start"), {QStringLiteral("carbon"), QStringLiteral("ad-hoc")}},
            {QStringLiteral("letters_2_a_e_start"), {QStringLiteral("ad")}},
        });
        // Learned first, so that "Wegener-like" joins a user-dictionary part with a list part.
        QCOMPARE(speller::learnWord(QStringLiteral("Wegener")), speller::LearnResult::Learned);
        QCOMPARE(speller::wordSpelledWrong(word), wrong);
    }

    // Only the encoding item and one list are written, without writeDictionary's filler, so the
    // other lists are absent from the file.
    void missingWordListCannotJudge()
    {
        QList<speller::DictionaryContainer::Item> items = {
            {QStringLiteral("encoding=utf-8"), QByteArray()},
            {QStringLiteral("letters_3_a_e_start"), QByteArray("cat\n")}};
        QDir().mkpath(QFileInfo(dictPath()).path());
        QVERIFY(speller::DictionaryContainer::write(dictPath(), items));
        speller::MagicSpeller_initialize(dictPath());
        // "cxt" belongs in the list that is present, misses there and is wrong.
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("cxt")));
        // "pxt" would need "letters_3_p_z_start", which is absent, so it cannot be judged and
        // counts as right.
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("pxt")));
        speller::state().MagicSpeller_maxSuggestions = 5;
        // Suggestions still come from the list that is present.
        QCOMPARE(suggestionsFor(QStringLiteral("cxt")), QStringList{"cat"});
    }

    void withoutDictionaryEveryWordIsRight()
    {
        // No dictionary was opened, since init() finalized the speller, so every word passes.
        QVERIFY(!speller::state().MagicSpellerDB);
        for (const char* w : {"wrnog", "qx", "C52s"})
            QVERIFY(!speller::wordSpelledWrong(QString::fromLatin1(w)));
    }

    // ---- learning ----

    void learnedWordCountsAtOnceAndAfterARestart()
    {
        openWith(kLookupLists);
        // Wrong before learning, so the next lookup shows that learning takes effect at once.
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("Zorkmid")));
        QCOMPARE(speller::learnWord(QStringLiteral("Zorkmid")), speller::LearnResult::Learned);
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("zorkmid")));
        // A word learned twice stands twice; a word of any length counts.
        QCOMPARE(speller::learnWord(QStringLiteral("Zorkmid")), speller::LearnResult::Learned);
        QCOMPARE(speller::learnWord(QStringLiteral("supercalifragilistic")), speller::LearnResult::Learned);
        QCOMPARE(readFile(userDictPath()), QStringLiteral("Zorkmid\nZorkmid\nsupercalifragilistic\n"));
        // The next run reads them from the file.
        speller::finalize();
        speller::MagicSpeller_initialize(dictPath());
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("ZORKMID")));
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("Supercalifragilistic")));
        // Learned words match whole words only: "Zorkmud" is not taken for "Zorkmid".
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("Zorkmud")));
    }

    // Each row would break the one-word-per-line file or write an empty line, so learning refuses
    // it.
    void wordThatCannotBeOneLineIsNotLearned_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("line feed") << "two\nwords";
        QTest::newRow("carriage return") << "two\rwords";
        QTest::newRow("tab") << "two\twords";
        QTest::newRow("empty") << "";
    }
    void wordThatCannotBeOneLineIsNotLearned()
    {
        QFETCH(QString, word);
        openWith(kLookupLists);
        QCOMPARE(speller::learnWord(word), speller::LearnResult::NotWritten);
        // The file exists, since opening created it, and is still empty.
        QCOMPARE(readFile(userDictPath()), QString());
        // "words" is still wrong, so no part of the refused word was learned either.
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("words")));
    }

    void userDictionaryThatCannotBeWritten()
    {
        // A folder where the file should be: it can be neither made nor appended to.
        QVERIFY(QDir().mkpath(userDictPath()));
        openWith(kLookupLists);
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("zorkmid")));
        // Lookups in the base dictionary work even though the user dictionary could not be opened.
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("paris")));
        QCOMPARE(speller::learnWord(QStringLiteral("zorkmid")), speller::LearnResult::NotWritten);
        QCOMPARE(speller::learnFailureMessage(speller::LearnResult::NotWritten),
                 QStringLiteral("The user dictionary could not be opened. The word has not been learned."));
        // A failed learn leaves the word wrong even for the current run.
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("zorkmid")));
    }

    // Rows for a user dictionary that can be written and one that cannot; recolouring and moving
    // the check on must happen in both.
    void addWordLearnsRecoloursAndMovesTheRunOn_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("learned") << true;
        QTest::newRow("user dictionary cannot be opened") << false;
    }
    void addWordLearnsRecoloursAndMovesTheRunOn()
    {
        QFETCH(bool, writable);
        if (!writable)
            QVERIFY(QDir().mkpath(userDictPath()));
        openWith(kLookupLists);
        speller::ModuleState& s = speller::state();
        QTextEdit field;
        // "zorkmid" occupies characters 2 to 8, that is, cursor positions 2 to 9, and is coloured
        // red like a highlighted misspelling.
        field.setPlainText(QStringLiteral("A zorkmid, sir"));
        QTextCursor red(field.document());
        red.setPosition(2);
        red.setPosition(9, QTextCursor::KeepAnchor);
        QTextCharFormat redFormat;
        redFormat.setForeground(QColor(255, 0, 0));
        red.mergeCharFormat(redFormat);
        s.MagicSpeller_fieldsToCheck = {&field};
        s.MagicSpeller_textColor = QColor(0, 0, 0);
        s.thisWord = QStringLiteral("zorkmid");
        // The state as if the check had just stopped on word 2, which starts at 2 and ends at 9 in
        // the field.
        s.checkedStringWordNum = 2;
        s.checkedStringWordStart = 2;
        s.checkedStringWordEnd = 9;
        int steps = 0;
        // Counts each time addWord hands control back to the dialog-driven check.
        s.checkSpellingWithDialog = [&] { ++steps; };

        speller::addWord(QStringLiteral("zorkmid"));

        QCOMPARE(field.toPlainText(), QStringLiteral("A zorkmid, sir"));
        // A cursor's charFormat is that of the character before it, so positions 3 to 9 cover
        // characters 2 to 8, the whole word, which must now be in the text colour.
        for (int at = 3; at <= 9; ++at) {
            QTextCursor c(field.document());
            c.setPosition(at);
            QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 0));
        }
        // The end moves to the start minus one (2 − 1 = 1) and the word number drops by one (2 − 1
        // = 1), so the check resumes just before the word.
        QCOMPARE(s.checkedStringWordEnd, 1);
        QCOMPARE(s.checkedStringWordNum, 1);
        QCOMPARE(steps, 1);
        if (writable) {
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QCOMPARE(readFile(userDictPath()), QStringLiteral("zorkmid\n"));
            QVERIFY(!speller::wordSpelledWrong(QStringLiteral("zorkmid")));
        } else {
            // The failure is reported with the same text as learnFailureMessage(NotWritten).
            QCOMPARE(toolkit::MessageLog::shown(),
                     QStringList{QStringLiteral("The user dictionary could not be opened. The word has not been learned.")});
            QVERIFY(speller::wordSpelledWrong(QStringLiteral("zorkmid")));
        }
    }

    // ---- suggestions ----

    void editDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        // "gumbo" becomes "gambol" with one substitution (u→a) and one insertion (l): 2.
        QTest::newRow("gumbo gambol") << "gumbo" << "gambol" << 2;
        // Letters are compared with case, so each of the three differs.
        QTest::newRow("case counts") << "abc" << "ABC" << 3;
        QTest::newRow("empty first") << "" << "abc" << 3;
        QTest::newRow("empty second") << "abcd" << "" << 4;
        QTest::newRow("equal") << "abc" << "abc" << 0;
        QTest::newRow("kitten sitting") << "kitten" << "sitting" << 3;
        // A swap of two neighbouring letters costs two substitutions, not one step.
        QTest::newRow("Teh The") << "Teh" << "The" << 2;
        QTest::newRow("one insertion") << "helo" << "hello" << 1;
    }
    void editDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(speller::EditDistance(a, b), distance);
        // Checked both ways round, so the distance must not depend on argument order.
        QCOMPARE(speller::EditDistance(b, a), distance);
    }

    void upperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upper");
        QTest::newRow("A") << "Apple" << true;
        QTest::newRow("Z") << "Zed" << true;
        QTest::newRow("lower") << "apple" << false;
        // Only A to Z count as capitals: "É" does not, and neither does a digit or an empty
        // string.
        QTest::newRow("accented capital") << "Élan" << false;
        QTest::newRow("digit") << "3rd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void upperCase()
    {
        QFETCH(QString, text);
        QFETCH(bool, upper);
        QCOMPARE(speller::MagicSpeller_isUppercase(text), upper);
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");
        // Lowest distance first; ties keep the order found: user dictionary, own
        // length, one less, one more; first letters before last letters; lines in order.
        QTest::newRow("Teh: capital carried over") << "Teh" << QStringList{"Ten", "Tea", "Tech", "The"};
        // "hero" and "halo" stand in both the start and the end list but are shown once; "hello"
        // comes last, as the one-letter-longer word at the same distance.
        QTest::newRow("helo: n = 1, doubles once") << "helo" << QStringList{"hero", "help", "hell", "halo", "hello"};
        QTest::newRow("Élam: accented capital is no capital") << "Élam" << QStringList{"élan"};
        // "paris" is one away from "parus", while "Paris" is two (P≠p and i≠u), so the stored
        // lower-case form comes first.
        QTest::newRow("parus: Paris and paris both") << "parus" << QStringList{"paris", "Paris"};
        // Carrying the capital over turns both stored forms into "Paris", and only one copy is
        // kept.
        QTest::newRow("Parus: both become Paris, once") << "Parus" << QStringList{"Paris"};
        QTest::newRow("nothing shares a letter") << "qqqq" << QStringList{};
    }
    void suggestions()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        openWith({
            {QStringLiteral("letters_3_p_z_start"), {"the", "ten", "tea"}},
            {QStringLiteral("letters_3_a_e_end"), {"the"}},
            {QStringLiteral("letters_4_p_z_start"), {"tech", "élan"}},
            {QStringLiteral("letters_4_f_o_start"), {"hero", "help", "hell", "halo"}},
            {QStringLiteral("letters_4_f_o_end"), {"hero", "halo"}},
            {QStringLiteral("letters_5_f_o_start"), {"hello", "hover"}},
            {QStringLiteral("letters_5_p_z_start"), {"Paris", "paris", "teeth"}},
        });
        // openWith leaves the limit at 5; the first row finds four words and the second fills all
        // five places.
        QCOMPARE(suggestionsFor(word), expected);
    }

    void suggestionRanking()
    {
        // Twelve candidates of distance 1 in the order of their lines, and two more
        // found by the last letter.
        openWith({
            {QStringLiteral("letters_3_a_e_start"),
             {"bag", "bad", "ban", "bar", "bay", "bet", "bit", "but", "bot", "bam", "bap", "bas"}},
            {QStringLiteral("letters_3_p_z_end"), {"bit", "bet"}},
        });
        speller::ModuleState& s = speller::state();
        // All twelve start-list words and both end-list words are one away from "bat"; the lines'
        // order decides among them.
        QCOMPARE(suggestionsFor(QStringLiteral("bat")), QStringList({"bag", "bad", "ban", "bar", "bay"}));
        // The ranking took the first ten; the others are left.
        QCOMPARE(s.initialSuggestions, QStringList({"1\tbap", "1\tbas", "1\tbit", "1\tbet"}));
        s.MagicSpeller_maxSuggestions = 3;
        QCOMPARE(suggestionsFor(QStringLiteral("bat")), QStringList({"bag", "bad", "ban"}));
        // Below 1 means 5 again.
        s.MagicSpeller_maxSuggestions = 0;
        QCOMPARE(suggestionsFor(QStringLiteral("bat")).size(), 5);
        QCOMPARE(s.MagicSpeller_maxSuggestions, 5);
        // An empty word changes nothing.
        speller::getSuggestions(QString());
        QCOMPARE(s.MagicSpeller_wordSuggestions, QStringList({"bag", "bad", "ban", "bar", "bay"}));
        // A learned word comes first among equals, and at once.
        QCOMPARE(speller::learnWord(QStringLiteral("bit")), speller::LearnResult::Learned);
        QCOMPARE(suggestionsFor(QStringLiteral("bat")), QStringList({"bit", "bag", "bad", "ban", "bar"}));
    }

    void doublesCanLeaveFewerSuggestions()
    {
        // "bat" is found four times (both passes over the user dictionary, first and
        // last letters in the lists) and fills all 2 x 2 places; "bog" is left out.
        openWith({
            {QStringLiteral("letters_3_a_e_start"), {"bat", "bog"}},
            {QStringLiteral("letters_3_p_z_end"), {"bat"}},
        });
        // Learning "bat" adds its finds from the two passes over the user dictionary, on top of
        // the two in the lists.
        QCOMPARE(speller::learnWord(QStringLiteral("bat")), speller::LearnResult::Learned);
        speller::state().MagicSpeller_maxSuggestions = 2;
        // A limit of 2 ranks 4 candidates, all of them "bat"; after doubles are removed, one
        // suggestion is left.
        QCOMPARE(suggestionsFor(QStringLiteral("bxt")), QStringList{"bat"});
        speller::state().MagicSpeller_maxSuggestions = 3;
        // A limit of 3 ranks 6, so after the four "bat"s "bog" (distance 2) gets a place too.
        QCOMPARE(suggestionsFor(QStringLiteral("bxt")), QStringList({"bat", "bog"}));
    }

    // The length groups read for each word length: its own, one less and one more, within 2 to
    // "15plus". A 2-letter word does not read the one-letter list, though one is written here.
    void suggestionBucketsByLength_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("lengths");
        QTest::newRow("2 letters") << "zz" << QStringList{"2", "3"};
        QTest::newRow("3 letters") << "zzz" << QStringList{"3", "2", "4"};
        QTest::newRow("14 letters") << "zzzzzzzzzzzzzz" << QStringList{"14", "13", "15plus"};
        QTest::newRow("15 letters") << "zzzzzzzzzzzzzzz" << QStringList{"15plus", "14"};
        QTest::newRow("20 letters") << "zzzzzzzzzzzzzzzzzzzz" << QStringList{"15plus", "14"};
    }
    void suggestionBucketsByLength()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, lengths);
        // Each list holds one word that begins with the word's letters, named after
        // its list: the candidates show which lists were read, in which order.
        Lists lists;
        // Groups 1 to 15 each get one word built from ten "z"s and the group's own name.
        for (int n = 1; n <= 15; ++n) {
            const QString group = speller::wordlists::group(n);
            lists.append({group + QStringLiteral("_p_z_start"), {QStringLiteral("zzzzzzzzzz") + group}});
        }
        openWith(lists);
        // A limit of 10 gives room to rank all candidates, and the rest stay in
        // initialSuggestions; both are read below.
        speller::state().MagicSpeller_maxSuggestions = 10;
        speller::getSuggestions(word);
        QStringList found = speller::state().MagicSpeller_wordSuggestions + speller::state().initialSuggestions;
        for (QString& f : found)
            f = f.section(QLatin1Char('\t'), -1).mid(int(QStringLiteral("zzzzzzzzzzletters_").size()));
        // Both sides are sorted because this test is about which lists are read; ranking order is
        // tested elsewhere.
        found.sort();
        lengths.sort();
        QCOMPARE(found, lengths);
    }

    // ---- the shipped dictionary ----

    void shippedDictionary_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QStringList>("firstSuggestions");
        QTest::newRow("the") << "the" << false << QStringList{};
        QTest::newRow("British colour") << "colour" << false << QStringList{};
        QTest::newRow("American color") << "color" << false << QStringList{};
        QTest::newRow("contraction") << "isn't" << false << QStringList{};
        QTest::newRow("name") << "London" << false << QStringList{};
        QTest::newRow("capitalised") << "Study" << false << QStringList{};
        QTest::newRow("upper case") << "QUESTION" << false << QStringList{};
        QTest::newRow("20 letters") << "internationalization" << false << QStringList{};
        // Distance 1, in the order of the list's lines.
        QTest::newRow("teh") << "teh" << true << QStringList{"tea", "ted", "tee", "tel", "ten"};
        // Capitalised input gives capitalised suggestions, in the same order as for "teh".
        QTest::newRow("Teh") << "Teh" << true << QStringList{"Tea", "Ted", "Tee", "Tel", "Ten"};
        // A swap costs 2: a word one letter away comes first.
        QTest::newRow("recieve") << "recieve" << true << QStringList{"relieve", "receive"};
        QTest::newRow("wierd") << "wierd" << true << QStringList{"wield"};
        // Equal distances: the own length before one letter more.
        QTest::newRow("speling") << "speling" << true << QStringList{"spewing", "seeling", "spelling"};
        QTest::newRow("goverment") << "goverment" << true << QStringList{"government"};
        QTest::newRow("accomodate") << "accomodate" << true << QStringList{"accommodate"};
        // Both at distance 2 in the same list: in the order of its lines.
        QTest::newRow("tommorow") << "tommorow" << true << QStringList{"tommyrot", "tomorrow"};
        // Only four words share the first or last four letters.
        QTest::newRow("mitochondira") << "mitochondira" << true
                                      << QStringList{"mitochondria", "mitochondrial", "mitochondrion", "mitotically"};
        // A 14-letter word draws on the lists of 14, 13 and "15plus"; "responsibility" is in the
        // first.
        QTest::newRow("14 letters") << "responsability" << true << QStringList{"responsibility"};
        QTest::newRow("19 letters") << "internationalisaton" << true
                                    << QStringList{"internationalisation", "internationalisations", "internationalization"};
    }
    void shippedDictionary()
    {
        QFETCH(QString, word);
        QFETCH(bool, wrong);
        QFETCH(QStringList, firstSuggestions);
        // The shipped dictionary comes from the build's generated folder and is copied into the
        // first place, so the user dictionary is made in the test folder rather than beside the
        // shipped file.
        const QString shipped = testsupport::generatedDir() + QStringLiteral("/base dictionary/") + kDictName;
        QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
        QDir().mkpath(QFileInfo(dictPath()).path());
        QVERIFY(QFile::copy(shipped, dictPath()));
        speller::MagicSpeller_initialize(dictPath());
        speller::state().MagicSpeller_maxSuggestions = 5;
        QVERIFY(speller::state().MagicSpellerDB);
        // The shipped dictionary must carry a "utf-8" item, or words like "élan" would be read in
        // Mac OS Roman.
        QCOMPARE(speller::state().gDictEncoding.internetName(), QStringLiteral("UTF-8"));
        QCOMPARE(speller::wordSpelledWrong(word), wrong);
        if (wrong) {
            const QStringList got = suggestionsFor(word);
            // Only the leading suggestions are compared, so more suggestions after them do not
            // fail the row.
            QCOMPARE(got.mid(0, firstSuggestions.size()), firstSuggestions);
        }
    }

    // Every word of the shipped book, split as the spell-checking fields split it,
    // is right with the shipped dictionary: a teacher opening the book sees no red
    // word.
    void shippedBookHasNoRedWord()
    {
        const QString shipped = testsupport::generatedDir() + QStringLiteral("/base dictionary/") + kDictName;
        QDir().mkpath(QFileInfo(dictPath()).path());
        QVERIFY(QFile::copy(shipped, dictPath()));
        speller::MagicSpeller_initialize(dictPath());
        QVERIFY(speller::state().MagicSpellerDB);


        // The book's database is opened read-only, and it is closed once both queries have run.
        const QString database = testsupport::generatedDir() + QStringLiteral("/QRT7B.rsd");
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // Runs one query and lays out every column of every row in one flat list. A query that
        // fails to prepare gives a single "<error>" entry, which the size checks below then fail
        // on.
        const auto texts = [db](const char* sql) {
            QStringList result;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
                return QStringList{QStringLiteral("<%1>").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    result.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
            sqlite3_finalize(statement);
            return result;
        };
        const QStringList questions = texts("select Question, A, B, C, D, Memo from Questions");
        const QStringList glossary = texts("select terms, def from Terms");
        sqlite3_close(db);
        // At least 100 rows of six columns and 50 rows of two, so that the check covers the real
        // book and not a stub.
        QVERIFY(questions.size() >= 6 * 100);
        QVERIFY(glossary.size() >= 2 * 50);

        QSet<QString> words;
        // Text is cut up exactly as the checking fields cut it (stripNonWordChars, then wordsOf),
        // and empty pieces are dropped.
        for (const QString& text : questions + glossary)
            for (const QString& word : speller::wordsOf(speller::stripNonWordChars(text)))
                if (!word.isEmpty())
                    words.insert(word);
        // More than 1500 distinct words, as a sign that the splitting found real text.
        QVERIFY(words.size() > 1500);
        QStringList red;
        // std::as_const keeps the loop from detaching the shared set.
        for (const QString& word : std::as_const(words))
            if (speller::wordSpelledWrong(word))
                red.append(word);
        // Sorted so a failure lists the red words alphabetically.
        red.sort();
        // A new red word is either misspelt in data/ or a right word that no word
        // list holds, which goes into data/book-words.txt.
        QCOMPARE(red, QStringList());
        // Among them the book's hyphenated words and its glossary's own terms.
        for (const char* word : {"fine-grained", "half-life", "U-shaped", "mid-ocean", "Carbon-14", "Pangaea",
                                 "Asthenosphere", "Uniformitarianism", "Nimbostratus", "Mohs", "Nino", "km"}) {
            // These words must come out of the splitting whole, including the hyphenated ones, so
            // that the empty red list really covers them.
            QVERIFY2(words.contains(QLatin1String(word)), word);
        }
    }
};

// QTEST_MAIN makes the application object that QTextEdit and QGuiApplication::primaryScreen()
// need, and then runs every private slot as a test.
QTEST_MAIN(TestSpeller)
#include "test_speller.moc"
