// Reading aloud, question pictures and videos, the picture-and-video window and the
// teach text: the spoken sequences as the speech recorder gets them, the picture and
// player shown and hidden in the question window, names that would reach outside
// their folder refused, the two windows writing through to the question's row
// (read back through a second connection), and nothing acting on the question shown
// before New while a new one is typed.
#include "database/connection.h"
#include "editor/frmimage.h"
#include "editor/frmteach.h"
#include "question_window/frmmain.h"
#include "fakespeech.h"
#include "printing/frmbuild.h"
#include "printsupport.h"
#include "testsupport.h"
#include "toolkit/filechooser.h"
#include "toolkit/printing.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QtTest>

#include <memory>

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");
const QString kSeasons = QStringLiteral("seasons.jpg");
const QString kOrbit = QStringLiteral("orbit.jpg");
const QString kRotation = QStringLiteral("rotation.avi");
const QString kDeletePicture = QStringLiteral("Do you really want to delete this picture? ");
const QString kDeleteVideo = QStringLiteral("Do you really want to delete this video? ");

using Utterances = QList<QPair<QString, bool>>;

Utterances recorded()
{
    Utterances list;
    for (const auto& u : toolkit::Speech::recorded())
        list << qMakePair(u.text, u.interrupt);
    return list;
}

// A photo as a camera stores it: 200x400 pixels, red above and blue below, with an
// Exif orientation tag saying how it is to be turned to be shown.
QByteArray photoWithOrientation(quint16 orientation)
{
    QImage stored(200, 400, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 95);
    // APP1: "Exif", a big-endian TIFF header and one directory entry, Orientation
    // (0x0112, SHORT, one value).
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100000000" "00000000");
    tiff[18] = char(orientation >> 8);
    tiff[19] = char(orientation & 0xff);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray app1 = QByteArray::fromHex("ffe1");
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.insert(2, app1); // after the start-of-image marker
}

bool speechIdle() { return !toolkit::Speech::isSpeaking() && toolkit::Speech::waiting() == 0; }

void click(QAbstractButton* button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

void unlock(frmMain* w)
{
    w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
    QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
}

void walkTo(frmMain* w, int position)
{
    while (w->txtSet->text().toInt() < position)
        w->cmdNext->press();
    QCOMPARE(w->txtSet->text().toInt(), position);
}

} // namespace

