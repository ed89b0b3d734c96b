// The spelling dictionary: how long opening it holds up the splash window and how
// much memory it takes; lookups of 10,000 words and suggestions for 200 misspelt
// words, against hunspell built from the same word list (a .dic of our words and
// an empty .aff) when libhunspell-dev is installed.
//   bench_speller [dictionary file]
#include "benchsupport.h"
#include "speller/magicspeller.h"
#include "rules/wordlists.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#ifdef HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Reads the second field of /proc/self/statm, the resident size in pages, and turns it into KiB;
// gives 0 when the file cannot be opened or holds fewer than two fields.
long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0; // pages of 4 KiB
}

// Every word of the dictionary once, from its "_start" lists.
QStringList allWords(const speller::Dictionary& dict)
{
    QStringList words;
    // Walks group(n) for n from 2 to 15, each in three ranges; a list the dictionary lacks is
    // skipped, so a missing group only shortens the result.
    for (int n = 2; n <= 15; ++n) {
        const QString group = speller::wordlists::group(n);
        for (const char* range : {"_a_e", "_f_o", "_p_z"})
            if (const speller::WordList* list = dict.list(group + QLatin1String(range) + QStringLiteral("_start")))
                for (qsizetype i = 0; i < list->size(); ++i)
                    words.append(list->word(i).toString());
    }
    return words;
}

