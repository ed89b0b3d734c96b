#include "terms/termlist.h"

#include "database/recordset.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace glossary {

bool fillList(QListWidget* list, db::RecordSet& set, const QString& column)
{
    QStringList rows;
    for (set.moveFirst(); !set.eof(); set.moveNext()) {
        // A row the file refuses to read is no empty row: the list is not filled.
        if (!set.readRow()) {
            set.moveFirst();
            return false;
        }
        rows << set.field(column);
    }
    set.moveFirst();
    const QSignalBlocker quiet(list);
    list->addItems(rows);
    list->setCurrentRow(-1);
    return true;
}

} // namespace glossary
