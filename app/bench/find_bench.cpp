// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing of finding words in the compiled book:
//  1. the first search, which reads the 28 pane texts from the program image,
//     folds them once and finds one query;
//  2. every later search, for queries from one letter (thousands of matches)
//     to a phrase and to words found nowhere, in the folded texts alone and
//     through the find dialog (from the field's change to the filled list).
// Each is run many times; the median of each query's runs is what a search
// costs, the slowest single run also shows what a busy machine adds. The
// limit for a search is 5 ms.
// Usage: kestrava_find_bench [repetitions]   (QT_QPA_PLATFORM picks the platform)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>

#include "app/project.h"
#include "content/program_book.h"
#include "content/program_image.h"
#include "runtime/application_setup.h"
#include "runtime/form_window.h"
#include "screens/book_find_dialog.h"
#include "screens/book_texts.h"
#include "screens/utf16_view.h"
#include "search/text_index.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kestrava;

constexpr double kLimitMs = 5.0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const QString kQueries[] = {
    QStringLiteral("ا"),         QStringLiteral("ال"),           QStringLiteral("ورش"),
    QStringLiteral("البدل"),     QStringLiteral("ابدله ورش"),    QStringLiteral("الهمز المفرد"),
    QStringLiteral("أَبْدَلَهُ"), QStringLiteral("لا يوجد هذا في الكتاب"),
};

struct Timing {
    double median = 0, slowest = 0;
};

template <class Search, class Prepare = void (*)()>
Timing time(int repetitions, Search&& search, Prepare&& prepare = [] {}) {
    std::vector<double> runs;
    for (int r = 0; r < repetitions; ++r) {
        prepare();
        const auto start = Clock::now();
        search();
        runs.push_back(millisecondsSince(start));
    }
    return {median(runs), *std::max_element(runs.begin(), runs.end())};
}

search::TextIndex indexOf(const std::vector<screens::PaneText>& texts) {
    std::vector<std::u16string_view> views;
    for (const auto& t : texts) views.push_back(screens::utf16View(t.text));
    return search::TextIndex(views);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const runtime::ProjectHeader header = app::projectHeader(content::programImage());
    runtime::setUpApplication(qt, header);
    // The program has built its menu window before anyone searches: the font
    // database is loaded by then.
    QFontDatabase::hasFamily(QStringLiteral("Simplified Arabic"));

    // 1. The first search.
    const Timing first = time(std::max(1, repetitions / 10), [&] {
        const std::vector<screens::PaneText> texts = screens::paneTexts(content::programBook());
        const search::TextIndex index = indexOf(texts);
        if (index.find(u"البدل").empty()) std::printf("(no match for the first query)\n");
    });

    // 2. Later searches.
    const book::Book book = content::programBook();
    const std::vector<screens::PaneText> texts = screens::paneTexts(book);
    std::size_t units = 0;
    for (const auto& t : texts) units += static_cast<std::size_t>(t.text.size());
    const search::TextIndex index = indexOf(texts);
    runtime::FormWindow menu;
    screens::BookFindDialog dialog(menu, book, [](std::uint32_t) {});
    dialog.field()->setText(QStringLiteral("بدل"));  // its first search, not counted

    std::printf("book: %zu panes, %zu UTF-16 units\n", texts.size(), units);
    std::printf("first search (read, fold, find): median %.3f ms, slowest %.3f ms\n", first.median, first.slowest);
    std::printf("%-24s %8s %22s %22s\n", "later search", "matches", "folded texts (ms)", "through dialog (ms)");
    std::printf("%-24s %8s %11s %10s %11s %10s\n", "", "", "median", "slowest", "median", "slowest");
    double worstMedian = first.median, worstRun = 0;
    std::vector<search::TextHit> hits;
    for (const QString& q : kQueries) {
        const Timing folded = time(repetitions, [&] { index.find(screens::utf16View(q), hits); });
        const Timing throughDialog =
            time(repetitions, [&] { dialog.field()->setText(q); }, [&] { dialog.field()->clear(); });
        const QByteArray name = q.toUtf8();
        std::printf("%-*s %8zu %11.3f %10.3f %11.3f %10.3f\n", 24 + static_cast<int>(name.size() - q.size()),
                    name.constData(), hits.size(), folded.median, folded.slowest, throughDialog.median,
                    throughDialog.slowest);
        worstMedian = std::max({worstMedian, folded.median, throughDialog.median});
        worstRun = std::max({worstRun, folded.slowest, throughDialog.slowest});
    }
    std::printf("slowest median %.3f ms, slowest single run %.3f ms; limit %.0f ms a search: %s\n", worstMedian,
                worstRun, kLimitMs, worstMedian < kLimitMs ? "met" : "NOT met");
    return worstMedian < kLimitMs ? 0 : 1;
}
