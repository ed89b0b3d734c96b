#include "question_window/layout_common.h"

#include "database/lettercase.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <QRegularExpression>
#include <QPalette>

namespace qw {

void setTextColour(QWidget* w, const QColor& colour, bool alsoFieldText)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    if (alsoFieldText)
        p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

toolkit::Label* colouredLabel(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                              Qt::Alignment horizontal, bool alsoFieldText)
{
    auto* label = new toolkit::Label(parent, name, caption);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    setTextColour(label, colour, alsoFieldText);
    return label;
}

toolkit::TextField* plainField(QWidget* parent, const QString& name, Qt::Alignment horizontal, bool readOnly)
{
    auto* field = new toolkit::TextField(parent, name);
    field->setReadOnly(readOnly);
    field->setAlignment(horizontal | Qt::AlignVCenter);
    return field;
}

void blackOnWhite(QWidget* field)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    field->setPalette(p);
}

void showIf(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

void enableIf(QWidget* w, bool enabled)
{
    if (w)
        w->setEnabled(enabled);
}

EnterWatcher::EnterWatcher(QWidget* target, std::function<void()> handler)
    : QObject(target)
    , m_handler(std::move(handler))
{
    target->installEventFilter(this);
}

bool EnterWatcher::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Enter && m_handler && toolkit::handlersMayRun(this))
        m_handler();
    return false;
}

// A row left chosen under a typed key would make a later pick of that row no
// change, and the student could not switch to it.
void showKeyInChapterBox(toolkit::ComboBox* box, const QString& key)
{
    const int row = chapterRowOf(box, key);
    box->setIndexQuietly(row);
    if (row < 0)
        box->setTextQuietly(key);
}

int chapterRowOf(const toolkit::ComboBox* box, const QString& key)
{
    // Chapter names are kept without blanks around them; a name typed with some
    // names the same chapter.
    const QString name = key.trimmed();
    for (int row = 0; row < box->count(); ++row) {
        if (db::lettercase::sameText(box->itemText(row), name))
            return row;
    }
    return -1;
}

QString timeWithoutZone(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // "t" (and "tttt" and the like) is the zone; "ap"/"AP" and the digits stay.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}

void fitSessionStart(QLabel* date, QLabel* time)
{
    constexpr int kGap = 6;
    toolkit::shrinkFontToFit(time);
    const QRect timeBox = time->contentsRect().translated(time->pos());
    const int timeText = QFontMetrics(time->font()).horizontalAdvance(time->text());
    // Right-aligned: the time starts this far from the left of the parent.
    const int timeStart = timeBox.right() + 1 - std::min(timeText, timeBox.width());
    const QRect dateBox = date->contentsRect().translated(date->pos());
    const int room = std::min(dateBox.width(), timeStart - kGap - dateBox.left());
    toolkit::shrinkFontToWidth(date, room);
}

} // namespace qw
