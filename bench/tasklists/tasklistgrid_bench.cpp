// The tablet grid of a long task list: 200 task rows of 26 columns (a wrapped label, then numbers,
// temperatures with two ranges, texts and check boxes) under a header with column labels every 20 rows.
//   ms_data     best processor time to build the rows from the list's JSON (the data alone)
//   ms_layout   the same, then the column widths and every row's height measured and cached
//   layout_ratio  ms_layout / ms_data; the layout should cost no more than the data does, so it stays
//                 at or below 2
// A second pass over the cached heights is timed too (ms_cached_read): scrolling reads, never measures.

#include "tasklists/tasklistdto.h"
#include "tasklists/tasklistgridlayout.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;

// With the label column, 26 columns leave 25 for gridControl. Both sizes also appear as fixed text
// in the printed summary line, so a change here needs one there.
constexpr int gridRows = 200;
constexpr int gridColumns = 26;

// Makes the cell of one column, its kind chosen by the remainder of the column by 4. For columns 2
// to 26 that gives seven texts (2, 6 and so on to 26) and six each of check boxes, numbers and
// temperatures.
QJsonObject gridControl(int row, int column)
{
    const QString name = QStringLiteral("c%1_%2").arg(row).arg(column);
    switch (column % 4) {
    case 0: {
        // Row times 100 plus column keeps the value ids of different cells apart as long as
        // columns stay below 100: row 3, column 4 gives 304. The number 4 lies inside the 1 to 9
        // range.
        const QJsonObject value{{QStringLiteral("id"), row * 100 + column}, {QStringLiteral("number"), 4}};
        return QJsonObject{{QStringLiteral("number"),
            QJsonObject{{QStringLiteral("columnNumber"), column}, {QStringLiteral("min"), 1},
                {QStringLiteral("max"), 9},
                {QStringLiteral("value"), QJsonObject{{QStringLiteral("numberValue"), value}}}}}};
    }
    // The value carries an id but no reading. The quality range 35 to 38 sits inside the outer
    // range 33 to 41.
    case 1:
        return QJsonObject{{QStringLiteral("temperature"),
            QJsonObject{{QStringLiteral("columnNumber"), column}, {QStringLiteral("scale"), QStringLiteral("F")},
                {QStringLiteral("min"), 33}, {QStringLiteral("max"), 41}, {QStringLiteral("qualityMin"), 35},
                {QStringLiteral("qualityMax"), 38},
                {QStringLiteral("temperature"),
                    QJsonObject{{QStringLiteral("temperatureValue"),
                        QJsonObject{{QStringLiteral("id"), row * 100 + column}}}}}}}};
    case 2:
        return QJsonObject{{QStringLiteral("text"),
            QJsonObject{{QStringLiteral("columnNumber"), column},
                {QStringLiteral("value"),
                    QJsonObject{{QStringLiteral("textValue"),
                        QJsonObject{{QStringLiteral("id"), row * 100 + column}, {QStringLiteral("text"), name}}}}}}}};
    default:
        return QJsonObject{{QStringLiteral("checkbox"),
            QJsonObject{{QStringLiteral("columnNumber"), column},
                {QStringLiteral("value"),
                    QJsonObject{{QStringLiteral("booleanValue"),
                        QJsonObject{{QStringLiteral("id"), row * 100 + column}, {QStringLiteral("value"), true}}}}}}}};
    }
}

