#include "speller/magicspellerEF.h"

#include "speller/magicspeller.h"
#include "rules/wordrule.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Keys after which the word in front of the caret is finished: Backspace, the
// arrows, the blank and most marks and digits. The apostrophe, the question mark,
// Return and Tab finish no word.
bool finishesAWord(ushort code)
{
    return code == 8 || (code >= 28 && code <= 38) || (code >= 40 && code <= 62) || (code >= 91 && code <= 93)
        || (code >= 123 && code <= 125);
}

bool isArrow(ushort code)
{
    return code >= 28 && code <= 31;
}

const char* const kWordProperty = "suggestedWord";

} // namespace

MagicSpellerEF::MagicSpellerEF(QWidget* parent, const QString& name, const QString& text)
    : toolkit::TextArea(parent, name, text)
{
    speller::state().MagicSpeller_textColor = QColor(0, 0, 0);
    prevSelPos = textCursor().position();
    connect(this, &QTextEdit::cursorPositionChanged, this, &MagicSpellerEF::Event_SelChange);
    connect(this, &QTextEdit::selectionChanged, this, &MagicSpellerEF::Event_SelChange);
    // The window fills the field with its history switched off; an edit goes
    // through the history.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed != added || removed > 0)
                    m_filled = !document()->isUndoRedoEnabled();
            });
}

void MagicSpellerEF::keyPressEvent(QKeyEvent* event)
{
    const QString key = toolkit::keyText(event);
    m_filled = false;
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_A) {
        selectAll();
    } else {
        // The selection change this key causes checks the word at the caret where
        // the key was pressed.
        theLastKey = key;
        prevSelPos = textCursor().position();
    }
    if (onSpellerKeyDown && toolkit::raisesKeyDown(event))
        onSpellerKeyDown(key);
    // Text typed over a selection (a word the contextual menu left selected) would
    // take the colour of the selection's first letter: it takes the field's own.
    const bool overSelection = textCursor().hasSelection() && !isReadOnly() && !event->text().isEmpty()
        && event->text().at(0).isPrint();
    const int typedFrom = textCursor().selectionStart();
    toolkit::TextArea::keyPressEvent(event);
    if (overSelection && textCursor().position() > typedFrom) {
        speller::QuietChange quiet;
        QTextCursor step(document());
        step.joinPreviousEditBlock();
        speller::colourNormal(document(), typedFrom, textCursor().position());
        step.endEditBlock();
    }
}

void MagicSpellerEF::Event_SelChange()
{
    // The checker's own moves of the selection start no check.
    if (m_inSelChange)
        return;
    QScopedValueRollback<bool> inside(m_inSelChange, true);
    // The caret is read as numbers: no copy of the field's own cursor may live while
    // this handler changes the field. Qt runs it also from inside the document's
    // emptying (a field with a selection filled with no text), while the document
    // has set its cursors aside: changing a shared cursor then gives the field a new
    // cursor the document never learns of (the caret stops following the text), and
    // the document takes back the old one after the copy has freed it.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    // The caret and the selection both report one move: it is handled once.
    if (anchor == m_lastAnchor && position == m_lastPosition && theLastKey.isEmpty())
        return;
    m_lastAnchor = anchor;
    m_lastPosition = position;

    speller::ModuleState& s = speller::state();
    const QString text = toPlainText();
    // A new text from the window is no typing: nothing in it is checked until the
    // student types or moves in it.
    if (m_filled) {
        m_filled = false;
        theLastKey.clear();
        prevSelPos = position;
        speller::typeInNormalColour(this);
        return;
    }
    if (text.isEmpty()) {
        speller::typeInNormalColour(this);
        return;
    }
    if (s.gDisableInlineChecking || !s.MagicSpellerDB)
        return;

    if (anchor == position) {
        const int b = position;
        s.theField = this;
        const bool noKey = theLastKey.isEmpty();
        const ushort code = noKey ? 0 : theLastKey.at(0).unicode();
        // Moving into a word (by an arrow or the mouse) gives it the normal colour
        // while the caret is in it.
        QString current;
        if (noKey || isArrow(code)) {
            s.originPos = b;
            const speller::WordSpan span = speller::wordAround(text, b);
            s.thisWord = text.mid(span.start, span.length);
            speller::colourNormal(document(), span.start, span.start + span.length);
            current = s.thisWord;
        }
        // The word at the caret before the move is finished: it is checked. A quote
        // that closes it (which finishes nothing by itself, as an apostrophe may
        // still go on into the word) stands between it and the caret.
        if (noKey || finishesAWord(code)) {
            int finished = qBound(0, prevSelPos, int(text.size()));
            if (code != 8)
                while (finished > 0 && speller::wordrule::isQuote(text.at(finished - 1))
                       && speller::wordrule::separatesWords(text, finished - 1))
                    --finished;
            s.originPos = finished;
            const speller::WordSpan span = speller::wordAround(text, finished);
            s.thisWord = text.mid(span.start, span.length);
            if (s.thisWord.size() >= 2 && s.thisWord.compare(current, Qt::CaseInsensitive) != 0) {
                // Backspace never colours a word: the word is still being mended.
                if (code != 8 && speller::wordSpelledWrong(s.thisWord))
                    speller::colourHilite(document(), span.start, span.start + span.length);
                else
                    speller::colourNormal(document(), span.start, span.start + span.length);
            }
        }
    }
    theLastKey.clear();
    prevSelPos = textCursor().position();
    speller::typeInNormalColour(this);
}

