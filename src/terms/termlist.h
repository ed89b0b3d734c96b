#pragma once
// The terminology windows' lists: one row for each row of a set, in its order.
#include <QString>

class QListWidget;

namespace db {
class RecordSet;
}

namespace glossary {

// Fills the list with the column of every row of the set, without raising a change
// of the list, with no row chosen; the set is left on its first row. false, and the
// list left as it was, when a row could not be read (the reason is the set's
// connection's last error): read the set inside a db::ReadTransaction, begun before
// its select, so that no row after the select can be refused.
bool fillList(QListWidget* list, db::RecordSet& set, const QString& column);

} // namespace glossary
