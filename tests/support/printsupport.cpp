#include "printsupport.h"
#include "testsupport.h"

#include "database/connection.h"
#include "printing/frmbuild.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"
#include "toolkit/printing.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

frmBuild* openPrintingCentreOn(const QString& key)
{
    openQuestionWindowOn(key);
    frmBuild* w = frmBuild::ref();
    w->showWindow();
    return w;
}

void useFirstRows(int rows)
{
    frmMain* main = frmMain::ref();
    QVERIFY(main->startNewSet(main->QRT7B->select(QStringLiteral("SELECT * FROM Questions WHERE rowid <= ?"), {rows})));
    main->showPosition();
}

double footerTop()
{
    toolkit::RecordingPage page(std::make_shared<toolkit::PageRecording>());
    page.setTextSize(10);
    return PageFrame::kFooterY - page.textHeight();
}

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// An image's dictionary is plain text in the file, whatever filter packs its
// pixels: "<< ... /Subtype /Image ... /Width w ... /Height h ... >>".
QList<QSize> pdfImageSizes(const QString& path)
{
    QList<QSize> sizes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return sizes;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression dictionary(QStringLiteral("<<((?:(?!>>|<<).)*/Subtype\\s*/Image\\b(?:(?!>>|<<).)*)>>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression width(QStringLiteral("/Width\\s+(\\d+)"));
    static const QRegularExpression height(QStringLiteral("/Height\\s+(\\d+)"));
    for (auto it = dictionary.globalMatch(text); it.hasNext();) {
        const QString entries = it.next().captured(1);
        sizes << QSize(width.match(entries).captured(1).toInt(), height.match(entries).captured(1).toInt());
    }
    return sizes;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = static_cast<long long>(limit.rlim_cur);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("The file size limit could not be set");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

} // namespace testsupport
