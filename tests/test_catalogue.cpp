// The picture catalogue: exact file names, one shared object per picture, and a
// failed load tried again at the next call. The catalogue's slots live for the
// whole process, so each case uses entries no earlier case has loaded.
#include "toolkit/pictures.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QtTest>

class TestCatalogue : public QObject {
    Q_OBJECT
private:
    static QString shipped(const QString& fileName)
    {
        return testsupport::generatedDir() + QStringLiteral("/Resources/") + fileName;
    }
    static testsupport::AppFolder::Options noPictures()
    {
        testsupport::AppFolder::Options o;
        o.pictures = false;
        return o;
    }

private slots:
    void initTestCase() { testsupport::init(); }

    void extensionlessFileIsReadAndNoOther_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sunset") << "sunset";
        QTest::newRow("Apple2") << "Apple2";
        QTest::newRow("FireC") << "FireC";
        QTest::newRow("breakers") << "breakers";
        QTest::newRow("BreakersC") << "BreakersC";
    }
    void extensionlessFileIsReadAndNoOther()
    {
        QFETCH(QString, name);
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        // A picture beside it whose name adds ".jpg" is not the entry's file.
        QVERIFY(QFile::copy(shipped(name), app.resources() + "/" + name + ".jpg"));
        QVERIFY(!catalogue::byName(name));
        // The real file carries no extension and must load all the same.
        QVERIFY(QFile::copy(shipped(name), app.resources() + "/" + name));
        const toolkit::Picture first = catalogue::byName(name);
        QVERIFY(first);
        QVERIFY(!first->isNull());
        QCOMPARE(catalogue::byName(name).get(), first.get());
    }

    void fileNameThatDiffersFromTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Cart1") << "Cart1" << "Cart.jpg";
        QTest::newRow("AboutQRT7B") << "AboutQRT7B" << "AboutQRT7.jpg";
        QTest::newRow("QRT7BOstrel") << "QRT7BOstrel" << "QRT7-Ostrel.jpg";
    }
    void fileNameThatDiffersFromTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        QVERIFY(QFile::copy(shipped(fileName), app.resources() + "/" + name + ".jpg"));
        QVERIFY2(!catalogue::byName(name), "a file named after the picture must not be used");
        QVERIFY(QFile::copy(shipped(fileName), app.resources() + "/" + fileName));
        QVERIFY(catalogue::byName(name));
    }

    void missingThenPresentThenHeld()
    {
        testsupport::AppFolder app(noPictures());
        // No resources folder at all, then a folder without the file.
        QVERIFY(!catalogue::Help());
        QDir().mkpath(app.resources());
        QVERIFY(!catalogue::Help());
        QVERIFY(QFile::copy(shipped("Help.jpg"), app.resources() + "/Help.jpg"));
        const toolkit::Picture loaded = catalogue::Help();
        QVERIFY(loaded);
        // Once loaded it is held: the file going away changes nothing.
        QVERIFY(QFile::remove(app.resources() + "/Help.jpg"));
        QCOMPARE(catalogue::Help().get(), loaded.get());
    }

    void notAPictureYieldsNothingAndKeepsNothing()
    {
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        QFile junk(app.resources() + "/radOn.jpg");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a picture\n");
        junk.close();
        QVERIFY(!catalogue::radOn());
        QVERIFY(QFile::remove(app.resources() + "/radOn.jpg"));
        QVERIFY(QFile::copy(shipped("radOn.jpg"), app.resources() + "/radOn.jpg"));
        QVERIFY(catalogue::radOn());
    }

    // Every one of the shipped pictures loads, and every call returns one object.
    void everyShippedPictureLoadsAsOneObject()
    {
        testsupport::AppFolder app;
        QCOMPARE(catalogue::entries().size(), 45);
        for (const catalogue::Entry& e : catalogue::entries()) {
            const toolkit::Picture a = e.accessor();
            QVERIFY2(a && !a->isNull(), e.name);
            QVERIFY2(a->width() > 1 && a->height() > 1, e.name);
            QCOMPARE(e.accessor().get(), a.get());
        }
        // A button face set from radOff compares as identical with a later radOff.
        toolkit::Picture face = catalogue::radOff();
        QVERIFY(face == catalogue::radOff());
        QVERIFY(face != catalogue::radOn());
    }
};

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