// A misspelling of the word: two letters swapped, one dropped, one doubled or one changed.
QString misspell(const QString& word, std::mt19937& random)
{
    QString w = word;
    // The position is taken below size - 1 so that `at + 1` stays inside the word for the swap;
    // for "house" (size 5) `at` is 0 to 3. Callers pass only words of 3 or more letters, so the
    // modulus is never zero.
    const int at = int(random() % uint(w.size() - 1));
    switch (random() % 4) {
    case 0:
        std::swap(w[at], w[at + 1]);
        break;
    case 1:
        w.remove(at, 1);
        break;
    case 2:
        w.insert(at, w.at(at));
        break;
    default:
        // The new letter may equal the old one, and a swap of two equal letters changes nothing,
        // so the result can still be the original word.
        w[at] = QChar(u'a' + char16_t(random() % 26));
        break;
    }
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    bench::quietWindows();
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(HALVORAN_GEN_DIR "/base dictionary/MagicSpeller SCOWL-6 base dict");
    if (!QFile::exists(file)) {
        std::fprintf(stderr, "no dictionary at %s\n", qPrintable(file));
        return 1;
    }
    // The dictionary in a folder of its own, so that its user dictionary is made there.
    QTemporaryDir folder;
    const QString dictFile = folder.filePath(QStringLiteral("MagicSpeller SCOWL-6 base dict"));
    // The copy, not `file`, is what every opening below reads.
    QFile::copy(file, dictFile);

    // ---- opening ----
    const long before = residentKb();
    // Resident memory is measured around this first opening only; the timed reopenings below run
    // after it.
    speller::MagicSpeller_initialize(dictFile);
    const long after = residentKb();
    if (!speller::state().MagicSpellerDB) {
        std::fprintf(stderr, "the dictionary did not open\n");
        return 1;
    }
    // Each run closes the dictionary and opens it again, so the dictionary is open once timing
    // ends; medianMs adds one untimed run before the five timed ones.
    const double openMs = bench::medianMs(5, [&] {
        speller::finalize();
        speller::MagicSpeller_initialize(dictFile);
    });
    // Caps the suggestions per word before any suggestion is asked, so each getSuggestions call
    // below offers at most five.
    speller::state().MagicSpeller_maxSuggestions = 5;
    const QStringList words = allWords(*speller::state().MagicSpellerDB);
    std::printf("dictionary: %lld words, %lld KiB file\n", qlonglong(words.size()), qlonglong(QFileInfo(file).size() / 1024));
    std::printf("open (splash waits for it): %.1f ms median of 5\n", openMs);
    std::printf("memory after opening: +%ld KiB resident\n", after - before);

    // ---- the words asked: half from the dictionary, half misspelt ----
    std::mt19937 random(2026);
    // Even places keep the dictionary word and odd places get a misspelling, unless the word has
    // fewer than 3 letters. So at least half are real words, and a "misspelling" that is still a
    // word also passes.
    QStringList lookups;
    while (lookups.size() < 10000) {
        const QString& w = words.at(int(random() % uint(words.size())));
        lookups.append(lookups.size() % 2 == 0 || w.size() < 3 ? w : misspell(w, random));
    }
    QStringList misspelt;
    // Only words of 4 or more letters are misspelt, and only results the speller itself rejects
    // are kept, so all 200 entries are flagged as wrong.
    while (misspelt.size() < 200) {
        const QString& w = words.at(int(random() % uint(words.size())));
        if (w.size() < 4)
            continue;
        const QString m = misspell(w, random);
        if (speller::wordSpelledWrong(m))
            misspelt.append(m);
    }

#ifdef HAVE_HUNSPELL
    // ---- hunspell from the same words ----
    const QString aff = folder.filePath(QStringLiteral("words.aff"));
    const QString dic = folder.filePath(QStringLiteral("words.dic"));
    {
        QFile a(aff);
        a.open(QIODevice::WriteOnly);
        QFile d(dic);
        d.open(QIODevice::WriteOnly);
        d.write(QByteArray::number(words.size()) + '\n');
        for (const QString& w : words)
            d.write(w.toUtf8() + '\n');
    }
    Hunspell hunspell(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    // The words are converted to UTF-8 strings here, so no conversion falls inside hunspell's
    // timings.
    std::vector<std::string> hLookups, hMisspelt;
    for (const QString& w : std::as_const(lookups))
        hLookups.push_back(w.toStdString());
    for (const QString& w : std::as_const(misspelt))
        hMisspelt.push_back(w.toStdString());
#endif

    // ---- lookups: ours and hunspell's in turns ----
    int wrong = 0;
    const auto ourLookups = [&] {
        // The count is reset on each run, so after the loop it holds one run's count over the same
        // 10,000 words.
        wrong = 0;
        for (const QString& w : std::as_const(lookups))
            wrong += speller::wordSpelledWrong(w) ? 1 : 0;
    };
    constexpr int kLookupRuns = 15;
    std::vector<double> ourMs;
#ifdef HAVE_HUNSPELL
    int hWrong = 0;
    std::vector<double> hunMs;
    const auto hunLookups = [&] {
        hWrong = 0;
        for (const std::string& w : hLookups)
            hWrong += hunspell.spell(w) ? 0 : 1;
    };
#endif
    const auto timeOnce = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // One round unmeasured, to warm both.
    for (int run = 0; run <= kLookupRuns; ++run) {
        // Ours and hunspell's alternate within every round, so both see the same machine load;
        // round 0 only warms them.
        const double ours = timeOnce(ourLookups);
#ifdef HAVE_HUNSPELL
        const double theirs = timeOnce(hunLookups);
#endif
        if (run > 0) {
            ourMs.push_back(ours);
#ifdef HAVE_HUNSPELL
            hunMs.push_back(theirs);
#endif
        }
    }
    // Takes a copy and sorts it; with 15 runs, index 7 is the true middle value.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double lookupMs = median(ourMs);
    qlonglong offered = 0;
    // Three timed runs after one untimed run; `offered` keeps the total of the last run only.
    const double suggestMs = bench::medianMs(3, [&] {
        offered = 0;
        for (const QString& w : std::as_const(misspelt)) {
            speller::getSuggestions(w);
            // Adds the number of suggestions each call leaves in the state before the next word
            // replaces them.
            offered += speller::state().MagicSpeller_wordSuggestions.size();
        }
    });
    std::printf("lookups of 10,000 words: %.2f ms (%d misspelt), median of %d runs in turns with hunspell's\n",
                lookupMs, wrong, kLookupRuns);
    std::printf("suggestions for 200 misspelt words: %.1f ms (%.1f ms a word, %lld offered)\n", suggestMs,
                suggestMs / 200, offered);

#ifdef HAVE_HUNSPELL
    const double hLookupMs = median(hunMs);
    size_t hOffered = 0;
    // medianMs(1) makes two runs and times only the second, so this is a single measurement.
    const double hSuggestMs = bench::medianMs(1, [&] {
        hOffered = 0;
        for (const std::string& w : hMisspelt)
            hOffered += hunspell.suggest(w).size();
    });
    std::printf("hunspell lookups of 10,000 words: %.2f ms (%d misspelt)\n", hLookupMs, hWrong);
    std::printf("hunspell suggestions for 200 misspelt words: %.1f ms (%zu offered)\n", hSuggestMs, hOffered);
    // A ratio below 1 means ours took less time than hunspell's.
    std::printf("ratio ours / hunspell: lookups %.2f, suggestions %.2f (goal: 1 or less)\n", lookupMs / hLookupMs,
                suggestMs / hSuggestMs);
#else
    std::printf("hunspell: not installed (libhunspell-dev), no comparison\n");
#endif
    // Closes the dictionary opened by the last timed reopening.
    speller::finalize();
    return 0;
}