void MagicSpellerEF::buildContextualMenu(QMenu* base, const QPoint& point)
{
    speller::ModuleState& s = speller::state();
    if (!s.MagicSpellerDB)
        return;
    s.originPos = cursorForPosition(point).position();
    s.theField = this;
    s.preCMselStart = textCursor().selectionStart();
    m_menuCaret = s.preCMselStart;
    speller::getThisWord();
    // The word by its place and its text, read as numbers: no copy of the field's
    // own cursor lives on while the menu is up, when the window may empty and fill
    // the field (a copy sharing the cursor then is the hazard Event_SelChange tells of).
    m_menuWordStart = textCursor().selectionStart();
    m_menuWordText = s.thisWord;

    auto add = [base](const QString& caption, speller::MenuCommand command, const QString& word = QString()) {
        QString shown = caption;
        QAction* action = base->addAction(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setData(int(command));
        action->setProperty(kWordProperty, word);
        return action;
    };
    if (speller::wordSpelledWrong(s.thisWord)) {
        speller::getSuggestions(s.thisWord);
        if (s.MagicSpeller_wordSuggestions.isEmpty())
            add(QStringLiteral("no suggestions"), speller::MenuCommand::NoSuggestions);
        for (const QString& suggestion : s.MagicSpeller_wordSuggestions) {
            // A field that cannot be edited shows what it would offer, but takes none.
            add(suggestion, speller::MenuCommand::Suggestion, suggestion)->setEnabled(!isReadOnly());
        }
        base->addSeparator();
        add(QStringLiteral("Learn"), speller::MenuCommand::Learn);
    } else {
        add(QStringLiteral("no spelling error"), speller::MenuCommand::NoSpellingError);
    }
}

speller::MenuCommand MagicSpellerEF::commandOf(const QAction* item)
{
    return speller::MenuCommand(item->data().toInt());
}

void MagicSpellerEF::chooseContextualMenuItem(const QAction* item)
{
    if (!item || item->isSeparator() || !item->isEnabled())
        return;
    // The choice is about the word under the pointer when the menu opened: it is
    // selected again, whatever moved the caret while the menu was up, and this
    // field is again the one the choice acts on.
    speller::ModuleState& s = speller::state();
    // The field must still hold that word in its place: a text changed there
    // meanwhile no longer holds the word the menu offered its items for.
    if (m_menuWordStart < 0 || toPlainText().mid(m_menuWordStart, m_menuWordText.size()) != m_menuWordText)
        return;
    s.theField = this;
    s.thisWord = m_menuWordText;
    s.preCMselStart = m_menuCaret;
    speller::selectQuietly(this, m_menuWordStart, m_menuWordStart + int(m_menuWordText.size()));
    speller::MagicSpeller_CMreplace(commandOf(item), item->property(kWordProperty).toString());
}

void MagicSpellerEF::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    buildContextualMenu(&menu, event->pos());
    if (menu.actions().isEmpty())
        return;
    if (const QAction* chosen = menu.exec(event->globalPos()))
        chooseContextualMenuItem(chosen);
}
