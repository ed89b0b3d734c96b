// Pictures of the table of contents and the question window in every skin, and of
// the windows that show a picture whatever the skin, for a look by eye:
//
//     cmake --build build --target skin_screenshots
//     HALVORAN_SHOTS=/some/folder QT_QPA_PLATFORM=offscreen build/skin_screenshots
//
// (without HALVORAN_SHOTS the pictures go to "skin-shots" in the current folder).
// Each window is opened as the student opens it, on a temporary copy of the shipped
// files, and saved as it draws itself; "-screen" pictures show the whole screen (on a
// small screen, part of the window). It is built on the tests' support and runs on
// Qt Test so that a step that fails says which.
#include "app/about.h"
#include "contents/frmcontents.h"
#include "contents/skins.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "testsupport.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

class SkinScreenshots : public QObject {
    Q_OBJECT
    QString m_folder;

private slots:
    void initTestCase()
    {
        testsupport::init();
        m_folder = qEnvironmentVariable("HALVORAN_SHOTS", QStringLiteral("skin-shots"));
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
    }

    void skins_data()
    {
        QTest::addColumn<QString>("skin");
        for (const contents::Skin& skin : contents::skins())
            QTest::addRow("%s", qPrintable(skin.name)) << skin.name;
    }

    void skins()
    {
        QFETCH(QString, skin);
        testsupport::AppFolder app;
        testsupport::storeSkin(app, skin);
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        const QString file = m_folder + QLatin1Char('/') + QString(skin).remove(QLatin1Char(' '));
        QVERIFY(testsupport::saveScreenshot(contents, file + QStringLiteral("-contents.png")));
        QVERIFY(QTest::qWaitForWindowExposed(contents));
        QVERIFY(contents->screen()->grabWindow(0).save(file + QStringLiteral("-contents-screen.png")));
        // Two skins colour the labels otherwise when picked than when the window opens on them.
        if (contents::findSkin(skin)->changeScheme != contents::findSkin(skin)->openingScheme) {
            testsupport::pickSkin(contents, skin == QLatin1String("White") ? QStringLiteral("Fire")
                                                                            : QStringLiteral("White"));
            testsupport::pickSkin(contents, skin);
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY(testsupport::saveScreenshot(contents, file + QStringLiteral("-contents-picked.png")));
        }
        QTest::mouseClick(contents->cmdLoadAll, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        QVERIFY(testsupport::saveScreenshot(w, file + QStringLiteral("-question.png")));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->screen()->grabWindow(0).save(file + QStringLiteral("-question-screen.png")));
        // The panels that show labels over the backdrop.
        QTest::mouseClick(w->cmdNotes, Qt::LeftButton);
        testsupport::clickWhereItStands(w, w->cmdTransfer);
        QTest::mouseClick(w->lblFont, Qt::LeftButton);
        QVERIFY(testsupport::saveScreenshot(w, file + QStringLiteral("-question-panels.png")));
        w->menuItem(QStringLiteral("RandomMultiple"))->trigger();
        QVERIFY(testsupport::saveScreenshot(w, file + QStringLiteral("-question-random.png")));
    }

    void otherWindows()
    {
        testsupport::AppFolder app;
        QVERIFY(testsupport::saveScreenshot(frmTerms::ref(), m_folder + QStringLiteral("/Terminology.png")));
        QVERIFY(testsupport::saveScreenshot(frmAbout::ref(), m_folder + QStringLiteral("/About.png")));
        QVERIFY(testsupport::saveScreenshot(frmBuild::ref(), m_folder + QStringLiteral("/PrintingCentre.png")));
    }
};

QTEST_MAIN(SkinScreenshots)
#include "skin_screenshots.moc"