QJsonObject gridList()
{
    QJsonArray rows;
    // One counter numbers headers and task rows alike, so ids follow list order: the first header
    // gets 1, task row 0 gets 2, and the header before task row 20 gets 22. The list ends with 210
    // entries, ten of them headers.
    std::uint64_t id = 1;
    for (int row = 0; row < gridRows; ++row) {
        if (row % 20 == 0) {
            QJsonArray labels;
            for (int column = 1; column <= gridColumns; ++column)
                labels.append(QJsonObject{{QStringLiteral("label"),
                    QJsonObject{{QStringLiteral("columnNumber"), column},
                        {QStringLiteral("text"), QStringLiteral("Column %1 reading").arg(column)}}}});
            rows.append(QJsonObject{{QStringLiteral("header"),
                QJsonObject{{QStringLiteral("id"), qint64(id++)},
                    {QStringLiteral("heading"),
                        QStringLiteral("Section %1: the checks of this part of the store").arg(row / 20 + 1)},
                    {QStringLiteral("labels"), labels}}}});
        }
        // Column 1 is filled here, which is why the loop below starts at 2.
        QJsonArray controls{QJsonObject{{QStringLiteral("label"),
            QJsonObject{{QStringLiteral("columnNumber"), 1}, {QStringLiteral("wrap"), true},
                {QStringLiteral("text"),
                    QStringLiteral("Task %1: check the station, write down what you find and sign it off")
                        .arg(row)}}}}};
        for (int column = 2; column <= gridColumns; ++column)
            controls.append(gridControl(row, column));
        rows.append(QJsonObject{{QStringLiteral("taskRow"),
            QJsonObject{{QStringLiteral("id"), qint64(id++)}, {QStringLiteral("taskId"), 1000 + row},
                {QStringLiteral("controls"), controls}}}});
    }
    return QJsonObject{{QStringLiteral("rows"), rows}, {QStringLiteral("name"), QStringLiteral("Long list")}};
}

void BM_TaskListGridLayout(benchmark::State &state)
{
    // Built once, outside the timed calls, so making the JSON counts in none of the figures.
    const QJsonObject json = gridList();
    const std::vector<int> percentages(gridColumns, 3);
    double data = 1e9;
    double layout = 1e9;
    double cachedRead = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            // The list is local to the timed call, so letting go of it counts too. DoNotOptimize
            // keeps the compiler from dropping a result nobody reads.
            data = std::min(data, bench::threadCpuSecondsOf([&] {
                const auto list = TaskListDTO::fromCachedJSON(7, json);
                benchmark::DoNotOptimize(list);
            }));
            // A new grid and a newly decoded list in each round mean that no height cached in an
            // earlier round is reused. Both are declared outside the timed call because the cached
            // read below needs the same pair.
            TaskListGridLayout grid;
            std::shared_ptr<TaskListDTO> list;
            layout = std::min(layout, bench::threadCpuSecondsOf([&] {
                list = TaskListDTO::fromCachedJSON(7, json);
                // The widths must be in place before heights are asked for, as the height of
                // wrapped text depends on its width.
                grid.setGeometry(percentages, 2048);
                double total = 0;
                for (const auto &row : list->rows)
                    total += grid.heightOf(*row);
                benchmark::DoNotOptimize(total);
            }));
            // Has to follow the layout pass of the same round, which has already asked this grid
            // for the height of each of these rows.
            cachedRead = std::min(cachedRead, bench::threadCpuSecondsOf([&] {
                double total = 0;
                for (const auto &row : list->rows)
                    total += grid.heightOf(*row);
                benchmark::DoNotOptimize(total);
            }));
        }
        // With UseManualTime the library reports this figure, the best layout time of the five
        // rounds, instead of timing the loop itself.
        state.SetIterationTime(layout);
    }
    // The layout time includes decoding, so 2 means that measuring costs as much as the data: 20
    // ms of data and 30 ms in all give 1.5. Exactly 2 still prints "within", and going over
    // changes only the printed word, not the exit code.
    const double ratio = layout / data;
    state.counters["ms_data"] = data * 1000.0;
    state.counters["ms_layout"] = layout * 1000.0;
    state.counters["ms_cached_read"] = cachedRead * 1000.0;
    state.counters["layout_ratio"] = ratio;
    std::printf("task-list grid 200x26: data %.2f ms, data and layout %.2f ms, cached heights %.3f ms, ratio %.2f "
                "(%s, limit 2)\n",
        data * 1000.0, layout * 1000.0, cachedRead * 1000.0, ratio, ratio <= 2.0 ? "within" : "OVER");
}

// A single iteration is enough, since the rounds inside it do the repeating.
BENCHMARK(BM_TaskListGridLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Text is measured with the platform's fonts; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it. The object must also outlive the benchmarks, which need it for fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
