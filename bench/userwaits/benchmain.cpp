// The main of the benchmarks that run the whole app: offscreen, Controls' Basic style, the names the
// kelvaro executable gives itself and its allocator's threshold for large blocks; then the benchmarks each
// executable registers, and those it declares.
#include "demosession.h"

#include "foundation/heapsettings.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    kv::settleLargeBlockThreshold();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QGuiApplication::setApplicationName(QStringLiteral("kelvaro"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    benchmark::Initialize(&argc, argv);
    kv::bench::registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    kv::bench::endBenchmarks();
    benchmark::Shutdown();
    return 0;
}
