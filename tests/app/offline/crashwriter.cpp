// Stores numbered writes in the offline queue, one transaction each, and reports each one on standard
// output once it is stored, until it is killed: crashwriter <file> <first number>.

#include "offline/requestqueuestore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    kv::RequestQueueStore store(QString::fromLocal8Bit(argv[1]));
    for (long long n = QByteArray(argv[2]).toLongLong();; ++n) {
        kv::UrlRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:9/kv/rest/qtl/tasklist/%1/task").arg(n));
        request.method = kv::HttpMethod::put;
        // A body of some size, so a kill can land in the middle of writing it.
        request.body = QByteArray::number(n).repeated(700);
        request.headers = kv::HttpHeaders{{QStringLiteral("Client-Pod"), QStringLiteral("pod-1")}};
        kv::NetworkQueueContext context;
        context.moduleId = kv::AppModule::taskList;
        context.employeeId = 7;
        context.companyId = 8;
        context.operationId = QStringLiteral("write-%1").arg(n);
        context.multipartsData = {kv::NetworkMultipart::make(QByteArray::number(n), QStringLiteral("n"), {}, {})};
        store.add(kv::makeNetworkQueue(request, context));
        std::printf("stored %lld\n", n);
        std::fflush(stdout);
    }
}
