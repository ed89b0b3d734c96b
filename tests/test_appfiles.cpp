// Files named by the database, looked up inside their folder of the application
// folder, and pictures read from them without trusting name or content.
#include "testsupport.h"
#include "toolkit/appfiles.h"
#include "toolkit/appfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

class TestAppFiles : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every row of both tests.
    void initTestCase() { testsupport::init(); }

    void fileInFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // relative to the app folder; "" = refused
        QTest::newRow("plain name") << "Pictures" << "bird.jpg" << "Pictures/bird.jpg";
        QTest::newRow("folder name in other letter case") << "pictures" << "bird.jpg" << "Pictures/bird.jpg";
        // The test itself replaces the folder Video with video on disk, so this row checks that
        // the folder name is matched against the disk without regard to letter case.
        QTest::newRow("folder on disk in other case") << "Video" << "a.mov" << "video/a.mov";
        QTest::newRow("missing file is still inside") << "Pictures" << "none.png" << "Pictures/none.png";
        QTest::newRow("name with blanks") << "Pictures" << "my bird.jpg" << "Pictures/my bird.jpg";
        QTest::newRow("empty name") << "Pictures" << "" << "";
        QTest::newRow("blank name") << "Pictures" << "  " << "";
        QTest::newRow("dot-dot") << "Pictures" << ".." << "";
        QTest::newRow("dot") << "Pictures" << "." << "";
        QTest::newRow("climbs out") << "Pictures" << "../QRT7B.rsd" << "";
        QTest::newRow("subfolder") << "Pictures" << "sub/bird.jpg" << "";
        QTest::newRow("backslash") << "Pictures" << "..\\QRT7B.rsd" << "";
        QTest::newRow("absolute") << "Pictures" << "/etc/passwd" << "";
        QTest::newRow("drive letter") << "Pictures" << "C:bird.jpg" << "";
        // fileInFolder makes Pictures/outside.jpg a link to secret.jpg at the top of the app
        // folder, so the file leaves Pictures even though it stays inside the application folder.
        QTest::newRow("link pointing outside") << "Pictures" << "outside.jpg" << "";
        QTest::newRow("folder that climbs") << "../Pictures" << "bird.jpg" << "";
    }
    void fileInFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A new application folder is made for each row, so the changes below never carry over
        // from one row to the next.
        testsupport::AppFolder app(testsupport::AppFolder::Options{false, false, false, false});
        QDir root(app.path());
        // rmdir succeeds only when Video exists and is empty, so the setup fails early if the
        // folder starts out otherwise.
        QVERIFY(root.rmdir(QStringLiteral("Video")));
        QVERIFY(root.mkpath(QStringLiteral("video")));
        QFile secret(app.file(QStringLiteral("secret.jpg")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.close();
        // QFile::link takes the target first and the name of the link second.
        QVERIFY(QFile::link(app.file(QStringLiteral("secret.jpg")), app.file(QStringLiteral("Pictures/outside.jpg"))));
        const QString got = toolkit::fileInFolder(folder, name);
        // A refusal comes back as an empty string; any other result is compared after cleanPath,
        // so separators and doubled slashes do not matter.
        if (expected.isEmpty())
            QCOMPARE(got, QString());
        else
            QCOMPARE(QDir::cleanPath(got), QDir::cleanPath(app.file(expected)));
    }

    void readPicture_data()
    {
        QTest::addColumn<QString>("file");
        // The content "cut" stands for the first 40 bytes of that same picture.
        QTest::addColumn<QByteArray>("content"); // "png" = a real 7 x 5 picture
        QTest::addColumn<bool>("isNull");
        QTest::newRow("picture") << "a.png" << QByteArray("png") << false;
        // The same picture content is read correctly without an extension or with the wrong one,
        // so only the bytes decide.
        QTest::newRow("no extension") << "a" << QByteArray("png") << false;
        QTest::newRow("wrong extension") << "a.jpg" << QByteArray("png") << false;
        QTest::newRow("text file") << "a.png" << QByteArray("not a picture") << true;
        QTest::newRow("empty file") << "a.png" << QByteArray() << true;
        QTest::newRow("truncated picture") << "a.png" << QByteArray("cut") << true;
        // An empty file name turns into a path, missing.png, that is never written.
        QTest::newRow("missing file") << "" << QByteArray() << true;
        QTest::newRow("a folder") << "dir" << QByteArray() << true;
    }
    void readPicture()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, isNull);
        QTemporaryDir dir;
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture.save(&buffer, "PNG"));
        }
        const QString path = dir.filePath(file.isEmpty() ? QStringLiteral("missing.png") : file);
        // A folder named dir is made instead of a file, so the path exists but cannot be read as a
        // picture.
        if (file == QLatin1String("dir")) {
            QVERIFY(QDir(dir.path()).mkdir(file));
        } else if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The first 40 bytes of the PNG hold its start but not the whole image, so the read
            // must fail rather than give a partial picture.
            f.write(content == "png" ? png : content == "cut" ? png.left(40) : content);
        }
        const QImage read = toolkit::readPicture(path);
        QCOMPARE(read.isNull(), isNull);
        if (!isNull)
            QCOMPARE(read.size(), QSize(7, 5));
        // An empty path gives a null image, checked on every row.
        QVERIFY(toolkit::readPicture(QString()).isNull());
    }
};

QTEST_MAIN(TestAppFiles)
#include "test_appfiles.moc"
