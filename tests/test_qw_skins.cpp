// The question window's skins: the catalogue of fifteen names and what each does to
// the window as it opens; names that are no skin leave the window as designed.
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "question_window/frmmain.h"
#include "question_window/skincatalogue.h"
#include "testsupport.h"

#include <QtTest>

namespace {

using Accessor = toolkit::Picture (*)();

// Expected label colours; kGray is only expected after CallGray has run.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGray(120, 125, 129);

// The labels every scheme colours, with their colour under the mixed scheme
// (lblSpeak, which depends on the skin, is checked on its own).
const QList<QPair<QString, bool>>& labelsWhiteWhenMixed()
{
    // Built once on first call. The flag gives each label's colour under the mixed scheme: true
    // means white, false means black. lblSpeak is left out because its mixed colour depends on the
    // skin: white for Beach 1, black for Breakers.
    static const QList<QPair<QString, bool>> labels{
        {"lblChapter", true}, {"lblChapter1", true}, {"lblChapter2", true}, {"lblChapter3", true},
        {"lblLevel", true}, {"lblCount", true}, {"lblTCount", true}, {"lblFont", true},
        {"lblCount2", true}, {"lblCorrect", true}, {"lblIncorrect", true}, {"lblScore", true},
        {"txtOption", false}, {"txtTimer2", false}, {"lbl2", false}, {"lblDate", false},
        {"lblTime", false}, {"lblMarrowdene", false}, {"lblX", true}, {"lblState", false},
        {"lblB", false}, {"txtSet", false}, {"sta11", true}, {"sta12", true}, {"lblSnoop", true},
        {"lblQuorvane", true}, {"lblChapterName", true}, {"lblQuestionCount", false},
        {"lblDatabaseCount", false}, {"staChap", true}, {"staI", true}, {"staC", true},
        {"staQ", false}, {"staID", true}, {"sta15", true},
    };
    return labels;
}

// Returns an invalid QColor when no QLabel has that name, so a missing label fails the comparison
// instead of crashing.
QColor textColour(frmMain* w, const QString& name)
{
    auto* label = w->findChild<QLabel*>(name);
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

// txtK and txtSkin are filled in before frmMain::ref() is called, because the window applies the
// skin it finds in txtSkin as it opens.
frmMain* openWithSkin(const QString& skin)
{
    frmContents* contents = frmContents::ref();
    contents->txtK->setText(QStringLiteral("The Earth in Space"));
    contents->txtSkin->setText(skin);
    return frmMain::ref();
}

} // namespace

// Lets a plain function pointer travel through a QTest data column and come back out through
// QFETCH.
Q_DECLARE_METATYPE(Accessor)

class TestQwSkins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        // Closing every window after each test stops one test's skinned window from being seen by
        // the next.
        testsupport::closeAllWindows();
    }

    // First: pictures are kept once loaded, so this one must not have been asked for yet.
    void aMissingPictureLeavesNoBackdropButTheScheme()
    {
        testsupport::AppFolder app;
        // With the canvas picture file gone, the canvas should get no backdrop. The window picture
        // and the black scheme should still be applied.
        QVERIFY(QFile::remove(app.resources() + QStringLiteral("/Dune3c.jpg")));
        frmMain* w = openWithSkin(QStringLiteral("Dune"));
        // QtTest runs slots in the order they are declared, which is why this test has to come
        // first.
        QCOMPARE(w->Canvas1->backdrop().get(), nullptr);
        QCOMPARE(w->backdrop().get(), catalogue::Dune3().get());
        QCOMPARE(textColour(w, QStringLiteral("lblChapter")), kBlack);
        QCOMPARE(textColour(w, QStringLiteral("sta15")), kBlack);
    }

    void theCatalogueFindsWholeNamesOnly_data()
    {
        QTest::addColumn<QString>("name");
        // An empty value means findSkin should return null.
        QTest::addColumn<QString>("found");  // the catalogue's spelling, or empty
        QTest::newRow("exact") << "Brenvick Cherry" << "Brenvick Cherry";
        QTest::newRow("letter case") << "beach 1" << "Beach 1";
        QTest::newRow("capitals") << "MARROWDENE 2" << "Marrowdene 2";
        // Near misses are not found: a missing blank, a trailing blank, or only the last word.
        // Only letter case is forgiven.
        QTest::newRow("blank left out") << "Beach1" << QString();
        QTest::newRow("trailing blank") << "Beach 1 " << QString();
        QTest::newRow("last word only") << "Cherry" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void theCatalogueFindsWholeNamesOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        const qw::Skin* skin = qw::findSkin(name);
        // A null skin is turned into an empty string so it can be compared with the empty value in
        // the "found" column.
        QCOMPARE(skin ? skin->name : QString(), found);
    }

    void everySkinPictureLoads()
    {
        testsupport::AppFolder app;
        QCOMPARE(qw::skins().size(), 15);
        QSet<QString> names;
        for (const qw::Skin& s : qw::skins()) {
            // Names are upper-cased, so the set only reaches 15 if no two skins differ by letter
            // case alone; lookup ignores case.
            names.insert(s.name.toUpper());
            QVERIFY2(s.window(), qPrintable(s.name));
            QVERIFY2(s.canvas(), qPrintable(s.name));
            // Compares pointers, so the skin's window picture must be the very object the
            // catalogue returns for windowPictureName.
            QCOMPARE(s.window().get(), catalogue::byName(s.windowPictureName).get());
        }
        QCOMPARE(names.size(), 15);
    }

    void openingAppliesTheSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<Accessor>("window");
        QTest::addColumn<Accessor>("canvas");
        QTest::addColumn<QString>("scheme");  // white, black, mixed
        QTest::addColumn<QColor>("speak");
        auto row = [](const char* name, Accessor w, Accessor c, const char* scheme, QColor speak) {
            // Each row uses the skin text as both the row name and the skin to open.
            QTest::newRow(name) << QString::fromLatin1(name) << w << c << QString::fromLatin1(scheme) << speak;
        };
        using namespace catalogue;
        row("Beach 1", &beach1, &beach1C, "mixed", kWhite);
        row("Apple", &Apple2, &Apple2c, "black", kBlack);
        row("Bluff", &Bluff, &Bluffc, "white", kWhite);
        row("White", &White, &Whitec, "black", kBlack);
        row("Brenvick Cherry", &Cherry, &Cherryc, "white", kWhite);
        // Marrowdene 1 borrows White's canvas picture.
        row("Marrowdene 1", &Marrowdene13, &Whitec, "black", kBlack);
        row("Marrowdene 2", &MarrowdeneNite, &MarrowdeneNitec, "white", kWhite);
        row("Beach 3", &Beach3, &Beach3c, "white", kWhite);
        row("Beach 4", &Beach4, &Beach4c, "black", kBlack);
        row("Beach 2", &Beach22, &Beach22c, "white", kWhite);
        row("Dune", &Dune3, &Dune3c, "black", kBlack);
        // Under the mixed scheme, lblSpeak is black for Breakers but white for Beach 1.
        row("Breakers", &breakers, &BreakersC, "mixed", kBlack);
        row("Gray", &Gray, &Grayc, "white", kWhite);
        row("Sunset", &sunset, &sunsetc, "white", kWhite);
        row("Fire", &Fire, &FireC, "white", kWhite);
        // Lower case still finds Fire, as the catalogue test showed.
        row("fire", &Fire, &FireC, "white", kWhite);
        // No skin: the design look.
        row("Beach1", &MarrowdeneNite, &Bluffc, "black", kBlack);
        row("Dune ", &MarrowdeneNite, &Bluffc, "black", kBlack);
        row("Cherry", &MarrowdeneNite, &Bluffc, "black", kBlack);
        row("", &MarrowdeneNite, &Bluffc, "black", kBlack);
    }
    void openingAppliesTheSkin()
    {
        QFETCH(QString, skin);
        QFETCH(Accessor, window);
        QFETCH(Accessor, canvas);
        QFETCH(QString, scheme);
        QFETCH(QColor, speak);
        testsupport::AppFolder app;
        frmMain* w = openWithSkin(skin);
        // The window shows the skin text exactly as typed, such as "fire" or "Dune " with its
        // trailing blank, not the catalogue's spelling.
        QCOMPARE(w->txtSkin->text(), skin);
        QVERIFY(window());
        QCOMPARE(w->backdrop().get(), window().get());
        QCOMPARE(w->Canvas1->backdrop().get(), canvas().get());
        for (const auto& [name, whiteWhenMixed] : labelsWhiteWhenMixed()) {
            // The white and black schemes override the per-label flag; only mixed uses it. Under
            // Beach 1, for example, lblChapter expects white and txtOption expects black.
            const QColor expected = scheme == QLatin1String("white") ? kWhite
                : scheme == QLatin1String("black")                   ? kBlack
                : whiteWhenMixed                                     ? kWhite
                                                                     : kBlack;
            QCOMPARE(textColour(w, name), expected);
        }
        QCOMPARE(textColour(w, QStringLiteral("lblSpeak")), speak);
        // The choice letters and the question's own text colour are not the skin's.
        QCOMPARE(textColour(w, QStringLiteral("lblA")), kBlack);
        QCOMPARE(w->txtQuestion->palette().color(QPalette::Text), kBlack);
    }

    void grayColoursEveryLabel()
    {
        testsupport::AppFolder app;
        frmMain* w = openWithSkin(QStringLiteral("Bluff"));
        // CallGray runs after a white-scheme skin and turns every listed label, and lblSpeak, to
        // kGray whatever its mixed flag says.
        w->CallGray();
        for (const auto& [name, white] : labelsWhiteWhenMixed())
            QCOMPARE(textColour(w, name), kGray);
        QCOMPARE(textColour(w, QStringLiteral("lblSpeak")), kGray);
    }

};

// Because the Q_OBJECT class lives in this .cpp file, the generated moc file has to be included
// below.
QTEST_MAIN(TestQwSkins)
#include "test_qw_skins.moc"
