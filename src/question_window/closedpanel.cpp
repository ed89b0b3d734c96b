#include "question_window/closedpanel.h"

#include <QEvent>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A document with a null page size is not laid out when its text changes.
void rest(QTextEdit* field)
{
    field->document()->setPageSize(QSizeF(0, 0));
}

// Gives the document the field's width again (with a full layout), as a resize of
// the field does.
void wake(QTextEdit* field)
{
    field->setLineWrapColumnOrWidth(field->lineWrapColumnOrWidth());
}

class PanelWatch : public QObject {
public:
    PanelWatch(QTextEdit* field, QWidget* panel)
        : QObject(panel)
        , m_field(field)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_field)
            return false;
        if (event->type() == QEvent::HideToParent)
            rest(m_field);
        else if (event->type() == QEvent::ShowToParent)
            wake(m_field);
        return false;
    }

private:
    QPointer<QTextEdit> m_field;
};

} // namespace

void layOutWhileOpen(QTextEdit* field, QWidget* panel)
{
    panel->installEventFilter(new PanelWatch(field, panel));
    if (panel->isHidden())
        rest(field);
}
