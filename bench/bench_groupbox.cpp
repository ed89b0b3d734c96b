// The repaint of a group box of the program against a plain group box of the same
// size (the style's own, shade and all), at device pixel ratio 1 and 2, each in a
// window of its own on the offscreen platform. Goal: at most 1.2 times the plain box
// at both ratios.
// bench_groupbox          runs itself once for each ratio
// bench_groupbox RATIO    measures at that ratio only

#include "benchsupport.h"
#include "toolkit/controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QProcess>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kRepaints = 50;
constexpr int kRuns = 15;

// A window holding one box the size of the question area's.
std::unique_ptr<QWidget> windowWith(const std::function<QGroupBox*(QWidget*)>& make)
{
    auto window = std::make_unique<QWidget>();
    window->resize(940, 640);
    QGroupBox* box = make(window.get());
    box->setGeometry(20, 20, 900, 600);
    window->show();
    return window;
}

int measure(double ratio)
{
    auto own = windowWith([](QWidget* w) { return new toolkit::GroupBox(w, QStringLiteral("own")); });
    auto plain = windowWith([](QWidget* w) { return new QGroupBox(w); });
    QApplication::processEvents();
    QWidget* ownBox = own->findChild<QGroupBox*>();
    QWidget* plainBox = plain->findChild<QGroupBox*>();
    if (qAbs(ownBox->devicePixelRatioF() - ratio) > 0.01) {
        std::fprintf(stderr, "the box is painted at ratio %.2f, not %.2f\n", ownBox->devicePixelRatioF(), ratio);
        return 1;
    }
    const bench::Pair t = bench::interleavedMs(
        bench::runs(kRuns),
        [&] {
            for (int i = 0; i < kRepaints; ++i)
                ownBox->repaint();
        },
        [&] {
            for (int i = 0; i < kRepaints; ++i)
                plainBox->repaint();
        });
    std::printf("ratio %.0f: group box %.3f ms, plain box %.3f ms a repaint (900 x 600): %.2fx (goal at most 1.2x)\n",
                ratio, t.a / kRepaints, t.b / kRepaints, t.ratio());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const double ratio = QByteArray(argv[1]).toDouble();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
        QApplication app(argc, argv);
        return measure(ratio);
    }
    int status = 0;
    for (const char* ratio : {"1", "2"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(ratio)});
        if (!run.waitForFinished(300000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            status = 1;
    }
    return status;
}
