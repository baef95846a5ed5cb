// Times the program as a user meets it: from starting the real ledgerly on a telephone
// directory to its list shown and the program idle (it reports that moment on stderr when
// LEDGERLY_REPORT_IDLE is set, then exits). Each case runs several times; the first run is
// reported as cold (the page cache holds the files, as for a directory used a moment ago),
// then the median and the best:
//   case=whole_program n=100000 ms=420 min_ms=410 cold_ms=480 cpu_ms=400
// The _noindex case removes the index beside the document first, as a directory copied
// without it would be.
// Usage: whole_program_bench [sizes...]   (default 10000 100000); BENCH_DIR holds the
// directories and is kept (default: a fresh folder in $TMPDIR or /tmp, removed at the end);
// BENCH_RUNS (5).
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "phone_bench_data.h"
#include "phones/phone_doc.h"
#include "platform/message_box.h"

using namespace ledgerly;

namespace {

// A directory of n entries saved as `path`.
bool saveDirectory(const QString& path, int n) {
    CPhoneDoc doc;
    if (!doc.onNewDocument() || !makeDirectory(doc.workingTablePath(), n)) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        doc.takeNextRecordId();
    }
    return doc.onSaveDocument(path);
}

struct Sample {
    double cold = 0, min = 0, median = 0;
    double cpuMedian = 0;  // processor time of the program (user + system)
};

// Processor time of the finished programs this one started, in milliseconds: unlike the wall
// clock it does not grow when the other users of the machine crowd it.
double childCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// One start of the program on `document`: milliseconds until it reports being idle, or -1.
double startOnce(const QString& document, const QString& dir, int expected) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LEDGERLY_REPORT_IDLE"), QStringLiteral("exit"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), dir + QStringLiteral("/tmp"));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(LEDGERLY_BINARY), {document});
    QByteArray err;
    double ms = -1;
    while (ms < 0 && p.waitForReadyRead(60000)) {
        err += p.readAllStandardError();
        if (err.contains("ledgerly: idle")) {
            ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    }
    p.waitForFinished(60000);
    const QByteArray want = QByteArray::number(expected) + " items in file.";
    if (ms < 0 || !err.contains(want)) {
        std::fprintf(stderr, "whole_program_bench: unexpected output: %s\n", err.constData());
        return -1;
    }
    return ms;
}

Sample measure(int runs, const QString& document, const QString& dir, int n,
               const std::function<void()>& before = {}) {
    std::vector<double> t, cpu;
    for (int i = 0; i < runs; ++i) {
        if (before) {
            before();
        }
        const double cpu0 = childCpuMs();
        double ms = startOnce(document, dir, n);
        cpu.push_back(childCpuMs() - cpu0);
        if (ms < 0) {
            std::exit(1);
        }
        t.push_back(ms);
    }
    Sample s;
    s.cold = t.front();
    std::sort(t.begin(), t.end());
    s.min = t.front();
    s.median = t[t.size() / 2];
    std::sort(cpu.begin(), cpu.end());
    s.cpuMedian = cpu[cpu.size() / 2];
    return s;
}

void print(const char* name, int n, const Sample& s) {
    std::printf("case=%s n=%d ms=%.0f min_ms=%.0f cold_ms=%.0f cpu_ms=%.0f\n", name, n, s.median,
                s.min, s.cold, s.cpuMedian);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ScopedMessageAnswer yes(MessageBox::IdYes);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {10000, 100000};
    }
    int runs = 5;
    if (const char* r = std::getenv("BENCH_RUNS"); r != nullptr && std::atoi(r) > 0) {
        runs = std::atoi(r);
    }
    QString dir;
    bool keep = false;
    if (const char* d = std::getenv("BENCH_DIR"); d != nullptr && *d != '\0') {
        dir = QString::fromLocal8Bit(d) + QStringLiteral("/whole");
        keep = true;
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/whole_bench.XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr) {
            return 1;
        }
        dir = QString::fromStdString(templ);
    }
    for (const char* sub : {"", "/config", "/runtime", "/tmp"}) {
        QDir().mkpath(dir + QLatin1String(sub));
    }
    QFile::setPermissions(dir + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (int n : sizes) {
        const QString doc = dir + QStringLiteral("/D%1.PHN").arg(n);
        const QString ready = dir + QStringLiteral("/D%1.ready").arg(n);
        if (!QFile::exists(ready)) {
            if (!saveDirectory(doc, n)) {
                std::fprintf(stderr, "whole_program_bench: cannot write %s\n",
                             doc.toLocal8Bit().constData());
                return 1;
            }
            QFile marker(ready);
            if (!marker.open(QIODevice::WriteOnly)) {
                return 1;
            }
        }
        print("whole_program", n, measure(runs, doc, dir, n));
        // The same directory without its index: each start finds it missing.
        const QString index = dir + QStringLiteral("/D%1.DPX").arg(n);
        const QString aside = index + QStringLiteral(".aside");
        QFile::remove(aside);
        QFile::rename(index, aside);
        print("whole_program_noindex", n, measure(runs, doc, dir, n, [&] {
                  QFile::remove(index);  // what an earlier run may have left
              }));
        QFile::rename(aside, index);
    }
    if (!keep) {
        std::filesystem::remove_all(dir.toStdString());
    }
    return 0;
}
