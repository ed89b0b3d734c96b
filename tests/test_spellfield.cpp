// The spell-checking text field, its contextual menu, the recolouring of whole
// fields, the dialog check with its window, and the question window's hooks: words
// are coloured as they are typed, suggestions and "Learn" are told apart by their
// command, correct words keep the field's own colour, the dialog walks the fields
// from their last word to their first, and a replacement is an edit of the question
// that Update writes, while locked fields offer none.
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "speller/dialogrun.h"
#include "speller/fieldcheck.h"
#include "speller/magicspeller.h"
#include "speller/magicspellerEF.h"
#include "speller/magicspellerinterfacewnd.h"
#include "rules/wordlists.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

const QString kDictName = QStringLiteral("MagicSpeller SCOWL-6 base dict");
const QColor kRed(255, 0, 0);

// A small dictionary, so that each misspelling has known suggestions: "teh" has
// "the", "wrld" has "world" first, "Lern" has only "Learn", "zorp" has none.
const QStringList kWords = {
    QStringLiteral("the"),   QStringLiteral("cat"),    QStringLiteral("sat"),  QStringLiteral("on"),
    QStringLiteral("mat"),   QStringLiteral("learn"),  QStringLiteral("hello"), QStringLiteral("world"),
    QStringLiteral("word"),  QStringLiteral("which"),  QStringLiteral("is"),   QStringLiteral("red"),
};

void writeDictionary(const QString& path, const QStringList& words)
{
    namespace wl = speller::wordlists;
    QHash<QString, QStringList> lists;
    for (const QString& w : words) {
        const QString lower = w.toLower();
        lists[wl::startList(wl::group(w.size()), lower.front().unicode())] << w;
        lists[wl::endList(wl::group(w.size()), lower.back().unicode())] << w;
    }
    QList<speller::DictionaryContainer::Item> items{{wl::encodingItem(QStringLiteral("utf-8")), QByteArray()}};
    for (int n = 2; n <= 15; ++n)
        for (const uint code : {uint('a'), uint('f'), uint('p')}) {
            for (const QString& name : {wl::startList(wl::group(n), code), wl::endList(wl::group(n), code)})
                items.append({name, (lists.value(name).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()});
        }
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(speller::DictionaryContainer::write(path, items));
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The runs of text drawn in the highlight colour, in order.
QStringList redRuns(const QTextEdit* field)
{
    const QString text = field->toPlainText();
    QList<bool> red(text.size(), false);
    for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() == kRed)
                for (int i = fragment.position(); i < fragment.position() + fragment.length() && i < red.size(); ++i)
                    red[i] = true;
        }
    QStringList runs;
    QString run;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && red[i]) {
            run += text.at(i);
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    return runs;
}

// Whether any character has a colour of its own other than the highlight.
bool anyOtherColour(const QTextEdit* field)
{
    for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() != kRed)
                return true;
        }
    return false;
}

// Types a script: plain characters, and <BS>, <L>, <R>, <RET>, <TAB> for keys.
void typeScript(QWidget* field, const QString& script)
{
    static const QHash<QString, Qt::Key> keys = {{QStringLiteral("BS"), Qt::Key_Backspace},
                                                 {QStringLiteral("L"), Qt::Key_Left},
                                                 {QStringLiteral("R"), Qt::Key_Right},
                                                 {QStringLiteral("RET"), Qt::Key_Return},
                                                 {QStringLiteral("TAB"), Qt::Key_Tab}};
    for (int i = 0; i < script.size(); ++i) {
        if (script.at(i) == QLatin1Char('<')) {
            const int close = script.indexOf(QLatin1Char('>'), i);
            QTest::keyClick(field, keys.value(script.mid(i + 1, close - i - 1)));
            i = close;
        } else {
            QTest::keyClicks(field, script.mid(i, 1));
        }
    }
}

QStringList captions(const QMenu& menu)
{
    QStringList list;
    for (const QAction* a : menu.actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

QPoint pointOf(QTextEdit* field, int position)
{
    QTextCursor c(field->document());
    c.setPosition(position);
    return field->cursorRect(c).center() + QPoint(1, 0);
}

QString selectedIn(const QTextEdit* field)
{
    return field->textCursor().selectedText();
}

// The focus events a widget receives, with their reasons.
class FocusLog : public QObject {
public:
    explicit FocusLog(QWidget* watched) { watched->installEventFilter(this); }
    QList<std::pair<QEvent::Type, Qt::FocusReason>> events;
    bool saw(QEvent::Type type, Qt::FocusReason reason) const { return events.contains({type, reason}); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            events.append({event->type(), static_cast<QFocusEvent*>(event)->reason()});
        return false;
    }
};

// A point of a field in the coordinates of its top-level window.
QPoint windowPointOf(QTextEdit* field, int position)
{
    return field->viewport()->mapTo(field->window(), pointOf(field, position));
}

// How the student answers the contextual menu: a click on the item, Down to the
// item and Return, or Escape (no choice).
enum class MenuHands { Click, Keys, Escape };

// Right-clicks the field's word at a position as the platform delivers it (the
// press raises the contextual menu), and, once the menu is up, chooses its item of
// that caption by the given hands, after `meanwhile` has run. Returns the captions
// the menu showed; empty when none came up.
QStringList rightClickAndChoose(QTextEdit* field, int position, const QString& caption,
                                MenuHands hands = MenuHands::Click, const std::function<void()>& meanwhile = {})
{
    QStringList shown;
    bool clicked = false;
    QTimer::singleShot(0, field, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = captions(*menu);
        // What happens to the field while the menu is up.
        if (meanwhile)
            meanwhile();
        if (hands == MenuHands::Escape) {
            QTest::keyClick(menu, Qt::Key_Escape);
            clicked = true;
            return;
        }
        for (QAction* a : menu->actions())
            if (a->text() == caption) {
                if (hands == MenuHands::Click) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                } else {
                    for (int i = 0; i < menu->actions().size() && menu->activeAction() != a; ++i)
                        QTest::keyClick(menu, Qt::Key_Down);
                    if (menu->activeAction() != a)
                        break;
                    QTest::keyClick(menu, Qt::Key_Return);
                }
                clicked = true;
                break;
            }
        if (!clicked)
            menu->close();
    });
    QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {}, windowPointOf(field, position));
    if (!clicked)
        shown << QStringLiteral("(not chosen)");
    return shown;
}

} // namespace

