/*
 * Drives the printing centre and the print dialog in tests, and inspects the PDF files they
 * produce. The PDF helpers read a file as Latin-1 text and match object dictionaries with regular
 * expressions. renderedPages instead hands the file to ghostscript and reads back one PNG per
 * page. answerPrintDialog arms a timer that polls for the modal QPrintDialog and walks it through
 * answer(), which reaches each control by object name through optionsTab, offered, typeNumber and
 * click. FileSizeLimit lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ for its lifetime, then
 * restores both.
 */
#include "printsupport.h"
#include "testsupport.h"

#include "database/connection.h"
#include "printing/frmbuild.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

frmBuild* openPrintingCentreOn(const QString& key)
{
    // The question window is set up first, then frmBuild::ref() gives the centre that is shown and
    // returned.
    openQuestionWindowOn(key);
    frmBuild* w = frmBuild::ref();
    w->showWindow();
    return w;
}

void useFirstRows(int rows)
{
    frmMain* main = frmMain::ref();
    // QVERIFY returns from this void function on failure, so showPosition is skipped and the test
    // is marked failed.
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
    // -1 tells an unreadable file apart from a PDF with no pages.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // '[^s]' keeps the page tree's '/Type /Pages' nodes out of the count: '/Type /Page>>' matches,
    // '/Type /Pages' does not.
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
    // The tempered token '(?:(?!>>|<<).)*' keeps each match inside one innermost '<<' '>>' pair
    // that names /Subtype /Image. DotMatchesEverything lets that pair span lines.
    static const QRegularExpression dictionary(QStringLiteral("<<((?:(?!>>|<<).)*/Subtype\\s*/Image\\b(?:(?!>>|<<).)*)>>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression width(QStringLiteral("/Width\\s+(\\d+)"));
    static const QRegularExpression height(QStringLiteral("/Height\\s+(\\d+)"));
    for (auto it = dictionary.globalMatch(text); it.hasNext();) {
        const QString entries = it.next().captured(1);
        // A dictionary without /Width or /Height gives an empty capture, which toInt turns into 0.
        sizes << QSize(width.match(entries).captured(1).toInt(), height.match(entries).captured(1).toInt());
    }
    return sizes;
}

QList<QImage> renderedPages(const QString& path, int dpi)
{
    QList<QImage> pages;
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    QTemporaryDir dir;
    // With no gs on PATH or no temporary folder, the list comes back empty, as it does for a file
    // that fails to render.
    if (gs.isEmpty() || !dir.isValid())
        return pages;
    QProcess render;
    // png16m writes 24-bit colour, and the %d pattern numbers one output file per page from 1.
    render.start(gs, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                      QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r%1").arg(dpi), QStringLiteral("-o"),
                      dir.filePath(QStringLiteral("p-%d.png")), path});
    // A timeout, crash or non-zero exit discards any pages already written.
    if (!render.waitForFinished(60000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        return pages;
    // Pages are read until the first missing number, so they come in page order. The QTemporaryDir
    // removes the files on return.
    for (int n = 1;; ++n) {
        const QImage page(dir.filePath(QStringLiteral("p-%1.png").arg(n)));
        if (page.isNull())
            return pages;
        pages << page;
    }
}

namespace {

// Shows the tab of the dialog's options page that holds `name`.
QWidget* optionsTab(QPrintDialog* dialog, const QString& name, QString& failed)
{
    auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabs"));
    QWidget* page = dialog->findChild<QWidget*>(name);
    // The tab widget is visible only once the options part is open, and the named page must be one
    // of its tabs.
    if (!tabs || !page || !tabs->isVisible() || tabs->indexOf(page) < 0) {
        failed = QStringLiteral("the print dialog shows no %1 page").arg(name);
        return nullptr;
    }
    // The tab is chosen by a real click on its tab rectangle, the way a student's mouse does it.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
    return page;
}

// The control of the dialog called `name`, where a student can use it; nullptr,
// with what failed, where not.
template <class Control>
Control* offered(QWidget* page, const QString& name, const QString& kind, QString& failed)
{
    auto* control = page->findChild<Control*>(name);
    // A control that exists but is hidden or disabled counts as not offered.
    if (!control || !control->isVisible() || !control->isEnabled()) {
        failed = QStringLiteral("the print dialog offers no %1 %2").arg(name, kind);
        return nullptr;
    }
    return control;
}

// Types a number into a spin box of the dialog, over what it held.
bool typeNumber(QWidget* page, const QString& name, int value, QString& failed)
{
    auto* box = offered<QSpinBox>(page, name, QStringLiteral("box"), failed);
    if (!box)
        return false;
    // The click at x=4 focuses the edit field, Ctrl+A selects the old text, the digits replace it,
    // and Tab leaves the box so the value commits. For example, a box holding 1 given 12 reads
    // back 12.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
    // A value the box clamps or refuses is reported here rather than passing silently.
    if (box->value() != value) {
        failed = QStringLiteral("%1 did not take %2").arg(name).arg(value);
        return false;
    }
    return true;
}

// Clicks a check box or radio button of the dialog into the state wanted.
bool click(QWidget* page, const QString& name, bool checked, QString& failed)
{
    auto* button = offered<QAbstractButton>(page, name, QStringLiteral("button"), failed);
    if (!button)
        return false;
    // The click is made only when the state differs, so a button already in the wanted state is
    // left alone.
    if (button->isChecked() != checked)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    // Checked again after the click: a checked radio button cannot be unchecked by clicking it, so
    // asking for false on one fails here.
    if (button->isChecked() != checked) {
        failed = QStringLiteral("a click did not set %1").arg(name);
        return false;
    }
    return true;
}

// The steps a student takes in the print dialog; false, with what failed, at the
// first that cannot be taken.
bool answer(QPrintDialog* dialog, const QString& path, const PrintDialogChoice& choice, QString& failed)
{
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!printers || !file || !buttons) {
        failed = QStringLiteral("the print dialog has no printer list, file name or buttons");
        return false;
    }
    // The PDF printer closes the list of printers.
    printers->setFocus();
    // Focus comes first so the End key reaches the combo box. An enabled file name field is taken
    // as the sign that the chosen printer writes a file.
    QTest::keyClick(printers, Qt::Key_End);
    if (!file->isEnabled()) {
        failed = QStringLiteral("the last printer, %1, prints to no file").arg(printers->currentText());
        return false;
    }
    QTest::mouseClick(file, Qt::LeftButton);
    // Ctrl+A selects the default file name so the typed path replaces it.
    QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(file, QDir::toNativeSeparators(path));
    // Options is the button that neither prints nor cancels.
    QPushButton* options = nullptr;
    for (QAbstractButton* b : buttons->buttons()) {
        const QDialogButtonBox::ButtonRole role = buttons->buttonRole(b);
        // When several buttons have another role, the last one found is taken.
        if (role != QDialogButtonBox::AcceptRole && role != QDialogButtonBox::RejectRole)
            options = qobject_cast<QPushButton*>(b);
    }
    if (!options) {
        failed = QStringLiteral("the print dialog has no Options button");
        return false;
    }
    // Opening the options makes the tabs visible, which optionsTab requires.
    QTest::mouseClick(options, Qt::LeftButton);
    // The copies tab is visited only when a choice departs from all pages, one copy, collated and
    // not reversed. The plain overload therefore never touches it.
    if (choice.from > 0 || choice.copies != 1 || choice.lastFirst || !choice.collate) {
        QWidget* copies = optionsTab(dialog, QStringLiteral("copiesTab"), failed);
        if (!copies)
            return false;
        // The && chain stops at the first failed step, and that step has already filled `failed`.
        if (choice.from > 0
            && !(click(copies, QStringLiteral("printRange"), true, failed)
                 && typeNumber(copies, QStringLiteral("to"), choice.to, failed)
                 && typeNumber(copies, QStringLiteral("from"), choice.from, failed)))
            return false;
        if (choice.copies != 1 && !typeNumber(copies, QStringLiteral("copies"), choice.copies, failed))
            return false;
        // Both buttons must be offered even when they already hold the wanted state.
        if (!click(copies, QStringLiteral("collate"), choice.collate, failed)
            || !click(copies, QStringLiteral("reverse"), choice.lastFirst, failed))
            return false;
    }
    QWidget* page = optionsTab(dialog, QStringLiteral("optionsTab"), failed);
    if (!page)
        return false;
    // choice.colourMode is used directly as the object name of the radio button.
    if (!click(page, choice.colourMode, true, failed))
        return false;
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return true;
}

} // namespace

std::shared_ptr<QString> answerPrintDialog(const QString& path, const QString& colourMode)
{
    PrintDialogChoice choice;
    choice.colourMode = colourMode;
    return answerPrintDialog(path, choice);
}

std::shared_ptr<QString> answerPrintDialog(const QString& path, const PrintDialogChoice& choice)
{
    // The text starts as the failure to report if no dialog ever shows up.
    auto failed = std::make_shared<QString>(QStringLiteral("no print dialog came up"));
    // The timer has no parent and deletes itself once it stops, so it needs an event loop to run
    // in, such as the modal dialog's own.
    auto* wait = new QTimer;
    wait->setInterval(20);
    // Waits for the dialog while the test holds the answer.
    QObject::connect(wait, &QTimer::timeout, [wait, path, choice, answered = std::weak_ptr<QString>(failed)] {
        const std::shared_ptr<QString> failed = answered.lock();
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (failed && !dialog)
            return;
        wait->stop();
        wait->deleteLater();
        if (!failed)
            return;
        // The text is cleared before answer runs, so an empty text afterwards means every step was
        // taken. A failed step refills it and rejects the dialog, so the caller's exec returns.
        failed->clear();
        if (!answer(dialog, path, choice, *failed))
            dialog->reject();
    });
    wait->start();
    return failed;
}

// Only the soft limit is lowered and the hard limit is kept, so restoring it needs no privilege.
// SIGXFSZ is ignored before the limit is set, so an overlong write fails instead of killing the
// process.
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
    // The hard limit is reread so that only the saved soft limit changes. The signal handler is
    // restored after the limit.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

} // namespace testsupport
