// A chain of 2,000 calculated controls, each the one above plus one, solved when the list holds them last
// first against first to last.
//   ms_in_order     best processor time to solve the chain listed first to last
//   ms_last_first   the same chain listed last first
//   reversed_vs_ordered  ms_last_first / ms_in_order; each control is solved once, after the ones it uses,
//                   whatever the order, so it stays at or below 1.5 (solving pass by pass, the last-first
//                   list takes 2,000 passes)

#include "tasklists/tasklistdto.h"
#include "tasklists/tasklistmodel.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;

constexpr int chainLength = 2000;

QJsonArray formulaChainRows()
{
    QJsonArray rows;
    const QJsonObject start{{QStringLiteral("id"), 11}, {QStringLiteral("number"), 1}};
    rows.append(QJsonObject{{QStringLiteral("taskRow"),
        QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("taskId"), 10},
            {QStringLiteral("controls"),
                QJsonArray{QJsonObject{{QStringLiteral("number"),
                    QJsonObject{{QStringLiteral("columnNumber"), 1},
                        {QStringLiteral("value"), QJsonObject{{QStringLiteral("numberValue"), start}}}}}}}}}}});
    for (int row = 2; row <= chainLength + 1; ++row) {
        const QJsonObject value{{QStringLiteral("id"), row * 10 + 1}};
        rows.append(QJsonObject{{QStringLiteral("taskRow"),
            QJsonObject{{QStringLiteral("id"), row}, {QStringLiteral("taskId"), row * 10},
                {QStringLiteral("controls"),
                    QJsonArray{QJsonObject{{QStringLiteral("calculated"),
                        QJsonObject{{QStringLiteral("columnNumber"), 2},
                            {QStringLiteral("equation"),
                                row == 2 ? QStringLiteral("A1 + 1") : QStringLiteral("B%1 + 1").arg(row - 1)},
                            {QStringLiteral("value"), QJsonObject{{QStringLiteral("numberValue"), value}}}}}}}}}}});
    }
    return rows;
}

void BM_FormulaChain(benchmark::State &state)
{
    const auto list = TaskListDTO::fromCachedJSON(7, formulaChainRows());
    const auto ordered = list->calculatedControls();
    auto reversed = ordered;
    std::reverse(reversed.begin(), reversed.end());
    const auto variables = list->variableControls();
    double inOrder = 1e9;
    double lastFirst = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            inOrder = std::min(inOrder,
                bench::threadCpuSecondsOf([&] { TaskListModel::computeCalculatedControls(ordered, variables); }));
            lastFirst = std::min(lastFirst,
                bench::threadCpuSecondsOf([&] { TaskListModel::computeCalculatedControls(reversed, variables); }));
        }
        state.SetIterationTime(lastFirst);
    }
    const double ratio = lastFirst / inOrder;
    state.counters["ms_in_order"] = inOrder * 1000.0;
    state.counters["ms_last_first"] = lastFirst * 1000.0;
    state.counters["reversed_vs_ordered"] = ratio;
    std::printf("formula chain of %d: in order %.2f ms, last first %.2f ms, ratio %.2f (%s, limit 1.5)\n", chainLength,
        inOrder * 1000.0, lastFirst * 1000.0, ratio, ratio <= 1.5 ? "within" : "OVER");
}

BENCHMARK(BM_FormulaChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