class TestSpellField : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::unique_ptr<QWidget> host;

    QString smallDict() const { return app->file(QStringLiteral("small/") + kDictName); }
    QString userDict() const { return app->file(QStringLiteral("small/MagicSpeller user dict")); }

    void openSmallDictionary()
    {
        writeDictionary(smallDict(), kWords);
        speller::MagicSpeller_initialize(smallDict());
        QVERIFY(speller::state().MagicSpellerDB);
        speller::state().MagicSpeller_maxSuggestions = 5;
    }
    void openShippedDictionary()
    {
        speller::MagicSpeller_initialize(app->file(QStringLiteral("base dictionary/") + kDictName));
        QVERIFY(speller::state().MagicSpellerDB);
        speller::state().MagicSpeller_maxSuggestions = 5;
    }
    MagicSpellerEF* field(const QString& text = QString(), bool editable = true)
    {
        auto* f = new MagicSpellerEF(host.get(), QStringLiteral("field%1").arg(host->children().size()));
        f->setGeometry(0, 60 * (host->children().size() - 1), 400, 60);
        f->setReadOnly(!editable);
        f->setText(text);
        f->show();
        return f;
    }
    static MagicSpellerInterfaceWnd* dialog() { return MagicSpellerInterfaceWnd::openInstance(); }
    static QStringList rows()
    {
        QStringList list;
        for (int i = 0; i < dialog()->suggestionsLst->count(); ++i)
            list << dialog()->suggestionsLst->cell(i);
        return list;
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        testsupport::AppFolder::Options options;
        options.dictionary = true;
        app = std::make_unique<testsupport::AppFolder>(options);
        speller::finalize();
        toolkit::MessageLog::clear();
        host = std::make_unique<QWidget>();
        host->resize(420, 300);
        host->show();
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        host.reset();
        speller::finalize();
        app.reset();
    }

    // ---- colouring while typing ----

    void typing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("red");
        QTest::newRow("misspelled word, then a blank") << "teh " << QStringList{"teh"};
        QTest::newRow("what follows is typed in the field's colour") << "teh cat " << QStringList{"teh"};
        QTest::newRow("correct words") << "the cat sat " << QStringList{};
        QTest::newRow("a letter checks nothing") << "teh" << QStringList{};
        QTest::newRow("full stop finishes") << "teh." << QStringList{"teh"};
        QTest::newRow("parenthesis finishes") << "teh(" << QStringList{"teh"};
        QTest::newRow("question mark does not") << "teh?" << QStringList{};
        QTest::newRow("apostrophe does not") << "teh'" << QStringList{};
        QTest::newRow("Return does not") << "teh<RET>" << QStringList{};
        QTest::newRow("Tab does not") << "teh<TAB>" << QStringList{};
        QTest::newRow("one-character word") << "x " << QStringList{};
        QTest::newRow("Backspace takes the colour away") << "teh <BS>" << QStringList{};
        QTest::newRow("arrow into a red word") << "teh <L>" << QStringList{};
        QTest::newRow("arrow out again rechecks it") << "teh <L><R>" << QStringList{"teh"};
        QTest::newRow("corrected word") << "teh <L><BS><BS>he<R>" << QStringList{};
        QTest::newRow("second line") << "the<RET>wrld " << QStringList{"wrld"};
    }
    void typing()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, red);
        openSmallDictionary();
        MagicSpellerEF* f = field();
        typeScript(f, script);
        QCOMPARE(redRuns(f), red);
        QVERIFY(!anyOtherColour(f));
    }

    void withoutDictionaryNothingIsColoured()
    {
        MagicSpellerEF* f = field();
        typeScript(f, QStringLiteral("teh wrld "));
        QCOMPARE(f->toPlainText(), QStringLiteral("teh wrld "));
        QCOMPARE(redRuns(f), QStringList());
        QMenu menu;
        f->buildContextualMenu(&menu, pointOf(f, 1));
        QVERIFY(menu.actions().isEmpty());
    }

    // ---- recolouring whole fields ----

    void recolouring_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("red");
        QTest::newRow("words") << "teh cat wrld" << QStringList{"teh", "wrld"};
        QTest::newRow("punctuation first") << "(teh) wrld!" << QStringList{"teh", "wrld"};
        QTest::newRow("two blanks") << "teh  sat  wrld" << QStringList{"teh", "wrld"};
        QTest::newRow("line breaks") << "the\nwrld\nis" << QStringList{"wrld"};
        QTest::newRow("one-letter words and numbers") << "a 3rd I" << QStringList{};
    }
    void recolouring()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, red);
        openSmallDictionary();
        MagicSpellerEF* f = field(text);
        MagicSpellerEF* empty = field();
        speller::state().MagicSpeller_fieldsToCheck = {f, empty};
        speller::MagicSpeller_hiliteErrors();
        QCOMPARE(f->toPlainText(), text);
        QCOMPARE(redRuns(f), red);
        QVERIFY(!anyOtherColour(f));
        QCOMPARE(f->textCursor().position(), int(text.size()));
        QVERIFY(speller::state().MagicSpeller_fieldsToCheck.isEmpty());
        QVERIFY(!speller::state().gDisableInlineChecking);
    }

    // Text pasted from a word processor: the typographic apostrophe counts as the
    // straight one inside a word, and quotes of either kind around a word are
    // punctuation. The same words are red after a recolouring, after typing the
    // text and a blank, and in the dialog (last word first); the check never
    // changes the text.
    void quotesAndApostrophes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("red");
        QTest::newRow("typographic apostrophe") << u"Earth’s don’t"_qs << QStringList{};
        QTest::newRow("straight apostrophe") << "Earth's don't" << QStringList{};
        QTest::newRow("typographic double quotes") << u"“quoted” text"_qs << QStringList{};
        QTest::newRow("typographic single quotes") << u"‘single’ text"_qs << QStringList{};
        QTest::newRow("straight single quotes") << "'hello' there" << QStringList{};
        QTest::newRow("straight double quotes") << "\"hello\" there" << QStringList{};
        QTest::newRow("quotes and a full stop") << u"The “Earth’s” orbit.’"_qs << QStringList{};
        QTest::newRow("closing apostrophe of a plural") << u"the students’ books"_qs << QStringList{};
        QTest::newRow("quoted misspelling") << u"“zorblat” ‘flarbin’ 'qwyx'"_qs
                                            << QStringList{"zorblat", "flarbin", "qwyx"};
        QTest::newRow("apostrophe inside a misspelling") << u"zorblat’s"_qs << QStringList{u"zorblat’s"_qs};
        QTest::newRow("one letter between apostrophes") << u"rock ’n’ roll"_qs << QStringList{};
    }
    void quotesAndApostrophes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, red);
        openShippedDictionary();
        MagicSpellerEF* whole = field(text);
        speller::state().MagicSpeller_fieldsToCheck = {whole};
        speller::MagicSpeller_hiliteErrors();
        QCOMPARE(whole->toPlainText(), text);
        QCOMPARE(redRuns(whole), red);

        MagicSpellerEF* typed = field();
        for (const QChar c : text + QLatin1Char(' '))
            QTest::sendKeyEvent(QTest::Click, typed, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCOMPARE(typed->toPlainText(), text + QLatin1Char(' '));
        QCOMPARE(redRuns(typed), red);

        speller::state().MagicSpeller_fieldsToCheck = {whole};
        speller::MagicSpeller_checkSpelling();
        QStringList reported;
        while (dialog() && dialog()->skipBtn->isEnabled() && reported.size() <= red.size()) {
            reported.prepend(dialog()->theWordEF->text());
            QCOMPARE(selectedIn(whole), reported.first());
            dialog()->skipBtn->press();
        }
        QCOMPARE(reported, red);
        QCOMPARE(whole->toPlainText(), text);
    }

    // The window empties a field (as New does) while the student's selection stands
    // in it: what is typed next comes out as typed, the caret following each letter.
    void emptiedUnderASelection_data()
    {
        QTest::addColumn<QString>("selecting");
        QTest::newRow("double-click on a word") << "double";
        QTest::newRow("triple-click") << "triple";
        QTest::newRow("Shift+End") << "keys";
    }
    void emptiedUnderASelection()
    {
        QFETCH(QString, selecting);
        MagicSpellerEF* f = field(QStringLiteral("What is the zed question about?"));
        const QPoint word = pointOf(f, 9);
        if (selecting == QLatin1String("keys")) {
            QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, pointOf(f, 8));
            QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
        } else {
            QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, word);
            if (selecting == QLatin1String("triple"))
                QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, word);
        }
        QVERIFY(f->textCursor().hasSelection());
        f->setText(QString());
        QTest::keyClicks(f, QStringLiteral("Which is second?"));
        QCOMPARE(f->toPlainText(), QStringLiteral("Which is second?"));
        QCOMPARE(f->textCursor().position(), 16);
    }

    void withoutDictionaryTheFieldsStayQueued()
    {
        MagicSpellerEF* f = field(QStringLiteral("teh"));
        speller::state().MagicSpeller_fieldsToCheck = {f};
        speller::MagicSpeller_hiliteErrors();
        QCOMPARE(speller::state().MagicSpeller_fieldsToCheck.size(), 1);
        QCOMPARE(redRuns(f), QStringList());
    }

    // The student's colour, set through the palette, shows on correct words, before
    // and after a recolouring, and a field filled anew shows no red left over.
    void correctWordsKeepTheFieldsOwnColour()
    {
        openSmallDictionary();
        MagicSpellerEF* f = field(QStringLiteral("teh cat"));
        QPalette p = f->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 255));
        p.setColor(QPalette::Base, Qt::white);
        f->setPalette(p);
        QFont big = f->font();
        big.setPixelSize(20);
        f->setFont(big);
        speller::state().MagicSpeller_fieldsToCheck = {f};
        speller::MagicSpeller_hiliteErrors();
        typeScript(f, QStringLiteral(" sat"));
        f->setCursorWidth(0); // no caret in the picture

        const QImage image = f->viewport()->grab().toImage();
        int blue = 0, red = 0, black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 80 && c.green() < 80)
                    ++blue;
                else if (c.red() > 150 && c.blue() < 80 && c.green() < 80)
                    ++red;
                else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                    ++black;
            }
        QVERIFY2(blue > 20, qPrintable(QString::number(blue)));
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        QVERIFY2(black < 10, qPrintable(QString::number(black)));

        // The caret stands after the red word's colour has been given: a new text
        // takes none of it.
        QTextCursor inRed(f->document());
        inRed.setPosition(1);
        inRed.setPosition(3, QTextCursor::KeepAnchor);
        f->setTextCursor(inRed);
        f->setText(QStringLiteral("a new question"));
        QCOMPARE(redRuns(f), QStringList());
        QVERIFY(!anyOtherColour(f));
    }

    // ---- the contextual menu ----

    void contextualMenu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("selected");
        QTest::newRow("misspelled word") << "the wrld is" << 5 << QStringList{"world", "word", "red", "which", "-", "Learn"} << "wrld";
        QTest::newRow("no suggestions") << "zorp" << 1 << QStringList{"no suggestions", "-", "Learn"} << "zorp";
        QTest::newRow("correct word") << "hello world" << 8 << QStringList{"no spelling error"} << "world";
        QTest::newRow("one-letter word") << "a cat" << 0 << QStringList{"no spelling error"} << "a";
    }
    void contextualMenu()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QStringList, menu);
        QFETCH(QString, selected);
        openSmallDictionary();
        MagicSpellerEF* f = field(text);
        QMenu base;
        f->buildContextualMenu(&base, pointOf(f, at));
        QCOMPARE(captions(base), menu);
        // The word under the pointer is selected, as it stays if the menu is dismissed.
        QCOMPARE(selectedIn(f), selected);
    }

    void menuChoices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QString>("learned");
        QTest::newRow("suggestion") << "the wrld, wrld" << 5 << "world" << true << "the world, wrld" << QStringList{"wrld"} << "";
        QTest::newRow("suggestion spelled Learn") << "Lern on" << 1 << "Learn" << true << "Learn on" << QStringList{} << "";
        QTest::newRow("Learn") << "zorp, zorp" << 1 << "Learn" << true << "zorp, zorp" << QStringList{"zorp"} << "zorp\n";
        QTest::newRow("no spelling error") << "the cat" << 5 << "no spelling error" << true << "the cat" << QStringList{} << "";
        QTest::newRow("locked: suggestion refused") << "the wrld" << 5 << "world" << false << "the wrld" << QStringList{"wrld"} << "";
        QTest::newRow("locked: Learn") << "zorp" << 1 << "Learn" << false << "zorp" << QStringList{} << "zorp\n";
    }
    void menuChoices()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, caption);
        QFETCH(bool, editable);
        QFETCH(QString, after);
        QFETCH(QStringList, red);
        QFETCH(QString, learned);
        openSmallDictionary();
        MagicSpellerEF* f = field(text, editable);
        speller::state().MagicSpeller_fieldsToCheck = {f};
        speller::MagicSpeller_hiliteErrors();
        QTextCursor caret(f->document());
        caret.setPosition(2);
        f->setTextCursor(caret);

        QMenu base;
        f->buildContextualMenu(&base, pointOf(f, at));
        // The suggestion is the first item of that caption: for "Lern" the only
        // suggestion reads "Learn", ahead of the command of that name.
        const QList<QAction*> actions = base.actions();
        const auto item = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == caption; });
        QVERIFY(item != actions.end());
        const bool replaces = MagicSpellerEF::commandOf(*item) == speller::MenuCommand::Suggestion;
        QCOMPARE((*item)->isEnabled(), editable || !replaces);
        f->chooseContextualMenuItem(*item);

        QCOMPARE(f->toPlainText(), after);
        QCOMPARE(redRuns(f), red);
        QCOMPARE(readFile(userDict()), learned);
        if ((*item)->isEnabled()) {
            // The caret is back where it stood before the menu.
            QVERIFY(!f->textCursor().hasSelection());
            QCOMPARE(f->textCursor().position(), 2);
        }
        QVERIFY(!speller::state().gDisableInlineChecking);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    void learnWithoutUserDictionaryIsReported()
    {
        openSmallDictionary();
        speller::state().MagicSpellerUserDictLoc.clear();
        MagicSpellerEF* f = field(QStringLiteral("zorp"));
        QMenu base;
        f->buildContextualMenu(&base, pointOf(f, 1));
        f->chooseContextualMenuItem(base.actions().last());
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{"The user dictionary could not be found. The word has not been learned."});
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("zorp")));
    }

    // ---- the dialog check ----

    // Question, an empty choice and a later field: words are reported from the last
    // to the first of each field, field by field; Skip reports the word again later,
    // Ignore passes it everywhere (case aside), "+" learns it, Replace changes only
    // the word's own characters.
    void dialogRun()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("Teh wrld cat, wrld"));
        MagicSpellerEF* a = field();
        MagicSpellerEF* b = field(QStringLiteral("sat on zorp teh mat"));
        speller::state().MagicSpeller_fieldsToCheck = {q, a, b};
        speller::MagicSpeller_checkSpelling();
        QVERIFY(dialog());
        QVERIFY(dialog()->isVisible());
        QVERIFY(dialog()->isModal());

        // The last word of the question first, with its context and suggestions.
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        QCOMPARE(dialog()->contextFld->text(), QStringLiteral("...Teh wrld cat  wrld..."));
        QCOMPARE(rows(), (QStringList{"world", "word", "red", "which"}));
        QCOMPARE(selectedIn(q), QStringLiteral("wrld"));
        QCOMPARE(q->textCursor().selectionStart(), 14);
        QVERIFY(dialog()->cancelBtn->isEnabled() && dialog()->skipBtn->isEnabled() && dialog()->ignoreBtn->isEnabled());
        QVERIFY(!dialog()->replaceBtn->isEnabled());
        dialog()->skipBtn->press();

        // The same word further in is reported again after Skip.
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        QCOMPARE(q->textCursor().selectionStart(), 4);
        dialog()->suggestionsLst->setCurrentRow(0);
        QCOMPARE(dialog()->replacementEF->text(), QStringLiteral("world"));
        QVERIFY(dialog()->replaceBtn->isEnabled());
        dialog()->replaceBtn->press();
        QCOMPARE(q->toPlainText(), QStringLiteral("Teh world cat, wrld"));

        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("Teh"));
        // The context comes from the field's text as the walk of the field found it.
        QCOMPARE(dialog()->contextFld->text(), QStringLiteral("...Teh wrld cat  wrld..."));
        dialog()->ignoreBtn->press();

        // The empty choice passes; in the last field "teh" is ignored and "zorp"
        // has no suggestions.
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("zorp"));
        QCOMPARE(rows(), QStringList{"no suggestions"});
        QCOMPARE(selectedIn(b), QStringLiteral("zorp"));
        dialog()->addBtn->press();

        // The end state: only "Done" is left, and it is the default button.
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("spell check complete"));
        QCOMPARE(dialog()->contextFld->text(), QString());
        QCOMPARE(dialog()->suggestionsLst->count(), 0);
        QCOMPARE(dialog()->cancelBtn->text(), QStringLiteral("Done"));
        QVERIFY(dialog()->cancelBtn->isEnabled() && dialog()->cancelBtn->isDefault());
        for (QWidget* off : {static_cast<QWidget*>(dialog()->addBtn), static_cast<QWidget*>(dialog()->skipBtn),
                             static_cast<QWidget*>(dialog()->replaceBtn), static_cast<QWidget*>(dialog()->ignoreBtn)})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QCOMPARE(b->toPlainText(), QStringLiteral("sat on zorp teh mat"));
        QCOMPARE(readFile(userDict()), QStringLiteral("zorp\n"));
        QCOMPARE(redRuns(q), QStringList());

        // Return presses "Done": the dialog closes where it stood and ends the run.
        dialog()->move(40, 50);
        const QPoint where = dialog()->pos();
        QTest::keyClick(dialog(), Qt::Key_Return);
        QVERIFY(!dialog());
        QVERIFY(speller::state().MagicSpeller_fieldsToCheck.isEmpty());
        QCOMPARE(QPoint(speller::state().windowX, speller::state().windowY), where);

        // Ignored words stay ignored in later runs, learned words pass.
        speller::state().MagicSpeller_fieldsToCheck = {b};
        speller::MagicSpeller_checkSpelling();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("spell check complete"));
        QCOMPARE(dialog()->pos(), where);
    }

    void replacementsOfOtherLengthsKeepTheWordsInFront_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("longer") << "worlds apart";
        QTest::newRow("shorter") << "w";
        QTest::newRow("empty") << "";
    }
    void replacementsOfOtherLengthsKeepTheWordsInFront()
    {
        QFETCH(QString, replacement);
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("teh\nzorp, wrld!"));
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        speller::replaceWord(replacement);
        QCOMPARE(q->toPlainText(), QStringLiteral("teh\nzorp, %1!").arg(replacement));
        QCOMPARE(selectedIn(q), QStringLiteral("zorp"));
        dialog()->skipBtn->press();
        QCOMPARE(selectedIn(q), QStringLiteral("teh"));
        QCOMPARE(q->textCursor().selectionStart(), 0);
    }

    void cancelKeepsReplacementsAndTheNextRunStartsAfresh()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("teh wrld"));
        MagicSpellerEF* a = field(QStringLiteral("zorp"));
        speller::state().MagicSpeller_fieldsToCheck = {q, a};
        speller::MagicSpeller_checkSpelling();
        speller::replaceWord(QStringLiteral("world"));
        speller::replaceWord(QStringLiteral("the"));
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("zorp"));
        dialog()->cancelBtn->press();
        QVERIFY(!dialog());
        QCOMPARE(q->toPlainText(), QStringLiteral("the world"));
        QVERIFY(speller::state().checkedStringText.isEmpty());

        q->setText(QStringLiteral("wrld"));
        speller::state().MagicSpeller_fieldsToCheck = {q, a};
        speller::MagicSpeller_checkSpelling();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        QCOMPARE(selectedIn(q), QStringLiteral("wrld"));
    }

    void withoutDictionaryTheDialogReportsAndCloses()
    {
        MagicSpellerEF* q = field(QStringLiteral("teh"));
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        QVERIFY(!dialog());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{"The spelling database could not be found."});
        QVERIFY(speller::state().MagicSpeller_fieldsToCheck.isEmpty());
    }

    // A row chosen less than 200 ms before a click is a double click: it replaces
    // with the row chosen first. A double click on the row already chosen does not.
    void doubleClickInTheSuggestions()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("wrld wrld"));
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        auto* list = dialog()->suggestionsLst;
        const QPoint first = list->visualItemRect(list->item(0)).center();
        const QPoint second = list->visualItemRect(list->item(1)).center();

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(dialog()->dblClickTmr->isRunning());
        dialog()->dblClickTmr->fire(); // 200 ms pass
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(q->toPlainText(), QStringLiteral("wrld wrld"));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(q->toPlainText(), QStringLiteral("wrld word"));
    }

    void replaceFollowsTheReplacementField()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("wrld"));
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        QTest::keyClicks(dialog()->replacementEF, QStringLiteral("x"));
        QVERIFY(dialog()->replaceBtn->isEnabled());
        QTest::keyClick(dialog()->replacementEF, Qt::Key_Backspace);
        QVERIFY(!dialog()->replaceBtn->isEnabled());
        QTest::keyClicks(dialog()->replacementEF, QStringLiteral("whirled"));
        QTest::keyClick(dialog()->replacementEF, Qt::Key_Return);
        QCOMPARE(q->toPlainText(), QStringLiteral("whirled"));
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("spell check complete"));
    }

    // Locked fields are checked and their words shown, but nothing replaces them.
    void lockedFieldsOfferNoReplacement()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("wrld zorp"), false);
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("zorp"));
        dialog()->skipBtn->press();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        QCOMPARE(selectedIn(q), QStringLiteral("wrld"));
        dialog()->suggestionsLst->setCurrentRow(0);
        QCOMPARE(dialog()->replacementEF->text(), QStringLiteral("world"));
        QVERIFY(!dialog()->replaceBtn->isEnabled());
        dialog()->replaceBtn->press();
        dialog()->suggestionsLst_CellClick();
        QTest::keyClick(dialog(), Qt::Key_Return);
        QCOMPARE(q->toPlainText(), QStringLiteral("wrld zorp"));
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("wrld"));
        dialog()->addBtn->press();
        QCOMPARE(q->toPlainText(), QStringLiteral("wrld zorp"));
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("spell check complete"));
    }

    void disclosureTriangleRestoresTheDesign()
    {
        openSmallDictionary();
        MagicSpellerEF* q = field(QStringLiteral("wrld"));
        speller::state().MagicSpeller_fieldsToCheck = {q};
        speller::MagicSpeller_checkSpelling();
        MagicSpellerInterfaceWnd* d = dialog();
        QList<QWidget*> moving{d->suggestionFld, d->suggestionsLst, d->replaceFld, d->replacementEF,
                               d->replaceBtn, d->cancelBtn, d->skipBtn, d->ignoreBtn};
        QList<int> tops;
        for (QWidget* w : moving)
            tops << w->y();
        QCOMPARE(tops, (QList<int>{111, 111, 285, 283, 325, 325, 325, 325}));
        QCOMPARE(d->content()->height(), 365);

        d->DisclosureTriangle1->click();
        QVERIFY(!d->DisclosureTriangle1->isOpen());
        QCOMPARE(d->content()->height(), 320);
        QVERIFY(d->contextFld->isHidden());
        QCOMPARE(d->replaceBtn->y(), 280);
        QCOMPARE(d->theWordEF->y(), 12);

        d->DisclosureTriangle1->click();
        QCOMPARE(d->content()->height(), 365);
        QVERIFY(!d->contextFld->isHidden());
        for (int i = 0; i < moving.size(); ++i)
            QCOMPARE(moving[i]->y(), tops[i]);
    }

    // ---- the question window ----

    void questionWindowHooks()
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        QVERIFY(w);
        w->txtQuestion->setText(QStringLiteral("Whch mineral is red?"));
        w->txtC->setText(QStringLiteral("Hematit"));
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w->txtQuestion, &in);
        QCOMPARE(redRuns(w->txtQuestion), QStringList{"Whch"});
        QApplication::sendEvent(w->txtC, &in);
        QCOMPARE(redRuns(w->txtC), QStringList());
        QVERIFY(speller::state().MagicSpeller_fieldsToCheck.isEmpty());
    }

    // The student clicks at the end of a field of the unlocked question window,
    // types, right-clicks a red word and chooses from its menu. The focus goes to
    // the menu and comes back; the field's focus hook (where it has one) must not
    // take the choice away from the word: a suggestion replaces that word in place,
    // Learn learns it and takes its colour away.
    void questionWindowMenus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("learn");
        for (const char* name : {"txtQuestion", "txtA", "txtB", "txtC", "txtD", "txtNotes"}) {
            QTest::addRow("%s: suggestion", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s: Learn", name) << QString::fromLatin1(name) << true;
        }
    }
    // The question window, unlocked and active, with the field of that name (the
    // notes shown for txtNotes) holding "Light from the Sun.", clicked at its end.
    MagicSpellerEF* unlockedFieldClickedAtItsEnd(const QString& name)
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        if (name == QLatin1String("txtNotes"))
            QTest::mouseClick(w->cmdNotes, Qt::LeftButton);
        w->showWindow();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        auto* f = w->findChild<MagicSpellerEF*>(name);
        if (!f || !f->isVisible() || f->isReadOnly())
            return nullptr;
        f->setText(QStringLiteral("Light from the Sun."));
        const int end = int(f->text().size());
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, windowPointOf(f, end) + QPoint(30, 0));
        return QApplication::focusWidget() == f && f->textCursor().position() == end ? f : nullptr;
    }

    // After a menu: the offscreen platform gives the menu a window of its own, which
    // takes the activation and does not hand it back; the window is activated again,
    // as a window manager would, and the field has the focus.
    static bool backInTheField(MagicSpellerEF* f)
    {
        f->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(f->window()))
            return false;
        return QTest::qWaitFor([f] { return QApplication::focusWidget() == f; }, 5000);
    }

    void questionWindowMenus()
    {
        QFETCH(QString, name);
        QFETCH(bool, learn);
        MagicSpellerEF* f = unlockedFieldClickedAtItsEnd(name);
        QVERIFY(f);
        QTest::keyClicks(f, QStringLiteral(" We recieve teh "));
        QCOMPARE(redRuns(f), (QStringList{"recieve", "teh"}));
        const int caret = f->textCursor().position();

        FocusLog log(f);
        const QStringList shown = rightClickAndChoose(f, int(f->text().indexOf(QLatin1String("recieve"))) + 2,
                                                      learn ? QStringLiteral("Learn") : QStringLiteral("receive"));
        QVERIFY2(!shown.contains(QStringLiteral("(not chosen)")), qPrintable(shown.join(QLatin1Char('|'))));
        // The focus went to the menu and came back. The offscreen platform also
        // gives the menu a window of its own, which takes the activation and does not
        // hand it back: the window is activated again, as a window manager would.
        QVERIFY(log.saw(QEvent::FocusOut, Qt::PopupFocusReason));
        QVERIFY(log.saw(QEvent::FocusIn, Qt::PopupFocusReason));
        QVERIFY(backInTheField(f));
        QCOMPARE(log.events.last().first, QEvent::FocusIn);

        QCOMPARE(f->text(), learn ? QStringLiteral("Light from the Sun. We recieve teh ")
                                  : QStringLiteral("Light from the Sun. We receive teh "));
        QCOMPARE(redRuns(f), QStringList{"teh"});
        QCOMPARE(readFile(app->file(QStringLiteral("base dictionary/MagicSpeller user dict"))),
                 learn ? QStringLiteral("recieve\n") : QString());
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(QLatin1Char('|'))));
        // The caret is back where the student left it, and typing goes on there.
        QVERIFY(!f->textCursor().hasSelection());
        QCOMPARE(f->textCursor().position(), caret);
        QTest::keyClicks(f, QStringLiteral("Sun"));
        QVERIFY(f->text().endsWith(QLatin1String(" teh Sun")));
    }

    // A replacement longer or shorter than the word moves the text behind it: the
    // caret the student left stays between the same characters, whether it stood
    // behind the word (at the end of the text) or in front of it (after "Light"),
    // and whether the item was clicked or chosen with Down and Return.
    void caretStaysAfterAReplacement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("caretInFront");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("longer, caret behind") << "txtC" << " we occured zorblat " << "occured" << "occurred" << false
                                              << false << "Light from the Sun. we occurred zorblat Q";
        QTest::newRow("longer by two, caret behind") << "txtNotes" << " We accomodate flarbin " << "accomodate"
                                                     << "accommodate" << false << false
                                                     << "Light from the Sun. We accommodate flarbin Q";
        QTest::newRow("shorter, caret behind") << "txtA" << " wait untill noon " << "untill" << "until" << false << false
                                               << "Light from the Sun. wait until noon Q";
        QTest::newRow("longer, caret in front") << "txtB" << " we occured zorblat " << "occured" << "occurred" << true
                                                << false << "LightQ from the Sun. we occurred zorblat ";
        QTest::newRow("shorter, caret in front") << "txtD" << " wait untill noon " << "untill" << "until" << true << false
                                                 << "LightQ from the Sun. wait until noon ";
        QTest::newRow("longer, by the keys") << "txtQuestion" << " we occured zorblat " << "occured" << "occurred"
                                             << false << true << "Light from the Sun. we occurred zorblat Q";
        QTest::newRow("shorter, by the keys, caret in front") << "txtC" << " wait untill noon " << "untill" << "until"
                                                              << true << true << "LightQ from the Sun. wait until noon ";
    }
    void caretStaysAfterAReplacement()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QFETCH(QString, choice);
        QFETCH(bool, caretInFront);
        QFETCH(bool, keys);
        QFETCH(QString, after);
        MagicSpellerEF* f = unlockedFieldClickedAtItsEnd(name);
        QVERIFY(f);
        QTest::keyClicks(f, typed);
        QVERIFY(redRuns(f).contains(word));
        if (caretInFront) {
            QTest::mouseClick(f->window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(f, 5));
            QCOMPARE(f->textCursor().position(), 5);
        }

        const QStringList shown = rightClickAndChoose(f, int(f->text().indexOf(word)) + 2, choice,
                                                      keys ? MenuHands::Keys : MenuHands::Click);
        QVERIFY2(!shown.contains(QStringLiteral("(not chosen)")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(backInTheField(f));
        QVERIFY(!f->textCursor().hasSelection());
        QTest::keyClicks(f, QStringLiteral("Q"));
        QCOMPARE(f->text(), after);
        QVERIFY(!redRuns(f).contains(choice));
    }

    // The field is filled anew while its menu is up (emptied, then filled, as
    // showing a question does): the choice replaces the word the menu was built for
    // where the text holds that word in its place again, and nothing where it does
    // not; either way the caret goes on following what is typed.
    void menuWordAfterTheFieldWasFilledAnew_data()
    {
        QTest::addColumn<QString>("refill");
        QTest::addColumn<QString>("after");
        QTest::newRow("the same text") << "the wrld is" << "the world is";
        QTest::newRow("the word elsewhere") << "a wrld is" << "a wrld is";
        QTest::newRow("another word in its place") << "the word is" << "the word is";
        QTest::newRow("left empty") << "" << "";
    }
    void menuWordAfterTheFieldWasFilledAnew()
    {
        QFETCH(QString, refill);
        QFETCH(QString, after);
        MagicSpellerEF* f = unlockedFieldClickedAtItsEnd(QStringLiteral("txtB"));
        QVERIFY(f);
        openSmallDictionary();
        f->setText(QStringLiteral("the wrld is"));
        QTest::mouseClick(f->window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(f, 11) + QPoint(30, 0));
        QCOMPARE(f->textCursor().position(), 11);

        const QStringList shown = rightClickAndChoose(f, 5, QStringLiteral("world"), MenuHands::Click, [&] {
            f->setText(QString());
            if (!refill.isEmpty())
                f->setText(refill);
        });
        QVERIFY2(!shown.contains(QStringLiteral("(not chosen)")), qPrintable(shown.join(QLatin1Char('|'))));
        QCOMPARE(f->text(), after);
        QVERIFY(backInTheField(f));
        const int caret = f->textCursor().position();
        QTest::keyClicks(f, QStringLiteral("Q"));
        QCOMPARE(f->text(), QString(after).insert(caret, QLatin1Char('Q')));
        QCOMPARE(f->textCursor().position(), caret + 1);
        if (refill == QLatin1String("the wrld is"))
            QCOMPARE(caret, 12);
    }

    // A right-click and Escape leave the word under the pointer selected; a letter
    // typed over it is in the field's own colour, as the rest of what is typed.
    void typingOverTheWordAMenuLeftSelected()
    {
        MagicSpellerEF* f = unlockedFieldClickedAtItsEnd(QStringLiteral("txtC"));
        QVERIFY(f);
        QTest::keyClicks(f, QStringLiteral(" we occured zorblat "));
        QCOMPARE(redRuns(f), (QStringList{"occured", "zorblat"}));
        const QStringList shown = rightClickAndChoose(f, int(f->text().indexOf(QLatin1String("zorblat"))) + 2,
                                                      QString(), MenuHands::Escape);
        QVERIFY2(!shown.contains(QStringLiteral("(not chosen)")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(backInTheField(f));
        QCOMPARE(selectedIn(f), QStringLiteral("zorblat"));
        QTest::keyClicks(f, QStringLiteral("xyz"));
        QCOMPARE(f->text(), QStringLiteral("Light from the Sun. we occured xyz "));
        QCOMPARE(redRuns(f), QStringList{"occured"});
        QVERIFY(!anyOtherColour(f));
    }

    // The dialog as the student meets it: at every new word nothing is chosen,
    // "Replace With:" is empty and Replace is off, so Return replaces nothing, also
    // with the focus in the suggestions and after a Replace by Return or by click.
    void dialogChoosesNothingByItself()
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        w->showWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtQuestion->setText(QStringLiteral("Thiss rokc iz hard."));
        for (QTextEdit* f : {static_cast<QTextEdit*>(w->txtA), static_cast<QTextEdit*>(w->txtB),
                             static_cast<QTextEdit*>(w->txtC), static_cast<QTextEdit*>(w->txtD),
                             static_cast<QTextEdit*>(w->txtNotes)})
            f->setPlainText(QStringLiteral("iron"));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, windowPointOf(w->txtQuestion, 2));
        QTest::keyClick(w->txtQuestion, Qt::Key_K, Qt::ControlModifier);
        MagicSpellerInterfaceWnd* d = dialog();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto* list = d->suggestionsLst;

        auto nothingChosen = [&](const QString& word) {
            QCOMPARE(d->theWordEF->text(), word);
            QCOMPARE(d->replacementEF->text(), QString());
            QVERIFY(list->count() > 1);
            QVERIFY(list->selectedItems().isEmpty());
            QCOMPARE(list->currentRow(), -1);
            QVERIFY(!d->replaceBtn->isEnabled());
        };
        auto pressReturn = [&] {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target && target->window() == d);
            QTest::keyClick(target, Qt::Key_Return);
        };

        nothingChosen(QStringLiteral("iz"));
        // The suggestions take the keyboard focus: still nothing is chosen.
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), list);
        nothingChosen(QStringLiteral("iz"));
        pressReturn();
        nothingChosen(QStringLiteral("iz"));
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Thiss rokc iz hard."));

        // Down chooses the first row; Return replaces with it.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(d->replacementEF->text(), list->item(0)->text());
        const QString first = list->item(0)->text();
        d->dblClickTmr->fire(); // 200 ms pass
        pressReturn();
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Thiss rokc %1 hard.").arg(first));
        nothingChosen(QStringLiteral("rokc"));
        pressReturn();
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Thiss rokc %1 hard.").arg(first));

        // A click chooses a row; a click on Replace replaces with it, and the
        // button's focus falls to another control.
        const QString second = list->item(1)->text();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(d->replacementEF->text(), second);
        QVERIFY(d->replaceBtn->isEnabled());
        d->dblClickTmr->fire(); // 200 ms pass
        QTest::mouseClick(d->replaceBtn, Qt::LeftButton);
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Thiss %1 %2 hard.").arg(second, first));
        nothingChosen(QStringLiteral("Thiss"));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != d->replaceBtn);
        pressReturn();
        nothingChosen(QStringLiteral("Thiss"));

        // Typing a replacement is a choice too.
        QTest::mouseClick(d->replacementEF, Qt::LeftButton);
        QTest::keyClicks(d->replacementEF, QStringLiteral("This"));
        QVERIFY(d->replaceBtn->isEnabled());
        QTest::keyClick(d->replacementEF, Qt::Key_Return);
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("This %1 %2 hard.").arg(second, first));
        QCOMPARE(d->theWordEF->text(), QStringLiteral("spell check complete"));

        // Done. The question field gets the focus back from the dialog without its
        // focus hook running again: the caret stays where the check left it.
        const int caret = w->txtQuestion->textCursor().position();
        QVERIFY(caret < int(w->txtQuestion->text().size()));
        FocusLog log(w->txtQuestion);
        pressReturn();
        QVERIFY(!dialog());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtQuestion);
        QVERIFY(log.saw(QEvent::FocusIn, Qt::ActiveWindowFocusReason));
        QCOMPARE(w->txtQuestion->textCursor().position(), caret);
    }

    // Unlocked: a replacement is an edit Update writes; a recolouring is none.
    void replacementThenUpdateIsWritten()
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        const qint64 shown = w->rs->rowid();
        w->txtQuestion->setText(QStringLiteral("Whch mineral is red?"));
        for (QTextEdit* f : {static_cast<QTextEdit*>(w->txtA), static_cast<QTextEdit*>(w->txtB),
                             static_cast<QTextEdit*>(w->txtC), static_cast<QTextEdit*>(w->txtD),
                             static_cast<QTextEdit*>(w->txtNotes)})
            f->setPlainText(QStringLiteral("iron"));

        // Colours alone are no change.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w->txtQuestion, &in);
        QCOMPARE(redRuns(w->txtQuestion), QStringList{"Whch"});
        QVERIFY(w->cmdSave2->isHidden());
        QVERIFY(!w->cmdNext->isHidden());

        w->cmdSpell->press();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("Whch"));
        QVERIFY(dialog()->suggestionsLst->findItems(QStringLiteral("Which"), Qt::MatchExactly).size() == 1);
        dialog()->suggestionsLst->setCurrentItem(
            dialog()->suggestionsLst->findItems(QStringLiteral("Which"), Qt::MatchExactly).first());
        dialog()->replaceBtn->press();
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("spell check complete"));
        dialog()->cancelBtn->press();
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Which mineral is red?"));
        QVERIFY(!w->cmdSave2->isHidden() && w->cmdSave2->isEnabled());
        QVERIFY(w->cmdNext->isHidden());

        w->cmdSave2->press();
        auto conn = testsupport::openDatabase(*app);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Question from Questions where rowid = ?"), {shown}),
                 QStringLiteral("Which mineral is red?"));
    }

    // Locked: the menu's Spell Check runs and shows the words, but offers no
    // replacement, and the fields stay as they were.
    void lockedWindowChecksWithoutReplacing()
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        w->txtQuestion->setText(QStringLiteral("Whch mineral"));
        for (QTextEdit* f : {static_cast<QTextEdit*>(w->txtA), static_cast<QTextEdit*>(w->txtB),
                             static_cast<QTextEdit*>(w->txtC), static_cast<QTextEdit*>(w->txtD),
                             static_cast<QTextEdit*>(w->txtNotes)})
            f->setPlainText(QString());
        QMenu base;
        w->txtQuestion->buildContextualMenu(&base, pointOf(w->txtQuestion, 1));
        for (const QAction* a : base.actions())
            if (!a->isSeparator() && MagicSpellerEF::commandOf(a) == speller::MenuCommand::Suggestion)
                QVERIFY(!a->isEnabled());
        QVERIFY(base.actions().size() > 2);

        QVERIFY(!w->_SpellCheck_Action());
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("Whch"));
        dialog()->suggestionsLst->setCurrentRow(0);
        QVERIFY(!dialog()->replacementEF->text().isEmpty());
        QVERIFY(!dialog()->replaceBtn->isEnabled());
        dialog()->cancelBtn->press();
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Whch mineral"));
    }

    // Ctrl+K in an editable question field belongs to the menu's "Spell Check", not
    // to the field's "delete to the end of the line" (the X11 binding); the standard
    // editing keys stay with the field.
    void spellCheckKeyWinsInAnEditableField()
    {
        openShippedDictionary();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        QVERIFY(!w->txtQuestion->isReadOnly());
        QCOMPARE(w->SpellCheck()->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
        QStringList chosen;
        w->traceHook = [&](const QString& item) { chosen << item; };
        w->txtQuestion->setText(QStringLiteral("Whch mineral"));
        w->txtQuestion->setTextCursor(QTextCursor(w->txtQuestion->document()));

        auto overridden = [](QWidget* field, int key) {
            QKeyEvent over(QEvent::ShortcutOverride, key, Qt::ControlModifier);
            over.setAccepted(false);
            QApplication::sendEvent(field, &over);
            return over.isAccepted();
        };
        QVERIFY(!overridden(w->txtQuestion, Qt::Key_K));
        QVERIFY(overridden(w->txtQuestion, Qt::Key_C));

        QTest::keyClick(w->txtQuestion, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(chosen, QStringList{"SpellCheck"});
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Whch mineral"));
        QVERIFY(dialog());
        QCOMPARE(dialog()->theWordEF->text(), QStringLiteral("Whch"));
        dialog()->cancelBtn->press();

        // Ctrl+A still selects the field's text, whatever the menu holds.
        QTest::keyClick(w->txtQuestion, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(chosen, QStringList{"SpellCheck"});
        QCOMPARE(w->txtQuestion->textCursor().selectedText(), QStringLiteral("Whch mineral"));
    }
};

QTEST_MAIN(TestSpellField)
#include "test_spellfield.moc"
