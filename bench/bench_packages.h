#pragma once
// The packages of the aggregation benchmarks: their count, their members' count, the
// members' codes and the packages' SSCC codes.
#include "aggregation/core/sscc.h"

#include "bench_support.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <vector>

// KORVANA_BENCH_PACKAGES packages (default 1000) of KORVANA_BENCH_PER_PACKAGE members each
// (default 100).
struct BenchPackages {
    int packages = BenchCount("KORVANA_BENCH_PACKAGES", 1000);
    int perPackage = BenchCount("KORVANA_BENCH_PER_PACKAGE", 100);
    std::vector<QByteArray> members; // package after package, each cut at its first GS
    std::vector<QByteArray> ssccs;   // 20 digits, ascending with the packages

    // The members' codes from gen-codes (written to `genOut`); false when there are too few.
    bool Make(const QString &genOut)
    {
        const int count = packages * perPackage;
        if (!RunGenCodes(genOut, count))
            return false;
        QFile in(genOut);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : in.readAll().split('\n')) {
            QByteArray code = line.trimmed();
            const qsizetype gs = code.indexOf('\x1d');
            if (gs >= 0)
                code.truncate(gs);
            if (!code.isEmpty() && int(members.size()) < count)
                members.push_back(code);
        }
        for (int package = 0; package < packages; ++package)
            ssccs.push_back(ComposeSscc(0, QStringLiteral("4600000000"), package + 1).toLatin1());
        return int(members.size()) == count;
    }
    const QByteArray &Member(int package, int member) const { return members[size_t(package * perPackage + member)]; }
};
