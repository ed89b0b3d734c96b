#include "app/checkedwrites.h"

#include "database/busywait.h"
#include "toolkit/appfolder.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"

#include "toolkit/window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace db {

namespace {
// What is said when another program holds the file busy as a window opens,
// before the reason (Connection::kBusyReason).
const QString kOpenRefused = QStringLiteral("The database could not be read: ");
// What is said of a file that cannot be opened where the program may go on after
// it: work not saved is kept if the student answers No to the question that follows.
const QString kOpenFailedMayGoOn = QStringLiteral("Cannot open the database.");
} // namespace

bool saveOrReport(Connection& connection, const QString& what, const std::function<bool()>& body)
{
    return changeOrReport(connection, what + QStringLiteral(" could not be saved"), body);
}

bool changeOrReport(Connection& connection, const QString& failure, const std::function<bool()>& body)
{
    const QString wrong = tryChange(connection, failure, body);
    if (!wrong.isEmpty())
        reportRefusalAs(connection, wrong);
    return wrong.isEmpty();
}

void reportRefusal(Connection& connection, const QString& failure)
{
    // The student is told what could not be done and why; the statement that was
    // refused is for whoever looks into it, on the error output.
    if (connection.lastError() != connection.lastReason())
        qWarning().noquote() << failure + QStringLiteral(": ") + connection.lastError();
    reportRefusalAs(connection, failure + QStringLiteral(": ") + connection.lastReason());
}

void reportRefusalAs(Connection& connection, const QString& message)
{
    // The damage message, shown once by openAppDatabase's observer, tells of every
    // refusal that the damage caused.
    if (connection.damage().isEmpty())
        toolkit::message(message);
}

namespace {

void sayDamaged(const QString&, const QString& reason)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [reason] {
        toolkit::message(Connection::damagedMessage(Connection::kFileName, reason));
        // A question being typed is not dropped without the student's word.
        toolkit::Window::quitIfAllowed();
    });
}

} // namespace

bool writeSettings(Connection& connection, const ColumnValues& columns, const QString& what)
{
    bool refused = false;
    if (!hasSettingsRow(connection, &refused)) {
        // A refused read of the row is no file without it: the change is not made,
        // and the student is told so.
        if (refused)
            reportRefusal(connection, what + QStringLiteral(" could not be saved"));
        return false;
    }
    return saveOrReport(connection, what, [&] { return updateSettingsRow(connection, columns); });
}

std::shared_ptr<Connection> openAppDatabase(bool* busy)
{
    if (busy)
        *busy = false;
    Connection::setDamageObserver(sayDamaged);
    // One command of the student's waits for a busy file once, over every
    // connection it uses.
    toolkit::setCommandObserver([](bool begins) {
        if (begins)
            busywait::commandBegins();
        else
            busywait::commandEnds();
    });
    QString reason;
    Connection::Failure failure = Connection::Failure::None;
    auto conn = Connection::open(toolkit::appFile(Connection::kFileName), &reason, &failure);
    if (conn)
        return conn;
    if (failure == Connection::Failure::Busy) {
        if (busy)
            *busy = true;
        // Another program holds the file for now: a refused read like any other.
        // The window that asked does not open; the program and its work go on.
        toolkit::message(kOpenRefused + reason);
        return nullptr;
    }
    // A question being typed in a window already open is not dropped without the
    // student's word: No keeps the program, without the window that asked. The
    // message then does not say the program is ending, as it may not.
    const QString cannotOpen = toolkit::Window::someWindowHoldsUnsavedWork() ? kOpenFailedMayGoOn
                                                                             : Connection::kOpenFailedMessage;
    toolkit::message(failure == Connection::Failure::Damaged
                         ? Connection::damagedMessage(Connection::kFileName, reason)
                         : cannotOpen);
    toolkit::Window::quitIfAllowed();
    return nullptr;
}

} // namespace db
