#include "question_window/shapedtext.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Marks the paragraphs a change touched before the field lays them out: the
// document announces a change before its layout handles it.
void keepGlyphsOf(QTextDocument* document, int from, int added)
{
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= from + added;
         block = block.next())
        if (QTextLayout* layout = block.layout())
            layout->setCacheEnabled(true);
}

} // namespace

void keepShapedText(QTextEdit* field)
{
    QTextDocument* document = field->document();
    keepGlyphsOf(document, 0, document->characterCount());
    QObject::connect(document, &QTextDocument::contentsChange, field,
                     [document](int from, int, int added) { keepGlyphsOf(document, from, added); });
}
