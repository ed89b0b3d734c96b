#pragma once
// Helpers of the tests of the printing centre and of print-outs.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class frmBuild;

namespace testsupport {

// The question window on the key, and the printing centre over it, shown.
frmBuild* openPrintingCentreOn(const QString& key);
// The question window on a set of the first `rows` questions (in rowid order).
void useFirstRows(int rows);
// Where the page frame's footer begins: nothing of a page's body may reach below.
double footerTop();
// Pages of a PDF file: its page objects; -1 when it cannot be read.
int pdfPages(const QString& path);
// The pixel size of every image a PDF file holds, in the order of the file.
QList<QSize> pdfImageSizes(const QString& path);

// The pages of a PDF file as ghostscript renders them, in colour at `dpi`; empty
// when the file cannot be rendered.
QList<QImage> renderedPages(const QString& path, int dpi = 60);

// Answers the next print dialog as a student's hands do: the PDF printer chosen,
// the file name typed, the colour mode's button (`colourMode`: "color" or
// "grayscale") clicked on the Options page, then Print. The returned text is empty
// once the dialog was answered so; else it says what could not be done (a step that
// cannot be taken cancels the dialog). Waits for the dialog while the text is held.
std::shared_ptr<QString> answerPrintDialog(const QString& path, const QString& colourMode);

// What a student may choose on the print dialog's page of copies as well.
struct PrintDialogChoice {
    QString colourMode = QStringLiteral("color");
    int from = 0; // "Pages from" ... "to" when above 0
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool lastFirst = false; // "Reverse"
};
// As above, with the pages, the copies and their order chosen on the page of copies
// too, each spin box typed into as a student does.
std::shared_ptr<QString> answerPrintDialog(const QString& path, const PrintDialogChoice& choice);

// While it lives, no file of this process may grow past `bytes`: a write beyond is
// refused with "File too large" (SIGXFSZ ignored, as the program ignores it from
// its start), as a full disk refuses one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long long m_soft;
    void (*m_handler)(int);
};

} // namespace testsupport
