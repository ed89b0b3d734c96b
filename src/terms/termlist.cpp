#include "terms/termlist.h"

#include "database/recordset.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace glossary {

void fillList(QListWidget* list, db::RecordSet& set, const QString& column)
{
    const QSignalBlocker quiet(list);
    QStringList rows;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        rows << set.field(column);
    list->addItems(rows);
    list->setCurrentRow(-1);
    set.moveFirst();
}

} // namespace glossary
