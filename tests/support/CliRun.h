#pragma once

// korvane-cli (or another program of the build) run as a separate
// process, as scripts run it: its exit status, standard output and
// standard error.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace korvane::testing {

inline const QString CliPath = QStringLiteral(KORVANE_BIN_DIR "/korvane-cli");
inline const QString DemoWorkspace = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

struct CliRun {
    int exitCode = -1; // -1 for a crash or a hang, the reason then on err
    QByteArray out;
    QByteArray err;
};

// Runs program with args and the environment env in the root folder, so
// that nothing depends on the folder the tests run in (a workspace's
// relative paths count from its own folder).
inline CliRun runProcess(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::rootPath());
    process.start(program, args);
    const bool finished = process.waitForFinished(60000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    CliRun result{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    if (!finished || process.exitStatus() != QProcess::NormalExit) {
        result.exitCode = -1;
        result.err += "[" + program.toUtf8() + " did not finish normally: " + process.errorString().toUtf8() + "]";
    }
    return result;
}

// The same in this process's environment, with LC_ALL set to lcAll unless
// that is empty.
inline CliRun runProcess(const QString &program, const QStringList &args, const QString &lcAll = QStringLiteral("C"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!lcAll.isEmpty())
        env.insert(QStringLiteral("LC_ALL"), lcAll);
    return runProcess(program, args, env);
}

inline CliRun runCli(const QStringList &args, const QString &lcAll = QStringLiteral("C"))
{
    return runProcess(CliPath, args, lcAll);
}

// The lines of an output, without their line feeds; a final line feed
// makes no empty last line.
inline QList<QByteArray> outputLines(const QByteArray &out)
{
    QList<QByteArray> rows = out.split('\n');
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace korvane::testing