class TestEditorMedia : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn;
    QString clipboard;

    // The question's column, read through the second connection.
    QString stored(const QString& column, int qnum)
    {
        return testsupport::scalar(*conn,
                                   QStringLiteral("select %1 from Questions where Chapter = ? and QNUM = ?").arg(column),
                                   {kChapter, QString::number(qnum)});
    }
    QString pictures() const { return app->file(QStringLiteral("Pictures")); }
    QString video() const { return app->file(QStringLiteral("Video")); }

    frmMain* openOn(int position = 1)
    {
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        walkTo(w, position);
        toolkit::Speech::clearRecorded();
        toolkit::MessageLog::clear();
        return w;
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        toolkit::MessageLog::clear();
        toolkit::Speech::clearRecorded();
        toolkit::FileChooser::clear();
        app = std::make_unique<testsupport::AppFolder>();
        // The shipped sample media, as the build stages them.
        copyFolder(testsupport::generatedDir() + QStringLiteral("/Pictures"), pictures());
        copyFolder(testsupport::generatedDir() + QStringLiteral("/Video"), video());
        conn = testsupport::openDatabase(*app);
        clipboard.clear();
        toolkit::Seams::clipboardText = [this] { return clipboard; };
        toolkit::Seams::setClipboardText = [this](const QString& t) { clipboard = t; };
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::Seams::reset();
        QCOMPARE(toolkit::FileChooser::pendingAnswers(), 0);
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        conn.reset();
        app.reset();
    }

    // ------------------------------------------------------------ reading aloud

    void readSpeaksTheQuestionAndItsChoices()
    {
        frmMain* w = openOn();
        unlock(w);
        // What the window shows is read, an edit not yet saved and an empty choice included.
        w->txtQuestion->setText(QStringLiteral("Why seasons?"));
        w->txtB->setText(QString());
        w->cmdRead->press();
        const Utterances expected{{" ", true},
                                  {"Why seasons?", false},
                                  {"A!", false},
                                  {w->txtA->text() + " .", false},
                                  {"B!", false},
                                  {" .", false},
                                  {"C!", false},
                                  {w->txtC->text() + " .", false},
                                  {"D!", false},
                                  {w->txtD->text() + " .", false}};
        QCOMPARE(recorded(), expected);
        QVERIFY(!w->txtA->text().isEmpty());

        toolkit::Speech::clearRecorded();
        w->cmdStop->press();
        QCOMPARE(recorded(), (Utterances{{" ", true}}));
    }

    void voiceAssistReadsEachQuestionMovedTo()
    {
        frmMain* w = openOn();
        QVERIFY(!w->chkSpeak->isChecked());
        w->lblSpeak_MouseDown(0, 0);
        QVERIFY(w->chkSpeak->isChecked());
        w->cmdNext->press();
        const Utterances got = recorded();
        QCOMPARE(got.size(), 10);
        QCOMPARE(got[0], qMakePair(QStringLiteral(" "), true));
        QCOMPARE(got[1].first, stored(QStringLiteral("Question"), 2));

        // Twice toggled is as before: nothing read on the next move.
        w->lblSpeak_MouseDown(5, 5);
        QVERIFY(!w->chkSpeak->isChecked());
        toolkit::Speech::clearRecorded();
        w->cmdNext->press();
        QVERIFY(recorded().isEmpty());
    }

    void teachButtonStopsSpeechAndSpeaksTheTeachText()
    {
        frmMain* w = openOn(9);
        QVERIFY(w->cmdTeach2->isVisibleTo(w));
        const QString teach = stored(QStringLiteral("Teach"), 9);
        QVERIFY(teach.contains(QLatin1Char('\n')));
        w->cmdRead->press();
        w->cmdTeach2->press();
        const Utterances got = recorded();
        QCOMPARE(got.mid(10), (Utterances{{" ", true}, {teach, false}}));
    }

    // ------------------------------------------------------------ reading aloud as heard, engine with flite's timing

    // The question window on the screen, for the student's clicks.
    frmMain* openShownOn(int position = 1)
    {
        frmMain* w = openOn(position);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("the question window was not exposed");
        return w;
    }

    // What Read says, as the engine hears it: the stop text and the blank of an empty
    // choice have nothing to say and are not heard.
    QStringList readingHeard(frmMain* w)
    {
        QStringList texts{w->txtQuestion->text()};
        const std::pair<QString, toolkit::TextArea*> choices[] = {
            {"A!", w->txtA}, {"B!", w->txtB}, {"C!", w->txtC}, {"D!", w->txtD}};
        for (const auto& [letter, field] : choices) {
            texts << letter;
            if (!field->text().isEmpty())
                texts << field->text() + " .";
        }
        return texts;
    }

    void readIsHeardInOrderPastAnEmptyChoice()
    {
        frmMain* w = openShownOn();
        unlock(w);
        w->txtB->setText(QString());
        testsupport::FakeSpeechEngine engine(1);
        engine.install();
        click(w->cmdRead);
        const QStringList expected = readingHeard(w);
        QCOMPARE(expected.size(), 8);
        QTRY_VERIFY(speechIdle());
        QCOMPARE(engine.completed, expected);
        QCOMPARE(engine.heard, expected);
        QVERIFY(engine.interrupted.isEmpty());
        // The empty choice's " ." reached the engine, which failed it, and the reading went on.
        QCOMPARE(engine.failed, QStringList{" ."});
    }

    void buttonPressedDuringAReading_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("position");
        QTest::newRow("Read starts again from the question") << "cmdRead" << 1;
        QTest::newRow("T speaks the teach text") << "cmdTeach2" << 9;
        QTest::newRow("Stop silences") << "cmdStop" << 1;
    }
    void buttonPressedDuringAReading()
    {
        QFETCH(QString, button);
        QFETCH(int, position);
        frmMain* w = openShownOn(position);
        auto* pressed = w->findChild<toolkit::PushButton*>(button);
        QVERIFY(pressed);
        QStringList after;
        if (button == QLatin1String("cmdRead"))
            after = readingHeard(w);
        else if (button == QLatin1String("cmdTeach2"))
            after << stored(QStringLiteral("Teach"), position);

        // The first texts are spoken until the test ends them.
        testsupport::FakeSpeechEngine engine;
        engine.install();
        click(w->cmdRead);
        QTRY_COMPARE(engine.heard, QStringList{w->txtQuestion->text()});
        engine.finishCurrent();
        QTRY_COMPARE(engine.heard, (QStringList{w->txtQuestion->text(), "A!"}));

        engine.durationMs = 1;
        click(pressed);
        // At once: the engine is told to stop while the click is handled.
        QCOMPARE(engine.stopRequests, 1);
        QTRY_VERIFY(speechIdle());
        QTest::qWait(20);
        QCOMPARE(engine.interrupted, QStringList{"A!"});
        // Nothing of the earlier reading is heard after the press.
        QCOMPARE(engine.heard.mid(2), after);
        QCOMPARE(engine.completed.mid(1), after);
    }

    void imageWindowHelpIsHeardAndStopsAtOnce()
    {
        frmMain* w = openShownOn(1);
        unlock(w);
        click(w->cmdImage);
        frmImage* f = frmImage::openInstance();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QStringList& sentences = frmImage::helpSentences();
        QCOMPARE(sentences.size(), 3);
        testsupport::FakeSpeechEngine engine;
        engine.install();
        click(f->cmdRead);
        QCOMPARE(f->cmdRead->text(), QStringLiteral("Stop"));
        QTRY_COMPARE(engine.heard, sentences.mid(0, 1));
        engine.finishCurrent();
        QTRY_COMPARE(engine.heard, sentences.mid(0, 2));
        click(f->cmdRead);
        QCOMPARE(f->cmdRead->text(), QStringLiteral("Help"));
        QCOMPARE(engine.stopRequests, 1);
        QTRY_VERIFY(speechIdle());
        QTest::qWait(20);
        QCOMPARE(engine.heard, sentences.mid(0, 2));
        QCOMPARE(engine.interrupted, sentences.mid(1, 1));
    }

    // ------------------------------------------------------------ pictures and videos in the question window

    void pictureAndVideoShownAndHiddenOnMoving()
    {
        // The second question has a video and no picture.
        frmMain* w = openOn(2);
        QVERIFY(!w->cmdPicture->isVisibleTo(w));
        QVERIFY(w->cmdVideo->isVisibleTo(w));
        w->cmdVideo->press();
        QVERIFY(w->mov1->isVisibleTo(w));
        QCOMPARE(QFileInfo(w->mov1->movie()).canonicalFilePath(),
                 QFileInfo(QDir(video()).filePath(kRotation)).canonicalFilePath());
        QVERIFY(!w->mov1->isPlaying()); // the student starts it with the controller
        QVERIFY(w->mov1->controllerBar());
        for (const char* name : {"playPause", "stepBack", "stepForward", "volume"})
            QVERIFY2(w->mov1->controllerBar()->findChild<QWidget*>(QLatin1String(name)), name);
        w->cmdVideo->press();
        QVERIFY(!w->mov1->isVisibleTo(w));
        w->cmdVideo->press();
        w->cmdNext->press();
        QVERIFY(!w->mov1->isVisibleTo(w));
        QVERIFY(!w->cmdVideo->isVisibleTo(w));

        // The fourth has a picture.
        w->cmdNext->press();
        QVERIFY(w->cmdPicture->isVisibleTo(w));
        w->cmdPicture->press();
        QVERIFY(w->Canvas4->isVisibleTo(w));
        QCOMPARE(w->Canvas4->size(), QSize(400, 300));
        QVERIFY(w->Canvas4->backdrop());
        // A click on the picture hides it; "P" shows it again and hides it.
        w->Canvas4_MouseDown(3, 4);
        QVERIFY(!w->Canvas4->isVisibleTo(w));
        w->cmdPicture->press();
        QVERIFY(w->Canvas4->isVisibleTo(w));
        w->cmdPicture->press();
        QVERIFY(!w->Canvas4->isVisibleTo(w));
        w->cmdPicture->press();
        w->cmdNext->press();
        QVERIFY(!w->Canvas4->isVisibleTo(w));
        QVERIFY(!w->cmdPicture->isVisibleTo(w));
    }

    // A photo stored on its side with an orientation tag (as phone cameras write
    // them) stands the right way up: in the question window's picture and in the
    // printed test with pictures.
    void aPhotoStandsAsItsTagSays_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        QTest::newRow("turned clockwise") << 6 << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("turned anticlockwise") << 8 << QColor(Qt::red) << QColor(Qt::blue);
    }
    void aPhotoStandsAsItsTagSays()
    {
        QFETCH(int, orientation);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        QFile photo(QDir(pictures()).filePath(QStringLiteral("phone.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(photoWithOrientation(quint16(orientation)));
        photo.close();
        QVERIFY(conn->exec(QStringLiteral("update Questions set Picture = ? where Chapter = ? and QNUM = ?"),
                           {QStringLiteral("phone.jpg"), kChapter, QStringLiteral("4")}));

        frmMain* w = openOn(4);
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->cmdPicture->isVisible());
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        QVERIFY(w->Canvas4->isVisible());
        QCOMPARE(w->Canvas4->size(), QSize(400, 200));
        const QImage shown = w->Canvas4->grab().toImage();
        auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
        };
        QVERIFY2(near(shown.pixelColor(100, 100), left), qPrintable(shown.pixelColor(100, 100).name()));
        QVERIFY2(near(shown.pixelColor(300, 100), right), qPrintable(shown.pixelColor(300, 100).name()));

        // Printed: the picture goes into the PDF as it stands, 400 wide and 200 high.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("pictures.pdf"));
        toolkit::Printing::printToPdf(pdf);
        frmBuild* centre = frmBuild::ref();
        centre->showWindow();
        centre->cmdPrintPictures->press();
        toolkit::Printing::cancelAll();
        const QString shots = qEnvironmentVariable("HALVORAN_SHOTS");
        if (!shots.isEmpty())
            QFile::copy(pdf, shots + QStringLiteral("/photo-%1.pdf").arg(orientation));
        const QList<QSize> images = testsupport::pdfImageSizes(pdf);
        QVERIFY2(images.contains(QSize(400, 200)), qPrintable(QString::number(images.size())));
        QVERIFY(!images.contains(QSize(200, 400)));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    void storedNamesOutsideTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");      // the stored picture name
        QTest::addColumn<QString>("folder");    // the pictures folder's name on disk
        QTest::addColumn<bool>("shown");

        // Each refused name points at a real picture, so only the refusal keeps it off.
        QTest::newRow("parent folder") << "../x.jpg" << "Pictures" << false;
        QTest::newRow("absolute") << "ABSOLUTE" << "Pictures" << false;
        QTest::newRow("system file") << "/etc/passwd" << "Pictures" << false;
        QTest::newRow("sub folder") << "a/b.jpg" << "Pictures" << false;
        QTest::newRow("dot dot") << ".." << "Pictures" << false;
        QTest::newRow("missing file") << "nothere.jpg" << "Pictures" << false;
        QTest::newRow("not a picture") << "notes.jpg" << "Pictures" << false;
        QTest::newRow("good name") << "seasons.jpg" << "Pictures" << true;
        QTest::newRow("folder in other letter case") << "seasons.jpg" << "pictures" << true;
        // File names keep their letter case: another spelling names no file here.
        QTest::newRow("file name in other letter case") << "SEASONS.JPG" << "Pictures" << false;
    }
    void storedNamesOutsideTheFolderAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(bool, shown);
        const QString seasons = QDir(pictures()).filePath(kSeasons);
        QVERIFY(QFile::copy(seasons, app->file(QStringLiteral("x.jpg"))));
        QVERIFY(QDir(pictures()).mkpath(QStringLiteral("a")));
        QVERIFY(QFile::copy(seasons, QDir(pictures()).filePath(QStringLiteral("a/b.jpg"))));
        QFile notes(QDir(pictures()).filePath(QStringLiteral("notes.jpg")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture at all");
        notes.close();
        if (folder != QLatin1String("Pictures"))
            QVERIFY(QDir(app->path()).rename(QStringLiteral("Pictures"), folder));
        if (name == QLatin1String("ABSOLUTE"))
            name = QDir(app->path()).filePath(folder + QStringLiteral("/") + kSeasons);

        frmMain* w = openOn(1);
        w->txtImage->setText(name);
        w->cmdPicture->press();
        QCOMPARE(w->Canvas4->isVisibleTo(w), shown);

        // The same rule for a video name.
        QVERIFY(QFile::copy(QDir(video()).filePath(kRotation), app->file(QStringLiteral("x.avi"))));
        const QString videoName = name.startsWith(QLatin1String("../")) ? QStringLiteral("../x.avi") : name;
        if (videoName != name || !shown) {
            w->txtVideo->setText(videoName);
            w->cmdVideo->press();
            QVERIFY(!w->mov1->isVisibleTo(w));
            QCOMPARE(w->mov1->movie(), QString());
        }
    }

    void controllerPlaysPausesAndSteps()
    {
        toolkit::MoviePlayer player(nullptr, QStringLiteral("p"));
        player.controller = true;
        player.autoPlay = false;
        player.setMovie(QDir(video()).filePath(kRotation));
        QVERIFY(!player.isPlaying());
        auto* bar = player.controllerBar();
        QVERIFY(bar);
        auto* playPause = bar->findChild<QAbstractButton*>(QStringLiteral("playPause"));
        playPause->click();
        QVERIFY(player.isPlaying());
        playPause->click();
        QVERIFY(!player.isPlaying());
        bar->findChild<QAbstractButton*>(QStringLiteral("stepForward"))->click();
        bar->findChild<QAbstractButton*>(QStringLiteral("stepForward"))->click();
        QVERIFY(player.position() > 0);
        const qint64 twoFrames = player.position();
        bar->findChild<QAbstractButton*>(QStringLiteral("stepBack"))->click();
        QVERIFY(player.position() < twoFrames && player.position() > 0);
        for (int k = 0; k < 5; ++k)
            bar->findChild<QAbstractButton*>(QStringLiteral("stepBack"))->click();
        QCOMPARE(player.position(), qint64(0)); // never before the start
        bar->findChild<QSlider*>(QStringLiteral("volume"))->setValue(30);
        QCOMPARE(player.volume(), 30);

        // No movie: the bar has nothing to play.
        player.setMovie(QDir(video()).filePath(QStringLiteral("missing.avi")));
        playPause->click();
        QVERIFY(!player.isPlaying());
        QVERIFY(!playPause->isEnabled());
    }

    // ------------------------------------------------------------ the picture-and-video window

    void imageWindowLoadsAndDeletesThroughTheChooser()
    {
        frmMain* w = openOn(9);
        unlock(w);
        w->cmdImage->press();
        QVERIFY(frmImage::isOpen());
        frmImage* f = frmImage::openInstance();
        QCOMPARE(f->txtImage->text(), kSeasons);
        QVERIFY(f->Canvas1->backdrop());
        QVERIFY(f->cmdDelete->isEnabled());
        QCOMPARE(f->txtVideo->text(), QString());
        QVERIFY(!f->cmdDeleteVideo->isEnabled());

        // Cancelled: nothing changes.
        toolkit::FileChooser::answer(std::nullopt);
        f->cmdLoad->press();
        QVERIFY(!f->mFile);
        QCOMPARE(stored(QStringLiteral("Picture"), 9), kSeasons);

        // A picture chosen: its bare name is stored and mirrored, and "P" shows it.
        toolkit::FileChooser::answer(QDir(pictures()).filePath(kOrbit));
        f->cmdLoad->press();
        const auto asked = toolkit::FileChooser::requests().last();
        QCOMPARE(asked.title, QStringLiteral("Choose Picture"));
        QCOMPARE(asked.extensions, (QStringList{"jpg", "jpeg"}));
        QCOMPARE(QFileInfo(asked.startFolder).canonicalFilePath(), QFileInfo(pictures()).canonicalFilePath());
        QCOMPARE(f->txtImage->text(), kOrbit);
        QCOMPARE(stored(QStringLiteral("Picture"), 9), kOrbit);
        QCOMPARE(w->txtImage->text(), kOrbit);
        QVERIFY(w->cmdPicture->isVisibleTo(w));
        QVERIFY(w->Canvas4->isVisibleTo(w));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));

        // A video chosen from the Video folder.
        toolkit::FileChooser::answer(QDir(video()).filePath(kRotation));
        f->cmdLoadVideo->press();
        QCOMPARE(toolkit::FileChooser::requests().last().title, QString());
        QCOMPARE(stored(QStringLiteral("Video"), 9), kRotation);
        QCOMPARE(w->txtVideo->text(), kRotation);
        QVERIFY(w->mov1->isVisibleTo(w));
        QVERIFY(!f->mov1->movie().isEmpty());

        // Delete declined, then accepted.
        toolkit::MessageLog::answer(false);
        f->cmdDelete->press();
        QCOMPARE(stored(QStringLiteral("Picture"), 9), kOrbit);
        toolkit::MessageLog::answer(true);
        f->cmdDelete->press();
        QCOMPARE(toolkit::MessageLog::shown(), (QStringList{kDeletePicture, kDeletePicture}));
        QCOMPARE(stored(QStringLiteral("Picture"), 9), QString());
        QCOMPARE(w->txtImage->text(), QString());
        QVERIFY(!w->cmdPicture->isVisibleTo(w));
        toolkit::MessageLog::answer(true);
        f->cmdDeleteVideo->press();
        QCOMPARE(toolkit::MessageLog::last(), kDeleteVideo);
        QCOMPARE(stored(QStringLiteral("Video"), 9), QString());
        QVERIFY(!w->cmdVideo->isVisibleTo(w));
        // The files themselves stay.
        QVERIFY(QFile::exists(QDir(pictures()).filePath(kOrbit)));
        QVERIFY(QFile::exists(QDir(video()).filePath(kRotation)));
        // The rest of the question is as it was.
        QCOMPARE(stored(QStringLiteral("Teach"), 9), w->txtTeach->text());

        f->cmdExit->press();
        QVERIFY(!frmImage::isOpen());
    }

    void imageWindowRefusesANameThatLeavesTheFolder()
    {
        // A link inside the folder that leads out of it.
        QVERIFY(QFile::copy(QDir(pictures()).filePath(kOrbit), app->file(QStringLiteral("outside.jpg"))));
        QVERIFY(QFile::link(app->file(QStringLiteral("outside.jpg")), QDir(pictures()).filePath("link.jpg")));
        frmMain* w = openOn(9);
        unlock(w);
        w->cmdImage->press();
        frmImage* f = frmImage::openInstance();
        toolkit::FileChooser::answer(QDir(pictures()).filePath(QStringLiteral("link.jpg")));
        f->cmdLoad->press();
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QCOMPARE(stored(QStringLiteral("Picture"), 9), kSeasons);
        QCOMPARE(w->txtImage->text(), kSeasons);
        QCOMPARE(f->txtImage->text(), kSeasons);
    }

    void imageWindowHelpSpeaksAndStops()
    {
        frmMain* w = openOn(1);
        unlock(w);
        w->cmdImage->press();
        frmImage* f = frmImage::openInstance();
        QCOMPARE(f->cmdRead->text(), QStringLiteral("Help"));
        f->cmdRead->press();
        QCOMPARE(f->cmdRead->text(), QStringLiteral("Stop"));
        const Utterances got = recorded();
        QCOMPARE(got.size(), 3);
        for (const auto& u : got)
            QVERIFY(!u.second);
        QVERIFY(got[0].first.startsWith(QLatin1String("Pictures and videos must be stored")));
        QVERIFY(got[2].first.endsWith(QLatin1String("on the main test page.")));
        f->cmdRead->press();
        QCOMPARE(recorded().mid(3), (Utterances{{" ", true}}));
        QCOMPARE(f->cmdRead->text(), QStringLiteral("Help"));
    }

    // ------------------------------------------------------------ the teach text

    void teachWindowSavesWithLineBreaksAndCancelStoresNothing()
    {
        frmMain* w = openOn(3);
        unlock(w);
        const QString before = stored(QStringLiteral("Teach"), 3);
        w->cmdTeach->press();
        QVERIFY(frmTeach::isOpen());
        frmTeach* t = frmTeach::openInstance();
        QCOMPARE(t->txtTeach->text(), before);

        // Cancel after typing stores nothing.
        t->txtTeach->setText(QStringLiteral("typed, then cancelled"));
        t->cmdCancel->press();
        QVERIFY(!frmTeach::isOpen());
        QCOMPARE(stored(QStringLiteral("Teach"), 3), before);
        QCOMPARE(w->txtTeach->text(), before);

        // Save keeps the lines, through the row and back into the window.
        w->cmdTeach->press();
        t = frmTeach::openInstance();
        const QString lines = QStringLiteral("First line.\nSecond line.");
        t->txtTeach->setText(QString());
        QTest::keyClicks(t->txtTeach, QStringLiteral("First line."));
        QTest::keyClick(t->txtTeach, Qt::Key_Return);
        QTest::keyClicks(t->txtTeach, QStringLiteral("Second line."));
        QCOMPARE(t->txtTeach->text(), lines);
        t->cmdRead->press();
        t->cmdRead->press();
        QCOMPARE(recorded(), (Utterances{{lines, false}, {lines, false}}));
        t->cmdSave->press();
        QVERIFY(!frmTeach::isOpen());
        QCOMPARE(stored(QStringLiteral("Teach"), 3), lines);
        QVERIFY(w->cmdTeach2->isVisibleTo(w));
        w->cmdPrevious->press();
        w->cmdNext->press();
        QCOMPARE(w->txtTeach->text(), lines);
        w->cmdTeach->press();
        QCOMPARE(frmTeach::openInstance()->txtTeach->toPlainText().split(QLatin1Char('\n')).size(), 2);

        // An empty teach text is stored empty and hides "T".
        frmTeach::openInstance()->txtTeach->setText(QString());
        frmTeach::openInstance()->cmdSave->press();
        QCOMPARE(stored(QStringLiteral("Teach"), 3), QString());
        QVERIFY(!w->cmdTeach2->isVisibleTo(w));
    }

    // A Save that the file refuses (another program holds it) keeps the text in the
    // teach window; Cancel then drops it: the question window's teach text and "T"
    // are the row's again, and a later Update of a choice writes the choice and
    // leaves the row's teach text as it was.
    void teachCancelAfterARefusedSaveDropsTheText_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("a question with a teach text") << 3;
        QTest::newRow("a question without one") << 4;
    }
    void teachCancelAfterARefusedSaveDropsTheText()
    {
        QFETCH(int, position);
        frmMain* w = openOn(position);
        w->showWindow();
        unlock(w);
        const QString before = stored(QStringLiteral("Teach"), position);
        const bool speakable = !before.isEmpty();
        QCOMPARE(w->cmdTeach2->isVisibleTo(w), speakable);
        click(w->cmdTeach);
        frmTeach* t = frmTeach::openInstance();
        QVERIFY(t);
        QTest::keyClick(t->txtTeach, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(t->txtTeach, QStringLiteral(" DROPPED"));
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("UPDATE \"Questions\""), true);
            click(t->cmdSave);
            QVERIFY(other.took());
        }
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QVERIFY2(toolkit::MessageLog::last().startsWith(QStringLiteral("The question could not be saved")),
                 qPrintable(toolkit::MessageLog::last()));
        QVERIFY(frmTeach::isOpen());
        QCOMPARE(t->txtTeach->text(), before + QStringLiteral(" DROPPED"));
        QCOMPARE(stored(QStringLiteral("Teach"), position), before);

        click(t->cmdCancel);
        QVERIFY(!frmTeach::isOpen());
        QCOMPARE(w->txtTeach->text(), before);
        QCOMPARE(w->cmdTeach2->isVisibleTo(w), speakable);

        QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" EDITED"));
        click(w->cmdSave2);
        QVERIFY(stored(QStringLiteral("C"), position).endsWith(QStringLiteral(" EDITED")));
        QCOMPARE(stored(QStringLiteral("Teach"), position), before);
        QCOMPARE(w->cmdTeach2->isVisibleTo(w), speakable);
    }

    // The notes' Copy adds the selected notes to the teach text and saves it; a
    // Copy that cannot be written leaves the teach text as the row holds it, so a
    // later Update of another field writes nothing of the copy.
    void aRefusedCopyOfTheNotesLeavesTheTeachText()
    {
        const int position = 4;   // a question with notes and no teach text
        frmMain* w = openOn(position);
        w->showWindow();
        unlock(w);
        const QString before = stored(QStringLiteral("Teach"), position);
        QVERIFY(before.isEmpty());
        QVERIFY(!stored(QStringLiteral("Memo"), position).isEmpty());
        click(w->cmdNotes);
        QVERIFY(w->txtNotes->isVisible() && w->cmdCopy->isVisible());
        QTest::mouseClick(w->txtNotes->viewport(), Qt::LeftButton);
        QTest::keyClick(w->txtNotes, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w->txtNotes, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(!w->txtNotes->textCursor().selectedText().isEmpty());
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("UPDATE \"Questions\""), true);
            click(w->cmdCopy);
            QVERIFY(other.took());
        }
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QVERIFY2(toolkit::MessageLog::last().startsWith(QStringLiteral("The question could not be saved")),
                 qPrintable(toolkit::MessageLog::last()));
        QCOMPARE(stored(QStringLiteral("Teach"), position), before);
        QCOMPARE(w->txtTeach->text(), before);
        QVERIFY(!w->cmdTeach2->isVisibleTo(w));

        QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" EDITED"));
        click(w->cmdSave2);
        QVERIFY(stored(QStringLiteral("C"), position).endsWith(QStringLiteral(" EDITED")));
        QCOMPARE(stored(QStringLiteral("Teach"), position), before);

        // Written once the file is free.
        toolkit::MessageLog::clear();
        QTest::mouseClick(w->txtNotes->viewport(), Qt::LeftButton);
        QTest::keyClick(w->txtNotes, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w->txtNotes, Qt::Key_End, Qt::ShiftModifier);
        const QString selected = w->txtNotes->textCursor().selectedText();
        click(w->cmdCopy);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(stored(QStringLiteral("Teach"), position), selected);
        QVERIFY(w->cmdTeach2->isVisibleTo(w));
    }

    // While a new question is typed the teach window's Save says why it cannot
    // save, and keeps the text: once the new question is saved, Save stores it
    // with that question, and the question shown before New keeps its own.
    void teachSaveWaitsForTheNewQuestion()
    {
        frmMain* w = openOn(9);
        w->showWindow();
        unlock(w);
        const QString shownBefore = stored(QStringLiteral("Teach"), 9);
        click(w->cmdTeach);
        frmTeach* t = frmTeach::openInstance();
        QVERIFY(t);
        click(w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        t->txtTeach->selectAll();
        QTest::keyClicks(t->txtTeach, QStringLiteral("Taught with the new one."));
        toolkit::MessageLog::clear();
        click(t->cmdSave);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The new question has no row of its own yet.  Please save it before "
                                            "saving its teach text.")});
        QVERIFY(frmTeach::isOpen());
        QCOMPARE(t->txtTeach->text(), QStringLiteral("Taught with the new one."));

        QTest::keyClicks(w->txtQuestion, QStringLiteral("Which is new?"));
        QTest::keyClicks(w->txtA, QStringLiteral("this one"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("a"));
        click(w->cmdSave);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        click(t->cmdSave);
        QVERIFY(!frmTeach::isOpen());
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Teach from Questions where Question = ?"),
                                     {QStringLiteral("Which is new?")}),
                 QStringLiteral("Taught with the new one."));
        QCOMPARE(stored(QStringLiteral("Teach"), 9), shownBefore);
        QVERIFY(w->cmdTeach2->isVisibleTo(w));
    }

    void teachWindowPastesAtTheInsertionPoint()
    {
        frmMain* w = openOn(5);
        unlock(w);
        w->cmdTeach->press();
        frmTeach* t = frmTeach::openInstance();
        t->txtTeach->setText(QStringLiteral("Earth Sun"));
        QTextCursor cursor = t->txtTeach->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(6, QTextCursor::KeepAnchor); // the blank selected
        t->txtTeach->setTextCursor(cursor);
        clipboard = QStringLiteral(" and the ");
        t->cmdPaste->press();
        QCOMPARE(t->txtTeach->text(), QStringLiteral("Earth and the Sun"));
    }

    void copyAddsTheSelectedNotesToTheTeachText()
    {
        frmMain* w = openOn(3);
        unlock(w);
        const QString before = stored(QStringLiteral("Teach"), 3);
        const QString notes = w->txtNotes->text();
        QVERIFY(notes.size() > 20);

        // Nothing selected: nothing happens.
        clipboard = QStringLiteral("old clipboard");
        w->cmdCopy->press();
        QCOMPARE(stored(QStringLiteral("Teach"), 3), before);

        QTextCursor cursor = w->txtNotes->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(9, QTextCursor::KeepAnchor); // "One orbit"
        w->txtNotes->setTextCursor(cursor);
        w->txtTeach->end(false);
        w->cmdCopy->press();
        QCOMPARE(clipboard, notes.left(9));
        QCOMPARE(stored(QStringLiteral("Teach"), 3), before + notes.left(9));
        QVERIFY(w->cmdTeach2->isVisibleTo(w));
    }

    // ------------------------------------------------------------ nothing acts while a new question is typed

    void newQuestionGuardsTheMediaAndTeachCommands()
    {
        frmMain* w = openOn(9);
        unlock(w);
        w->cmdImage->press();
        w->cmdTeach->press();
        frmImage* f = frmImage::openInstance();
        frmTeach* t = frmTeach::openInstance();
        const QString teach = stored(QStringLiteral("Teach"), 9);
        w->cmdNew->press();
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        toolkit::Speech::clearRecorded();

        w->cmdPicture->press();
        QVERIFY(!w->Canvas4->isVisibleTo(w));
        w->cmdTeach2->press();
        QVERIFY(recorded().isEmpty());

        // The windows opened before New write nothing into the question shown before.
        const int asked = toolkit::FileChooser::requests().size();
        f->cmdLoad->press();
        f->cmdLoadVideo->press();
        QCOMPARE(toolkit::FileChooser::requests().size(), asked);
        f->cmdDelete->press(); // no question asked: none was scripted
        t->txtTeach->setText(QStringLiteral("not for this question"));
        t->cmdSave->press();
        QTextCursor cursor = w->txtNotes->textCursor();
        cursor.select(QTextCursor::Document);
        w->txtNotes->setTextCursor(cursor);
        w->cmdCopy->press();
        QCOMPARE(stored(QStringLiteral("Picture"), 9), kSeasons);
        QCOMPARE(stored(QStringLiteral("Teach"), 9), teach);
        // Only the teach window's Save says why it keeps its text.
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The new question has no row of its own yet.  Please save it before "
                                            "saving its teach text.")});

        // Closed, they do not open again while the new question is typed.
        testsupport::closeAllWindows();
        w = testsupport::openQuestionWindowOn(kChapter);
        unlock(w);
        w->cmdNew->press();
        w->cmdImage->press();
        w->cmdTeach->press();
        QVERIFY(!frmImage::isOpen());
        QVERIFY(!frmTeach::isOpen());
    }
};

QTEST_MAIN(TestEditorMedia)
#include "test_editor_media.moc"
