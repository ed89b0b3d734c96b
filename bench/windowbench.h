#pragma once
// What the benchmarks that drive the real windows with the mouse share: the large
// bank they run on, a figure read from it, a click, and the table of contents as the
// student has it between two sessions. They link Qt Test for the mouse.

#include "benchsupport.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

#include <chrono>
#include <cstdio>

namespace bench {

// The bank named on the command line (else `fallback`), generated once when it does
// not exist yet; empty when it could not be made.
inline QString bankFile(int argc, char** argv, const QString& fallback, int questions, int chapters)
{
    const QString bank = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
    if (!QFile::exists(bank)) {
        std::printf("generating %s ...\n", qPrintable(bank));
        const auto start = std::chrono::steady_clock::now();
        const std::string error = bankgen::makeBank(bank.toStdString(), questions, chapters, HALVORAN_DATA_DIR);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return QString();
        }
        std::printf("generated in %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return bank;
}

// The first column of the query's first row as text; empty when there is none.
inline QString scalar(db::Connection& conn, const QString& sql, const QVariantList& params = {})
{
    const db::RecordSetPtr set = conn.select(sql, params);
    return set && !set->eof() ? set->field(set->columnNames().value(0)) : QString();
}

inline void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// The table of contents as the student has it between two sessions.
inline frmContents* showContents()
{
    frmContents* contents = frmContents::ref();
    if (!contents)
        return nullptr;
    contents->showWindow();
    if (!QTest::qWaitForWindowExposed(contents))
        return nullptr;
    QApplication::setActiveWindow(contents);
    return contents;
}

} // namespace bench
